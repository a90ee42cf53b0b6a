/* The functions of OpenSSL's libcrypto the tool set calls, with libcrypto loaded the first time one
 * is called. A program that opens no encrypted table and seals no text never loads it: loading and
 * relocating libcrypto at the start of every program cost a few per cent of the time to its first
 * window.
 *
 * Included before any header of OpenSSL's, this header includes the ones that declare these
 * functions and then names each function for its entry in the loaded library, so a call is written
 * as to the function itself. Such a name stands for a pointer to the function: it is called and
 * passed as before, but `&EVP_sha256` is no longer its address. The SQLite of the tool set is
 * compiled with this header in front of it.
 *
 * The library is loaded once, by whichever thread calls first; where it cannot be loaded, or lacks
 * one of the functions, the program ends with the loader's text: the tool set cannot read or write
 * its encrypted tables without it. */
#pragma once

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <openssl/objects.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

/* Every function called, each once. */
/* clang-format off */
#define TARVIN_CRYPTO_FUNCTIONS(X)                                                                   \
  X(ERR_error_string) X(ERR_get_error) X(EVP_CIPHER_CTX_ctrl) X(EVP_CIPHER_CTX_free)                 \
  X(EVP_CIPHER_CTX_new) X(EVP_CIPHER_CTX_set_padding) X(EVP_CIPHER_get_block_size)                   \
  X(EVP_CIPHER_get_iv_length) X(EVP_CIPHER_get_key_length) X(EVP_CIPHER_get_nid)                     \
  X(EVP_CipherFinal_ex) X(EVP_CipherInit_ex) X(EVP_CipherUpdate) X(EVP_DecodeBlock)                  \
  X(EVP_DecryptFinal_ex) X(EVP_DecryptInit_ex) X(EVP_DecryptUpdate) X(EVP_EncodeBlock)               \
  X(EVP_EncryptFinal_ex) X(EVP_EncryptInit_ex) X(EVP_EncryptUpdate) X(EVP_MAC_CTX_free)              \
  X(EVP_MAC_CTX_new) X(EVP_MAC_fetch) X(EVP_MAC_final) X(EVP_MAC_free) X(EVP_MAC_init)               \
  X(EVP_MAC_update) X(EVP_MD_get_size) X(EVP_PKEY_CTX_add1_hkdf_info) X(EVP_PKEY_CTX_free)           \
  X(EVP_PKEY_CTX_new_id) X(EVP_PKEY_CTX_set1_hkdf_key) X(EVP_PKEY_CTX_set_hkdf_md) X(EVP_PKEY_derive) \
  X(EVP_PKEY_derive_init) X(EVP_aes_256_cbc) X(EVP_aes_256_gcm) X(EVP_sha1) X(EVP_sha256)            \
  X(EVP_sha512) X(OBJ_nid2sn) X(OPENSSL_cleanse) X(OpenSSL_version) X(PKCS5_PBKDF2_HMAC) X(RAND_add) \
  X(RAND_bytes) X(SHA512) X(SHA512_Final) X(SHA512_Init) X(SHA512_Transform) X(SHA512_Update)
/* clang-format on */

#ifdef __cplusplus
extern "C" {
#endif

/* SHA-512's low-level functions are deprecated since OpenSSL 3, and kept. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#define TARVIN_CRYPTO_ENTRY(name) __typeof__(&name) name;
struct TarvinCryptoLibrary {
  TARVIN_CRYPTO_FUNCTIONS(TARVIN_CRYPTO_ENTRY)
};
#undef TARVIN_CRYPTO_ENTRY
#pragma GCC diagnostic pop

/* The loaded library's functions. */
const struct TarvinCryptoLibrary* tarvinCryptoLibrary(void);

#ifdef __cplusplus
}
#endif

#ifndef TARVIN_CRYPTO_LOADING
#define ERR_error_string (tarvinCryptoLibrary()->ERR_error_string)
#define ERR_get_error (tarvinCryptoLibrary()->ERR_get_error)
#define EVP_CIPHER_CTX_ctrl (tarvinCryptoLibrary()->EVP_CIPHER_CTX_ctrl)
#define EVP_CIPHER_CTX_free (tarvinCryptoLibrary()->EVP_CIPHER_CTX_free)
#define EVP_CIPHER_CTX_new (tarvinCryptoLibrary()->EVP_CIPHER_CTX_new)
#define EVP_CIPHER_CTX_set_padding (tarvinCryptoLibrary()->EVP_CIPHER_CTX_set_padding)
#define EVP_CIPHER_get_block_size (tarvinCryptoLibrary()->EVP_CIPHER_get_block_size)
#define EVP_CIPHER_get_iv_length (tarvinCryptoLibrary()->EVP_CIPHER_get_iv_length)
#define EVP_CIPHER_get_key_length (tarvinCryptoLibrary()->EVP_CIPHER_get_key_length)
#define EVP_CIPHER_get_nid (tarvinCryptoLibrary()->EVP_CIPHER_get_nid)
#define EVP_CipherFinal_ex (tarvinCryptoLibrary()->EVP_CipherFinal_ex)
#define EVP_CipherInit_ex (tarvinCryptoLibrary()->EVP_CipherInit_ex)
#define EVP_CipherUpdate (tarvinCryptoLibrary()->EVP_CipherUpdate)
#define EVP_DecodeBlock (tarvinCryptoLibrary()->EVP_DecodeBlock)
#define EVP_DecryptFinal_ex (tarvinCryptoLibrary()->EVP_DecryptFinal_ex)
#define EVP_DecryptInit_ex (tarvinCryptoLibrary()->EVP_DecryptInit_ex)
#define EVP_DecryptUpdate (tarvinCryptoLibrary()->EVP_DecryptUpdate)
#define EVP_EncodeBlock (tarvinCryptoLibrary()->EVP_EncodeBlock)
#define EVP_EncryptFinal_ex (tarvinCryptoLibrary()->EVP_EncryptFinal_ex)
#define EVP_EncryptInit_ex (tarvinCryptoLibrary()->EVP_EncryptInit_ex)
#define EVP_EncryptUpdate (tarvinCryptoLibrary()->EVP_EncryptUpdate)
#define EVP_MAC_CTX_free (tarvinCryptoLibrary()->EVP_MAC_CTX_free)
#define EVP_MAC_CTX_new (tarvinCryptoLibrary()->EVP_MAC_CTX_new)
#define EVP_MAC_fetch (tarvinCryptoLibrary()->EVP_MAC_fetch)
#define EVP_MAC_final (tarvinCryptoLibrary()->EVP_MAC_final)
#define EVP_MAC_free (tarvinCryptoLibrary()->EVP_MAC_free)
#define EVP_MAC_init (tarvinCryptoLibrary()->EVP_MAC_init)
#define EVP_MAC_update (tarvinCryptoLibrary()->EVP_MAC_update)
#define EVP_MD_get_size (tarvinCryptoLibrary()->EVP_MD_get_size)
#define EVP_PKEY_CTX_add1_hkdf_info (tarvinCryptoLibrary()->EVP_PKEY_CTX_add1_hkdf_info)
#define EVP_PKEY_CTX_free (tarvinCryptoLibrary()->EVP_PKEY_CTX_free)
#define EVP_PKEY_CTX_new_id (tarvinCryptoLibrary()->EVP_PKEY_CTX_new_id)
#define EVP_PKEY_CTX_set1_hkdf_key (tarvinCryptoLibrary()->EVP_PKEY_CTX_set1_hkdf_key)
#define EVP_PKEY_CTX_set_hkdf_md (tarvinCryptoLibrary()->EVP_PKEY_CTX_set_hkdf_md)
#define EVP_PKEY_derive (tarvinCryptoLibrary()->EVP_PKEY_derive)
#define EVP_PKEY_derive_init (tarvinCryptoLibrary()->EVP_PKEY_derive_init)
#define EVP_aes_256_cbc (tarvinCryptoLibrary()->EVP_aes_256_cbc)
#define EVP_aes_256_gcm (tarvinCryptoLibrary()->EVP_aes_256_gcm)
#define EVP_sha1 (tarvinCryptoLibrary()->EVP_sha1)
#define EVP_sha256 (tarvinCryptoLibrary()->EVP_sha256)
#define EVP_sha512 (tarvinCryptoLibrary()->EVP_sha512)
#define OBJ_nid2sn (tarvinCryptoLibrary()->OBJ_nid2sn)
#define OPENSSL_cleanse (tarvinCryptoLibrary()->OPENSSL_cleanse)
#define OpenSSL_version (tarvinCryptoLibrary()->OpenSSL_version)
#define PKCS5_PBKDF2_HMAC (tarvinCryptoLibrary()->PKCS5_PBKDF2_HMAC)
#define RAND_add (tarvinCryptoLibrary()->RAND_add)
#define RAND_bytes (tarvinCryptoLibrary()->RAND_bytes)
#define SHA512 (tarvinCryptoLibrary()->SHA512)
#define SHA512_Final (tarvinCryptoLibrary()->SHA512_Final)
#define SHA512_Init (tarvinCryptoLibrary()->SHA512_Init)
#define SHA512_Transform (tarvinCryptoLibrary()->SHA512_Transform)
#define SHA512_Update (tarvinCryptoLibrary()->SHA512_Update)
#endif
