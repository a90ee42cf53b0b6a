#include "runtime/data/transaction.h"

#include <chrono>
#include <vector>

#include "runtime/data/errors.h"

namespace rt {

namespace {

struct LogoutState {
  bool active = false;
  std::vector<Table*> tables;
};

LogoutState& state() {
  thread_local LogoutState threadState;
  return threadState;
}

void end(bool commitIt) {
  LogoutState& s = state();
  if (!s.active) {
    setError(errNoLogoutActive);
    return;
  }
  s.active = false;
  std::vector<Table*> tables = std::move(s.tables);
  s.tables.clear();
  StorageError failure{0};
  // A table whose transaction ended behind its back fails the commit: every table rolls back.
  for (Table* table : tables) {
    try {
      if (commitIt) table->checkTransaction();
    } catch (const StorageError& e) {
      failure = e;
      commitIt = false;
    }
  }
  for (Table* table : tables) {
    try {
      table->endTransaction(commitIt);
    } catch (const StorageError& e) {
      if (failure.code == 0) failure = e;
    }
  }
  if (failure.code == 0) {
    clearError();
  } else if (failure.code == errFileSystem) {
    setDriverError(std::to_string(failure.driverCode), failure.driverMessage);
  } else {
    setError(failure.code);
  }
}

}  // namespace

void logout(int seconds, std::initializer_list<Table*> tables) {
  LogoutState& s = state();
  if (s.active) {
    setError(errLogoutAlreadyActive);
    return;
  }
  for (Table* table : tables) {
    if (!table->isOpen()) {
      setError(errFileNotOpen);
      return;
    }
  }
  using Clock = std::chrono::steady_clock;
  Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
  std::vector<Table*> begun;
  for (Table* table : tables) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    bool ok = false;
    try {
      ok = table->beginTransaction(static_cast<int>(left > 0 ? left : 0));
    } catch (const StorageError&) {
      ok = false;
    }
    if (!ok) {
      for (Table* t : begun) {
        try {
          t->endTransaction(false);
        } catch (const StorageError&) {
        }
      }
      setError(errLocked);
      return;
    }
    begun.push_back(table);
  }
  s.active = true;
  s.tables = std::move(begun);
  clearError();
}

void commit() { end(true); }
void rollback() { end(false); }
bool inLogout() { return state().active; }

}  // namespace rt
