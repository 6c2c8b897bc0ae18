/*
 * Encrypts data piece by piece and decrypts whole buffers through OpenSSL. An encryptor owns one
 * cipher context, which carries the chaining state and any partial block from one Update to the
 * next until Finish closes the stream. Bad key or vector sizes, misuse after Finish, library
 * failures and undecryptable data each raise their own exception type, so a caller can tell
 * damaged data from a programming error.
 */
#include "core/data/aes_cbc_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <string>

namespace Core::Data {

// Outside the anonymous namespace: the encryptor's and decryptor's contexts (declared in the
// header) hold one.
struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

namespace {

// Throws instead of returning null, so callers can hand the pointer straight to OpenSSL.
ContextPtr NewContext() {
  ContextPtr context(EVP_CIPHER_CTX_new());
  if (!context) throw std::runtime_error("OpenSSL could not allocate a cipher context");
  return context;
}

// OpenSSL's init calls take bare pointers and read a fixed number of bytes, so the lengths have to
// be checked before them.
void CheckKeyAndIv(std::span<const unsigned char> key, std::span<const unsigned char> iv) {
  if (key.size() != k_AesKeyLength)
    throw std::invalid_argument("AES-256 needs a 32-byte key, got " + std::to_string(key.size()));
  if (iv.size() != k_AesBlockLength)
    throw std::invalid_argument("AES-CBC needs a 16-byte initialisation vector, got " +
                                std::to_string(iv.size()));
}

}  // namespace

struct AesCbcEncryptor::Context {
  ContextPtr cipher;
};

AesCbcEncryptor::AesCbcEncryptor(std::span<const unsigned char> key,
                                 std::span<const unsigned char> iv)
    : m_Context(std::make_unique<Context>(Context{NewContext()})) {
  // A throw from here on still frees the context, because m_Context is already constructed.
  CheckKeyAndIv(key, iv);
  // Padding is PKCS#7, OpenSSL's default for block modes.
  if (EVP_EncryptInit_ex(m_Context->cipher.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                         iv.data()) != 1)
    throw std::runtime_error("OpenSSL could not start AES-256-CBC encryption");
}

// Defined here because unique_ptr needs the complete Context to delete it, and the header only
// declares it.
AesCbcEncryptor::~AesCbcEncryptor() = default;

void AesCbcEncryptor::Update(std::span<const unsigned char> plaintext,
                             std::vector<unsigned char>& out) {
  if (m_Finished) throw std::logic_error("AesCbcEncryptor::Update after Finish");
  if (plaintext.empty()) return;
  const std::size_t start = out.size();
  // One extra block leaves room for bytes held back earlier. Two calls of 10 bytes write 0 and
  // then 16, with 4 still held; the buffer is then cut to what was written.
  out.resize(start + plaintext.size() + k_AesBlockLength);
  int written = 0;
  if (EVP_EncryptUpdate(m_Context->cipher.get(), out.data() + start, &written, plaintext.data(),
                        static_cast<int>(plaintext.size())) != 1)
    throw std::runtime_error("AES-256-CBC encryption failed");
  out.resize(start + static_cast<std::size_t>(written));
}

void AesCbcEncryptor::Finish(std::vector<unsigned char>& out) {
  if (m_Finished) throw std::logic_error("AesCbcEncryptor::Finish called twice");
  // Set before the final call, so a Finish that fails cannot be tried again.
  m_Finished = true;
  const std::size_t start = out.size();
  // Padding always adds 1 to 16 bytes, so the end is exactly one block: 16 bytes of input give 32
  // in total.
  out.resize(start + k_AesBlockLength);
  int written = 0;
  if (EVP_EncryptFinal_ex(m_Context->cipher.get(), out.data() + start, &written) != 1)
    throw std::runtime_error("AES-256-CBC encryption failed on the final block");
  out.resize(start + static_cast<std::size_t>(written));
}

std::vector<unsigned char> AesCbcDecrypt(std::span<const unsigned char> key,
                                         std::span<const unsigned char> iv,
                                         std::span<const unsigned char> ciphertext) {
  CheckKeyAndIv(key, iv);
  if (ciphertext.empty()) throw DecryptError("there is no encrypted data");
  if (ciphertext.size() % k_AesBlockLength != 0)
    throw DecryptError("the encrypted data is cut off (" + std::to_string(ciphertext.size()) +
                       " bytes, not a whole number of 16-byte blocks)");
  ContextPtr context = NewContext();
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
    throw std::runtime_error("OpenSSL could not start AES-256-CBC decryption");
  std::vector<unsigned char> plaintext(ciphertext.size() + k_AesBlockLength);
  int written = 0;
  if (EVP_DecryptUpdate(context.get(), plaintext.data(), &written, ciphertext.data(),
                        static_cast<int>(ciphertext.size())) != 1)
    throw DecryptError("AES-256-CBC decryption failed");
  int last = 0;
  // OpenSSL holds back the last block until its padding is checked, so the rest goes after the
  // bytes already written. For 20 bytes of plaintext, the update gives 16 and this call 4.
  if (EVP_DecryptFinal_ex(context.get(), plaintext.data() + written, &last) != 1)
    throw DecryptError("the data does not decrypt: its padding is wrong (a different key, or damaged data)");
  plaintext.resize(static_cast<std::size_t>(written + last));
  return plaintext;
}

void FillSecureRandom(std::span<unsigned char> out) {
  // RAND_bytes reports success only with 1; both 0 and -1 mean failure.
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
    throw std::runtime_error("the cryptographic random source failed");
}

}  // namespace Core::Data
