#include "suite/tenlor/rlock.h"

#include <openssl/rand.h>

#include <cstdio>

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "suite/tenlor/document_tables.h"

namespace {

std::string newToken() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
  std::string token;
  for (unsigned char b : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", b);
    token += hex;
  }
  return token;
}

}  // namespace

LockAnswer RLockClass::Lock(std::string_view document, std::string_view user) {
  ApiLockRecord lock;
  rt::Table locks{ApiLockDecl, lock};
  locks.open();
  if (!locks.isOpen()) return {false, rt::error()};
  lock.DocKind = kind_;
  lock.DocNumber = rt::clip(document);
  locks.get(LCK_KDocument);
  if (rt::errorCode() == 0) {
    if (rt::equalText(rt::upper(std::string(lock.LockedBy)), rt::upper(rt::clip(user)))) {
      return {true, std::string(lock.LockToken)};
    }
    return {false, kind_ + " " + std::string(rt::clip(document)) + " is locked by " + std::string(lock.LockedBy) + "."};
  }
  lock.DocKind = kind_;
  lock.DocNumber = rt::clip(document);
  lock.LockedBy = rt::clip(user);
  lock.LockToken = newToken();
  locks.add();
  if (rt::errorCode() == rt::errDuplicateKey)
    return {false, kind_ + " " + std::string(rt::clip(document)) + " is locked."};
  if (rt::errorCode() != 0) return {false, rt::error()};
  return {true, std::string(lock.LockToken)};
}

LockAnswer RLockClass::Release(std::string_view token, std::string_view document) {
  ApiLockRecord lock;
  rt::Table locks{ApiLockDecl, lock};
  locks.open();
  if (!locks.isOpen()) return {false, rt::error()};
  lock.DocKind = kind_;
  lock.DocNumber = rt::clip(document);
  locks.get(LCK_KDocument);
  if (rt::errorCode() != 0) return {false, kind_ + " " + std::string(rt::clip(document)) + " is not locked."};
  if (std::string(lock.LockToken) != rt::clip(token)) return {false, "The lock token does not match."};
  locks.erase();
  if (rt::errorCode() != 0) return {false, rt::error()};
  return {true, ""};
}
