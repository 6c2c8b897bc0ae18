// The key derivation and the cipher against published test vectors, and a save file produced by
// an independent tool (the openssl command line) with this game's parameters, so that a wrong
// iteration count, hash, key length, salt, mode or layout cannot hide behind a round trip.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/data/aes_cbc_cipher.h"
#include "core/data/encrypted_json_saver.h"
#include "core/data/key_derivation.h"
#include "core/game/game_data_store.h"
#include "temp_directory.h"

namespace Core::Data {
namespace {

// Reads two digits per byte, so "0c60" gives {0x0c, 0x60}. Writing the bound as i + 1 < size keeps
// empty input from wrapping the unsigned arithmetic, and a single digit left at the end is
// dropped.
std::vector<unsigned char> FromHex(std::string_view hex) {
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

// The salt parameter takes raw bytes, so the characters are copied as they are, without a
// terminating zero.
std::vector<unsigned char> AsVector(std::string_view text) {
  return {text.begin(), text.end()};
}

// A span has no operator==, so the bytes are copied into a vector that EXPECT_EQ can compare and
// print. The copy also outlives a temporary key whose bytes were passed in.
std::vector<unsigned char> ToVector(std::span<const unsigned char> bytes) {
  return {bytes.begin(), bytes.end()};
}

// RFC 6070, PBKDF2-HMAC-SHA1.
struct Pbkdf2Vector {
  // The views point at string literals, so rows can be copied freely. The name becomes the suffix
  // of the test name, which must be unique within the suite and hold no spaces or punctuation.
  std::string_view name, password, salt;
  int iterations;
  std::string_view derivedKey;
};

class Pbkdf2HmacSha1Vectors : public ::testing::TestWithParam<Pbkdf2Vector> {};

TEST_P(Pbkdf2HmacSha1Vectors, MatchesRfc6070) {
  const Pbkdf2Vector& v = GetParam();
  const std::vector<unsigned char> expected = FromHex(v.derivedKey);
  // The length asked for comes from the expected key, so a row sets it simply by the number of its
  // hex digits: 40 digits ask for 20 bytes.
  const SecretBytes key = Pbkdf2HmacSha1(v.password, AsVector(v.salt), v.iterations, expected.size());
  EXPECT_EQ(ToVector(key.bytes()), expected);
}

// SHA-1 yields 20 bytes per block. The last row wants 25, so it alone needs a second PBKDF2 block,
// cut to its first 5 bytes; the other rows stop at exactly one block.
INSTANTIATE_TEST_SUITE_P(
    Table, Pbkdf2HmacSha1Vectors,
    ::testing::Values(
        Pbkdf2Vector{"OneIteration", "password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        Pbkdf2Vector{"TwoIterations", "password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        Pbkdf2Vector{"FourThousandIterations", "password", "salt", 4096,
                     "4b007901b765489abead49d926f721d065a429c1"},
        Pbkdf2Vector{"LongPasswordAndSalt", "passwordPASSWORDpassword",
                     "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
                     "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"}),
    [](const auto& info) { return std::string(info.param.name); });

// NIST SP 800-38A, F.2.5 / F.2.6 (CBC-AES256). The encryptor pads, so a 64-byte message gains a
// fifth block of padding; the first four are the published ciphertext.
constexpr std::string_view k_NistKey = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
constexpr std::string_view k_NistIv = "000102030405060708090a0b0c0d0e0f";
// 128 hex digits make 64 bytes, which is four whole AES blocks. The split points in the test below
// rely on that length.
constexpr std::string_view k_NistPlaintext =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
constexpr std::string_view k_NistCiphertext =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

TEST(AesCbcCipher, EncryptsTheNistVectorsInAnySplitAndDecryptsThemBack) {
  const auto key = FromHex(k_NistKey), iv = FromHex(k_NistIv);
  const auto plaintext = FromHex(k_NistPlaintext);
  // The splits cover the ways input can meet a block boundary: 0 starts with an empty Update, 7
  // leaves a partial block to carry over, 16 ends exactly on a boundary, and 63 leaves one byte to
  // complete the fourth block. The result must be the same for all of them.
  for (std::size_t split : {std::size_t{0}, std::size_t{7}, std::size_t{16}, std::size_t{63}}) {
    // CBC chains each block to the one before, so every split needs a new encryptor that starts
    // again from the IV.
    AesCbcEncryptor encryptor(key, iv);
    std::vector<unsigned char> out;
    // Both Update calls and Finish append to the same vector, so out collects the whole ciphertext
    // in order.
    encryptor.Update(std::span(plaintext).first(split), out);
    encryptor.Update(std::span(plaintext).subspan(split), out);
    encryptor.Finish(out);
    // 64 bytes of message plus 16 of padding. This has to be an ASSERT, because the next check
    // forms out.begin() + 64, which is valid only if that many bytes exist.
    ASSERT_EQ(out.size(), 80u) << "split " << split;
    EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + 64), FromHex(k_NistCiphertext))
        << "split " << split;
    // Decryption gets all 80 bytes and must strip the padding block to return the original 64.
    EXPECT_EQ(AesCbcDecrypt(key, iv, out), plaintext);
  }
}

// Made with:
//   openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:drakeward-test-device
//     -kdfopt hexsalt:<s_Salt> -kdfopt iter:1000 PBKDF2
//   (iv; openssl enc -aes-256-cbc -K <key> -iv 000102030405060708090a0b0c0d0e0f -in store.json)
constexpr std::string_view k_GoldenDevice = "drakeward-test-device";
constexpr std::string_view k_GoldenKey = "6b8fa5ec97ffb7e1b8ae47589db5b230253bb7b0c086e49aa0da5e297dc3b334";
// The file opens with the 16-byte IV in the clear, the same value as in the command above, and the
// ciphertext follows directly.
constexpr std::string_view k_GoldenFile =
    "000102030405060708090a0b0c0d0e0fade74053510c143344db8dc394883e8f3ee0b33152acc889fac6cbdd8255"
    "04be6ea5b28c574540775e3e6498b850ef9dc60c9e3675950bbf9324d7fd1be957dcf1fe190e08d827933bf230dc"
    "6c0b96cda9835ac8552c0df9f4f125f96bb4ffe593cc53407b35fc184562e0325eb03a5efe6d19f3b0d78ae755c9"
    "d0d5a4cbe81eabd8c64b4fc9a1803ad2eb52de2df4c6d83d059584045e92c1563d74d256d6ae552851f820b92223"
    "651126b0d40c0f62";

TEST(EncryptedSaveFile, DerivesTheKeyWithTheSaveParameters) {
  // This compares the key alone, so a wrong salt, hash or iteration count shows up here and not
  // just as an unreadable file in the next test.
  EXPECT_EQ(ToVector(EncryptedSaveFile::DeriveKey(k_GoldenDevice).bytes()), FromHex(k_GoldenKey));
}

TEST(EncryptedSaveFile, ReadsAFileMadeByAnIndependentTool) {
  Testing::TempDirectory directory;
  const auto bytes = FromHex(k_GoldenFile);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the saver opens the file. Binary mode keeps the bytes unchanged.
  std::ofstream(directory / "save", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  EncryptedJsonSaver<TowerDefense::Game::GameDataStore> saver({directory / "save"},
                                                              std::string(k_GoldenDevice));
  TowerDefense::Game::GameDataStore store;
  ASSERT_TRUE(saver.Load(store));
  // Exact comparison works because 0.5, 0.25 and 1.0 have exact binary representations.
  EXPECT_EQ(store.masterVolume, 0.5f);
  EXPECT_EQ(store.sfxVolume, 0.25f);
  EXPECT_EQ(store.musicVolume, 1.0f);
  EXPECT_EQ(store.currency, 1234);
  EXPECT_EQ(store.QualityLevel, 2);
  EXPECT_EQ(store.completedLevels,
            (std::vector<TowerDefense::Game::LevelSaveData>{{"1", 3}, {"2", 1}}));
}

}  // namespace
}  // namespace Core::Data
