/*
 * Keeps two kinds of lock. A document lock is a stored row that outlives the object and is given
 * up only against its token; a header lock is a PostgreSQL advisory lock that belongs to the
 * database session and to this object, which remembers its key in headerKey_. LockHeader takes the
 * advisory lock first and then looks for a document lock under a different token, giving the first
 * one back when it is refused.
 */
#include "suite/tenlor/rlock.h"

#include <cstdio>

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/field_ref.h"
#include "runtime/data/sql_server.h"
#include "runtime/data/table.h"
#include "runtime/sys/crypto_library.h"
#include "suite/tenlor/document_tables.h"
#include "suite/tenlor/utf8_text.h"

namespace {

// Sixteen random bytes as 32 hex digits; %02X keeps the leading zero, so byte 10 gives 0A.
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
  assignText(lock.DocNumber, rt::clip(document));
  locks.get(LCK_KDocument);
  if (rt::errorCode() == 0) {
    // User names are compared without regard to case or trailing blanks, so the holder gets the
    // existing token back and no second row is added.
    if (rt::equalText(rt::upper(std::string(lock.LockedBy)), rt::upper(rt::clip(user)))) {
      return {true, std::string(lock.LockToken)};
    }
    return {false, kind_ + " " + std::string(rt::clip(document)) + " is locked by " + std::string(lock.LockedBy) + "."};
  }
  // The key fields are set again so that the new row does not depend on what the failed read left
  // in the buffer.
  lock.DocKind = kind_;
  assignText(lock.DocNumber, rt::clip(document));
  assignText(lock.LockedBy, rt::clip(user));
  lock.LockToken = newToken();
  locks.add();
  // Another caller may add the row between the read above and this add. The unique key decides who
  // wins; the holder is not named because that row was never read.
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
  assignText(lock.DocNumber, rt::clip(document));
  locks.get(LCK_KDocument);
  if (rt::errorCode() != 0) return {false, kind_ + " " + std::string(rt::clip(document)) + " is not locked."};
  // The token alone decides: the releasing user is not asked for, and the comparison is
  // case-sensitive.
  if (std::string(lock.LockToken) != rt::clip(token)) return {false, "The lock token does not match."};
  locks.erase();
  if (rt::errorCode() != 0) return {false, rt::error()};
  return {true, ""};
}

namespace {

std::string fieldText(const rt::Table& table, std::string_view name) {
  const rt::FieldInfo* field = table.decl().layout->find(name);
  return field == nullptr ? std::string() : std::string(rt::clip(rt::FieldRef(*field, table.record()).get().asText()));
}

// The try form answers at once instead of waiting for the holder. hashtext turns the text key into
// the number an advisory lock needs.
constexpr std::string_view tryHeaderLock = "SELECT pg_try_advisory_lock(hashtext($1))";
constexpr std::string_view headerUnlock = "SELECT pg_advisory_unlock(hashtext($1))";

}  // namespace

void RLockClass::Init(std::string_view database) { database_ = rt::clip(database); }

bool RLockClass::LockHeader(const rt::Table& header, int, int, std::string_view, std::string_view apiLock) {
  // One object holds at most one header lock. Advisory locks also count within a session, so
  // taking the same one twice would need two unlocks.
  UnlockHeader();
  std::string number = fieldText(header, "Inv_Num");
  std::string key = rt::upper(std::string(header.name()) + "|" + number + "|" + fieldText(header, "Inv_Type"));
  rt::SqlQuery lock{std::string(tryHeaderLock)};
  lock.add(key);
  if (lock.scalar() != "t") return false;
  // Remembered only once the lock is held, and before the API lock check, because UnlockHeader
  // releases nothing while the key is empty.
  headerKey_ = key;
  // An API lock of the order stands: only its token may work on the invoice.
  ApiLockRecord apiRow;
  rt::Table locks{ApiLockDecl, apiRow};
  locks.open();
  if (locks.isOpen()) {
    apiRow.DocKind = kind_;
    assignText(apiRow.DocNumber, number);
    locks.get(LCK_KDocument);
    bool held = rt::errorCode() == 0 && std::string(apiRow.LockToken) != rt::clip(apiLock);
    locks.close();
    if (held) {
      UnlockHeader();
      return false;
    }
  }
  return true;
}

void RLockClass::UnlockHeader() {
  if (headerKey_.empty()) return;
  rt::SqlQuery unlock{std::string(headerUnlock)};
  unlock.add(headerKey_);
  // Must run in the session that took the lock; PostgreSQL lets no other session release it.
  unlock.execute();
  headerKey_.clear();
}

RLockClass::~RLockClass() { UnlockHeader(); }
