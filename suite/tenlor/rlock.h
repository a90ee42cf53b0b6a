// `RLockClass`: the API lock of one document, a row of `APILock`. A lock is taken by a user and
// answered with a token; the same user asking again gets the same token; another user is refused
// while the lock stands. Releasing needs the token.
#pragma once

#include <string>
#include <string_view>

struct LockAnswer {
  bool done = false;
  std::string message;  // the token, or the reason
};

class RLockClass {
 public:
  explicit RLockClass(std::string_view kind) : kind_(kind) {}
  LockAnswer Lock(std::string_view document, std::string_view user);
  LockAnswer Release(std::string_view token, std::string_view document);

 private:
  std::string kind_;
};
