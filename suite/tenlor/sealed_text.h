// Texts stored sealed: base64 of a 12-byte nonce, the AES-256-GCM ciphertext and its 16-byte tag,
// under a key derived by HKDF-SHA256 from a key text and a purpose (`info`). All through OpenSSL.
#pragma once

#include <string>
#include <string_view>

// The purpose of the card fields of the recurring receivables.
inline constexpr std::string_view recurArInfo = "recurring card data";

// The plain text; empty when the text is not such a value or its tag does not verify.
std::string unsealText(std::string_view stored, std::string_view keyText, std::string_view info);
// The stored form of a plain text, with a fresh random nonce.
std::string sealText(std::string_view plain, std::string_view keyText, std::string_view info);
