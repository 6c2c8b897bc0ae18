/*
 * Turns save text into an encrypted file and back. On saving, OpenWriter builds a TextWriter that
 * sends a random vector and then the ciphertext through an AtomicFileWriter, which replaces the
 * target only when Close() commits. On loading, ReadText fetches the whole file and Decrypt splits
 * it at byte 16 into vector and ciphertext. Both directions derive the key anew from the device
 * identifier, so they agree only when given the same one.
 */
#include "core/data/encrypted_save_file.h"

#include <fmt/format.h>

#include <span>
#include <vector>

#include "core/data/aes_cbc_cipher.h"
#include "core/data/encrypted_json_saver.h"
#include "core/data/file_saver.h"
#include "core/data/save_file_error.h"
#include "core/data/save_text.h"
#include "host/platform/application.h"

namespace Core::Data {
namespace {

// The public header states its own lengths; a mismatch with those the cipher works with stops the
// build here.
static_assert(EncryptedSaveFile::k_KeyLength == k_AesKeyLength);
static_assert(EncryptedSaveFile::k_InitializationVectorLength == k_AesBlockLength);

// The span only views the text, which must outlive it.
std::span<const unsigned char> AsBytes(std::string_view text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

class EncryptingTextWriter final : public TextWriter {
 public:
  EncryptingTextWriter(const std::filesystem::path& path, FileSystemCalls calls,
                       std::string_view deviceIdentifier, AtomicWriteOptions options)
      : m_File(path, calls, options), m_Encryptor(MakeEncryptor(deviceIdentifier)) {}

  void Write(std::string_view text) override {
    // Emptied first so that bytes of an earlier call cannot reach the file twice.
    m_Buffer.clear();
    m_Encryptor.Update(AsBytes(text), m_Buffer);
    m_File.Write(m_Buffer);
  }

  void Close() override {
    // CBC works on whole blocks, so the end of the text may still be pending. Finish pads it: 20
    // bytes of text become 32 of ciphertext, 48 in the file with the vector. Commit must come
    // last, as nothing may be written after it.
    m_Buffer.clear();
    m_Encryptor.Finish(m_Buffer);
    m_File.Write(m_Buffer);
    m_File.Commit();
  }

 private:
  // Runs between opening the file and the first Write: the vector goes out first, in clear.
  AesCbcEncryptor MakeEncryptor(std::string_view deviceIdentifier) {
    std::array<unsigned char, EncryptedSaveFile::k_InitializationVectorLength> iv{};
    // A fresh vector makes two saves of the same text differ.
    FillSecureRandom(iv);
    const SecretBytes key = EncryptedSaveFile::DeriveKey(deviceIdentifier);
    m_File.Write(iv);
    return AesCbcEncryptor(key.bytes(), iv);
  }

  // Must stay declared before m_Encryptor: members are initialised in this order, and
  // MakeEncryptor already writes to the file.
  AtomicFileWriter m_File;
  AesCbcEncryptor m_Encryptor;
  std::vector<unsigned char> m_Buffer;
};

}  // namespace

std::string CurrentDeviceIdentifier() { return host::Application::deviceUniqueIdentifier(); }
std::string CurrentDeviceIdentifierProblem() { return host::Application::deviceUniqueIdentifierProblem(); }

SecretBytes EncryptedSaveFile::DeriveKey(std::string_view deviceIdentifier) {
  return Pbkdf2HmacSha1(deviceIdentifier, s_Salt, k_KeyDerivationIterations, k_KeyLength);
}

std::unique_ptr<TextWriter> EncryptedSaveFile::OpenWriter(const std::filesystem::path& path,
                                                          FileSystemCalls calls,
                                                          std::string_view deviceIdentifier,
                                                          AtomicWriteOptions options) {
  return std::make_unique<EncryptingTextWriter>(path, calls, deviceIdentifier, options);
}

std::string EncryptedSaveFile::ReadText(const std::filesystem::path& path,
                                        std::string_view deviceIdentifier) {
  return Decrypt(ReadSaveFile(path), deviceIdentifier, path.string());
}

std::string EncryptedSaveFile::Decrypt(std::string_view content, std::string_view deviceIdentifier,
                                       std::string_view source) {
  if (content.size() > k_MaxSaveFileBytes)
    throw SaveFileError(fmt::format("{}: the file is {} bytes long, more than the limit of a save ({} bytes)", source,
                                    content.size(), k_MaxSaveFileBytes));
  if (content.size() < k_InitializationVectorLength)
    throw SaveFileError(fmt::format(
        "{}: the file is {} bytes long, shorter than its 16-byte initialisation vector",
        source, content.size()));
  // Padding gives even an empty text one 16-byte block, so a complete save has at least 32 bytes.
  if (content.size() == k_InitializationVectorLength)
    throw SaveFileError(fmt::format(
        "{}: the file holds an initialisation vector and no encrypted data", source));
  const std::span<const unsigned char> bytes = AsBytes(content);
  // Derived after the length checks, so a file of impossible size fails before the 1000
  // iterations.
  const SecretBytes key = DeriveKey(deviceIdentifier);
  try {
    const std::vector<unsigned char> text =
        AesCbcDecrypt(key.bytes(), bytes.first(k_InitializationVectorLength),
                      bytes.subspan(k_InitializationVectorLength));
    return std::string(text.begin(), text.end());
  } catch (const DecryptError& error) {
    // Rethrown as SaveFileError so that callers handle one type and see which source failed.
    throw SaveFileError(fmt::format("{}: {}", source, error.what()));
  }
}

}  // namespace Core::Data
