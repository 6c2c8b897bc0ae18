/*
 * Derives keys through OpenSSL and wipes key buffers when they are destroyed or replaced by a
 * move.
 */
#include "core/data/key_derivation.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "core/data/save_file_error.h"

namespace Core::Data {

SecretBytes::~SecretBytes() {
  if (!m_Bytes.empty()) OPENSSL_cleanse(m_Bytes.data(), m_Bytes.size());
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
  if (this != &other) {
    // The vector move below releases the old buffer without clearing it, so the old key has to be
    // wiped first.
    if (!m_Bytes.empty()) OPENSSL_cleanse(m_Bytes.data(), m_Bytes.size());
    m_Bytes = std::move(other.m_Bytes);
  }
  return *this;
}

SecretBytes Pbkdf2HmacSha1(std::string_view password, std::span<const unsigned char> salt,
                           int iterations, std::size_t length) {
  SecretBytes key(length);
  // OpenSSL writes straight into the buffer, already sized to `length`; on failure the throw
  // destroys `key`, which wipes it.
  const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                   static_cast<int>(salt.size()), iterations, EVP_sha1(),
                                   static_cast<int>(length), key.bytes().data());
  if (ok != 1) throw SaveFileError("the save key could not be derived (OpenSSL PBKDF2 failed)");
  return key;
}

}  // namespace Core::Data
