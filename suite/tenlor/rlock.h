// `RLockClass`: the API lock of one document, a row of `APILock`. A lock is taken by a user and
// answered with a token; the same user asking again gets the same token; another user is refused
// while the lock stands. Releasing needs the token.
//
// The same class locks an invoice header while a line export works on it (LockHeader /
// UnlockHeader): a lock of the database session, so that no other workstation or host thread
// gets it meanwhile, and that ends with the session if the process dies. It is refused when
// another session holds it, or when the invoice's order has an API lock whose token is not the
// one passed.
#pragma once

#include <string>
#include <string_view>

#include "runtime/data/table.h"

struct LockAnswer {
  bool done = false;
  std::string message;  // the token, or the reason
};

class RLockClass {
 public:
  explicit RLockClass(std::string_view kind = "Order") : kind_(kind) {}
  LockAnswer Lock(std::string_view document, std::string_view user);
  LockAnswer Release(std::string_view token, std::string_view document);

  // The database the header locks are taken in.
  void Init(std::string_view database);
  // Locks the invoice of the header record in `header` (its Inv_Num and Inv_Type); the two flags
  // are accepted and not used. True when locked.
  bool LockHeader(const rt::Table& header, int flag1, int flag2, std::string_view user, std::string_view apiLock);
  // Releases the header lock this object holds, if any.
  void UnlockHeader();
  ~RLockClass();

 private:
  std::string kind_;
  std::string database_;
  std::string headerKey_;  // the invoice locked, empty when none
};
