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
struct tarvin_crypto_library {
  TARVIN_CRYPTO_FUNCTIONS(TARVIN_CRYPTO_ENTRY)
};
#undef TARVIN_CRYPTO_ENTRY
#pragma GCC diagnostic pop

/* The loaded library's functions. */
const struct tarvin_crypto_library* tarvin_crypto(void);

#ifdef __cplusplus
}
#endif

#ifndef TARVIN_CRYPTO_LOADING
#define ERR_error_string (tarvin_crypto()->ERR_error_string)
#define ERR_get_error (tarvin_crypto()->ERR_get_error)
#define EVP_CIPHER_CTX_ctrl (tarvin_crypto()->EVP_CIPHER_CTX_ctrl)
#define EVP_CIPHER_CTX_free (tarvin_crypto()->EVP_CIPHER_CTX_free)
#define EVP_CIPHER_CTX_new (tarvin_crypto()->EVP_CIPHER_CTX_new)
#define EVP_CIPHER_CTX_set_padding (tarvin_crypto()->EVP_CIPHER_CTX_set_padding)
#define EVP_CIPHER_get_block_size (tarvin_crypto()->EVP_CIPHER_get_block_size)
#define EVP_CIPHER_get_iv_length (tarvin_crypto()->EVP_CIPHER_get_iv_length)
#define EVP_CIPHER_get_key_length (tarvin_crypto()->EVP_CIPHER_get_key_length)
#define EVP_CIPHER_get_nid (tarvin_crypto()->EVP_CIPHER_get_nid)
#define EVP_CipherFinal_ex (tarvin_crypto()->EVP_CipherFinal_ex)
#define EVP_CipherInit_ex (tarvin_crypto()->EVP_CipherInit_ex)
#define EVP_CipherUpdate (tarvin_crypto()->EVP_CipherUpdate)
#define EVP_DecodeBlock (tarvin_crypto()->EVP_DecodeBlock)
#define EVP_DecryptFinal_ex (tarvin_crypto()->EVP_DecryptFinal_ex)
#define EVP_DecryptInit_ex (tarvin_crypto()->EVP_DecryptInit_ex)
#define EVP_DecryptUpdate (tarvin_crypto()->EVP_DecryptUpdate)
#define EVP_EncodeBlock (tarvin_crypto()->EVP_EncodeBlock)
#define EVP_EncryptFinal_ex (tarvin_crypto()->EVP_EncryptFinal_ex)
#define EVP_EncryptInit_ex (tarvin_crypto()->EVP_EncryptInit_ex)
#define EVP_EncryptUpdate (tarvin_crypto()->EVP_EncryptUpdate)
#define EVP_MAC_CTX_free (tarvin_crypto()->EVP_MAC_CTX_free)
#define EVP_MAC_CTX_new (tarvin_crypto()->EVP_MAC_CTX_new)
#define EVP_MAC_fetch (tarvin_crypto()->EVP_MAC_fetch)
#define EVP_MAC_final (tarvin_crypto()->EVP_MAC_final)
#define EVP_MAC_free (tarvin_crypto()->EVP_MAC_free)
#define EVP_MAC_init (tarvin_crypto()->EVP_MAC_init)
#define EVP_MAC_update (tarvin_crypto()->EVP_MAC_update)
#define EVP_MD_get_size (tarvin_crypto()->EVP_MD_get_size)
#define EVP_PKEY_CTX_add1_hkdf_info (tarvin_crypto()->EVP_PKEY_CTX_add1_hkdf_info)
#define EVP_PKEY_CTX_free (tarvin_crypto()->EVP_PKEY_CTX_free)
#define EVP_PKEY_CTX_new_id (tarvin_crypto()->EVP_PKEY_CTX_new_id)
#define EVP_PKEY_CTX_set1_hkdf_key (tarvin_crypto()->EVP_PKEY_CTX_set1_hkdf_key)
#define EVP_PKEY_CTX_set_hkdf_md (tarvin_crypto()->EVP_PKEY_CTX_set_hkdf_md)
#define EVP_PKEY_derive (tarvin_crypto()->EVP_PKEY_derive)
#define EVP_PKEY_derive_init (tarvin_crypto()->EVP_PKEY_derive_init)
#define EVP_aes_256_cbc (tarvin_crypto()->EVP_aes_256_cbc)
#define EVP_aes_256_gcm (tarvin_crypto()->EVP_aes_256_gcm)
#define EVP_sha1 (tarvin_crypto()->EVP_sha1)
#define EVP_sha256 (tarvin_crypto()->EVP_sha256)
#define EVP_sha512 (tarvin_crypto()->EVP_sha512)
#define OBJ_nid2sn (tarvin_crypto()->OBJ_nid2sn)
#define OPENSSL_cleanse (tarvin_crypto()->OPENSSL_cleanse)
#define OpenSSL_version (tarvin_crypto()->OpenSSL_version)
#define PKCS5_PBKDF2_HMAC (tarvin_crypto()->PKCS5_PBKDF2_HMAC)
#define RAND_add (tarvin_crypto()->RAND_add)
#define RAND_bytes (tarvin_crypto()->RAND_bytes)
#define SHA512 (tarvin_crypto()->SHA512)
#define SHA512_Final (tarvin_crypto()->SHA512_Final)
#define SHA512_Init (tarvin_crypto()->SHA512_Init)
#define SHA512_Transform (tarvin_crypto()->SHA512_Transform)
#define SHA512_Update (tarvin_crypto()->SHA512_Update)
#endif
