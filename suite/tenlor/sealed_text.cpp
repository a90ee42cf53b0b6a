/*
 * Seals and opens short texts with OpenSSL. Both directions derive the same key from key text and
 * purpose, and both rely on one byte order: nonce, ciphertext, tag. sealText fills that buffer and
 * encodes it as base64; unsealText decodes it, cuts it at the same offsets and returns the text
 * only after the tag has verified. Failures are answered with an empty string, never an exception
 * of their own.
 */
#include "suite/tenlor/sealed_text.h"

#include <array>
#include <memory>
#include <vector>

#include "runtime/sys/crypto_library.h"

namespace {

constexpr std::size_t nonceSize = 12;
constexpr std::size_t tagSize = 16;
using Key = std::array<unsigned char, 32>;

// The result depends only on the two texts, so nothing but them is needed to open a stored value,
// and changing either makes values sealed earlier unreadable. The chain stops at the first OpenSSL
// call that fails; derive_init must come before the parameters.
bool deriveKey(Key& key, std::string_view keyConstant, std::string_view keyInfo) {
  std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> context(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr),
                                                                 EVP_PKEY_CTX_free);
  // In and out: the room offered to the derivation, then the bytes written, which must fill the
  // key.
  std::size_t length = key.size();
  return context && EVP_PKEY_derive_init(context.get()) > 0 &&
         EVP_PKEY_CTX_set_hkdf_md(context.get(), EVP_sha256()) > 0 &&
         EVP_PKEY_CTX_set1_hkdf_key(context.get(), reinterpret_cast<const unsigned char*>(keyConstant.data()),
                                    static_cast<int>(keyConstant.size())) > 0 &&
         EVP_PKEY_CTX_add1_hkdf_info(context.get(), reinterpret_cast<const unsigned char*>(keyInfo.data()),
                                     static_cast<int>(keyInfo.size())) > 0 &&
         EVP_PKEY_derive(context.get(), key.data(), &length) > 0 && length == key.size();
}

using Cipher = std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)>;

std::vector<unsigned char> fromBase64(std::string_view text) {
  std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
  int length =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (length < 0 || text.size() % 4 != 0) return {};
  std::size_t padding = 0;
  // EVP_DecodeBlock counts padding as zero bytes. For 40 characters ending in "==" it answers 30;
  // taking off 2 gives the true 28. Left in, they would shift the tag, which is found from the
  // end.
  for (std::size_t i = text.size(); i > 0 && text[i - 1] == '=' && padding < 2; --i) ++padding;
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return bytes;
}

std::string toBase64(const std::vector<unsigned char>& bytes) {
  // One byte more than the text, for the NUL that EVP_EncodeBlock writes: 28 bytes need 40
  // characters and 1. The resize below drops it.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

std::string unsealText(std::string_view stored, std::string_view keyText, std::string_view info) {
  std::vector<unsigned char> bytes = fromBase64(stored);
  Key key{};
  // At least 28 bytes are needed; this also keeps the subtraction below from wrapping around.
  if (bytes.size() < nonceSize + tagSize || !deriveKey(key, keyText, info)) return {};
  std::size_t textSize = bytes.size() - nonceSize - tagSize;
  Cipher cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::string plain(textSize + 16, '\0');
  int length = 0;
  int last = 0;
  // The order matters: cipher, nonce length, then key and nonce. The tag must be set before the
  // final call, which is where it is verified.
  bool ok = cipher && EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) > 0 &&
            EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) > 0 &&
            EVP_DecryptInit_ex(cipher.get(), nullptr, nullptr, key.data(), bytes.data()) > 0 &&
            EVP_DecryptUpdate(cipher.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                              bytes.data() + nonceSize, static_cast<int>(textSize)) > 0 &&
            EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, tagSize, bytes.data() + nonceSize + textSize) > 0 &&
            EVP_DecryptFinal_ex(cipher.get(), reinterpret_cast<unsigned char*>(plain.data()) + length, &last) > 0;
  // EVP_DecryptUpdate has already written text into plain, but it is unproven until the final call
  // succeeds, so none of it is returned.
  if (!ok) return {};
  plain.resize(static_cast<std::size_t>(length + last));
  return plain;
}

std::string sealText(std::string_view plain, std::string_view keyText, std::string_view info) {
  Key key{};
  std::vector<unsigned char> bytes(nonceSize + plain.size() + 16 + tagSize);
  // A nonce must not repeat under one key in GCM. The key is the same for each call with the same
  // texts, so the nonce has to be fresh.
  if (!deriveKey(key, keyText, info) || RAND_bytes(bytes.data(), nonceSize) != 1) return {};
  Cipher cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  int last = 0;
  bool ok =
      cipher && EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) > 0 &&
      EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) > 0 &&
      EVP_EncryptInit_ex(cipher.get(), nullptr, nullptr, key.data(), bytes.data()) > 0 &&
      EVP_EncryptUpdate(cipher.get(), bytes.data() + nonceSize, &length,
                        reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) > 0 &&
      EVP_EncryptFinal_ex(cipher.get(), bytes.data() + nonceSize + length, &last) > 0;
  std::size_t textSize = static_cast<std::size_t>(length + last);
  // The tag exists only after the final call. It goes directly behind the ciphertext, where
  // unsealText looks for it.
  if (!ok || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, tagSize, bytes.data() + nonceSize + textSize) <= 0)
    return {};
  bytes.resize(nonceSize + textSize + tagSize);
  return toBase64(bytes);
}
