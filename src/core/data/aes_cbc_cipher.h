#pragma once
// AES-256 in CBC mode with PKCS#7 padding, through OpenSSL's EVP interface, plus the cryptographic
// random source the initialisation vectors come from.
//
// The encryptor streams: Update() may be called any number of times and appends whole blocks to
// `out`; Finish() appends the final padded block. Decryption works on a whole buffer (save files
// are small) and fails with DecryptError when the padding does not check out, which is what a
// wrong key or damaged data nearly always produces.

#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace Core::Data {

inline constexpr std::size_t k_AesKeyLength = 32;
inline constexpr std::size_t k_AesBlockLength = 16;

class DecryptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AesCbcEncryptor {
 public:
  // `key` must be 32 bytes and `iv` 16; the context keeps its own copy of the key schedule.
  AesCbcEncryptor(std::span<const unsigned char> key, std::span<const unsigned char> iv);
  ~AesCbcEncryptor();
  AesCbcEncryptor(const AesCbcEncryptor&) = delete;
  AesCbcEncryptor& operator=(const AesCbcEncryptor&) = delete;

  void Update(std::span<const unsigned char> plaintext, std::vector<unsigned char>& out);
  // Appends the last block, padded; the encryptor accepts nothing after it.
  void Finish(std::vector<unsigned char>& out);

 private:
  struct Context;
  std::unique_ptr<Context> m_Context;
  bool m_Finished = false;
};

// Decrypts `ciphertext` (a non-empty multiple of 16 bytes) and strips the padding.
// Throws DecryptError when the length or the padding is wrong.
std::vector<unsigned char> AesCbcDecrypt(std::span<const unsigned char> key,
                                         std::span<const unsigned char> iv,
                                         std::span<const unsigned char> ciphertext);

// Fills `out` from OpenSSL's cryptographically secure generator; throws if it cannot.
void FillSecureRandom(std::span<unsigned char> out);

}  // namespace Core::Data
