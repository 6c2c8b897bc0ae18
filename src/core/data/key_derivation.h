#pragma once
// PBKDF2 with HMAC-SHA1 (RFC 2898), through OpenSSL. The result is key material: SecretBytes wipes
// its memory when it goes away, and nothing here ever logs a password or a key.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace Core::Data {

// An owned byte buffer that is overwritten with zeros before its memory is released.
class SecretBytes {
 public:
  explicit SecretBytes(std::size_t size) : m_Bytes(size) {}
  ~SecretBytes();
  SecretBytes(SecretBytes&& other) noexcept = default;
  SecretBytes& operator=(SecretBytes&& other) noexcept;
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;

  std::span<const unsigned char> bytes() const { return m_Bytes; }
  std::span<unsigned char> bytes() { return m_Bytes; }
  std::size_t size() const { return m_Bytes.size(); }

 private:
  std::vector<unsigned char> m_Bytes;
};

// Derives `length` bytes from `password` and `salt` with `iterations` rounds of HMAC-SHA1.
// Throws SaveFileError if OpenSSL refuses (it does not for sane arguments).
SecretBytes Pbkdf2HmacSha1(std::string_view password, std::span<const unsigned char> salt,
                           int iterations, std::size_t length);

}  // namespace Core::Data
