// The mail login name and password as "MINTA.INI" stores them: base64 of a 12-byte nonce, the
// AES-256-GCM ciphertext and its 16-byte tag, under a key derived by HKDF-SHA256 from the suite's
// constant. All through OpenSSL.
#pragma once

#include <string>
#include <string_view>

// The plain text; empty when the text is not such a value or its tag does not verify.
std::string decryptMailSecret(std::string_view stored);
// The stored form of a plain text, with a fresh random nonce (for the set-up of mail settings).
std::string encryptMailSecret(std::string_view plain);
