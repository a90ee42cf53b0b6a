/*
 * Seals and unseals the mail login texts with one shared constant and info string; changing either
 * makes values already stored unreadable.
 */
#include "suite/tenlor/mail_secret.h"

#include "suite/tenlor/sealed_text.h"

namespace {

constexpr std::string_view keyConstant = "KELVO-MOLVEX-MAIL-2C61E94A";
constexpr std::string_view keyInfo = "mail settings";

}  // namespace

std::string decryptMailSecret(std::string_view stored) { return unsealText(stored, keyConstant, keyInfo); }

std::string encryptMailSecret(std::string_view plain) { return sealText(plain, keyConstant, keyInfo); }
