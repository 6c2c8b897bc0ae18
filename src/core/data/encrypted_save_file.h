#pragma once
// The encrypted save-file format, shared by every EncryptedJsonSaver<T>.
//
//   offset 0, 16 bytes   initialisation vector, fresh from the cryptographic random source on
//                        every save, stored in clear
//   offset 16 to end     the UTF-8 text, AES-256-CBC with PKCS#7 padding (whole 16-byte blocks)
//
// The key is 32 bytes of PBKDF2-HMAC-SHA1 over the device identifier (as bytes) with the fixed
// salt below and 1000 iterations. It is derived for every save and every load, wiped after use
// and never stored; a file written on another device therefore does not decrypt. Neither the
// device identifier nor the key ever appears in a message.

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/atomic_file_writer.h"
#include "core/data/key_derivation.h"
#include "core/data/text_streams.h"

namespace Core::Data {

class EncryptedSaveFile {
 public:
  static constexpr std::size_t k_KeyLength = 32;
  static constexpr std::size_t k_InitializationVectorLength = 16;
  static constexpr int k_KeyDerivationIterations = 1000;
  // Fixed salt of the key derivation. It is not a secret; changing it makes every existing save
  // unreadable.
  static constexpr std::array<unsigned char, 32> s_Salt = {
      0xb5, 0x8b, 0x47, 0x2a, 0x35, 0x82, 0x2e, 0x0d, 0xdc, 0x76, 0x8d, 0xee, 0x02, 0xd7, 0xbe, 0x8e,
      0x59, 0x6e, 0xcf, 0xd2, 0x2b, 0xe2, 0x9a, 0xbf, 0x63, 0x25, 0x6c, 0x4f, 0x8f, 0x70, 0x11, 0xa6};

  static SecretBytes DeriveKey(std::string_view deviceIdentifier);

  // A writer that puts a fresh initialisation vector first and encrypts all text written after
  // it; Close() writes the final padded block and atomically replaces the file.
  static std::unique_ptr<TextWriter> OpenWriter(const std::filesystem::path& path,
                                                FileSystemCalls calls,
                                                std::string_view deviceIdentifier,
                                                AtomicWriteOptions options = {});

  // The decrypted text of the file (a regular file of at most k_MaxSaveFileBytes). Throws
  // SaveFileError naming the file when it cannot be read, is too short, cut off, or does not
  // decrypt under this device's key.
  static std::string ReadText(const std::filesystem::path& path, std::string_view deviceIdentifier);
  // The same for a file's bytes already in memory; `source` names them in messages. Needs no file
  // system (fuzzing and tools start here).
  static std::string Decrypt(std::string_view fileBytes, std::string_view deviceIdentifier, std::string_view source);
};

}  // namespace Core::Data
