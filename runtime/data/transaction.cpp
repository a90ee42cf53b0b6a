#include "runtime/data/transaction.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"

namespace rt {

namespace {

// How many table files may attach to the first one's connection (SQLite's limit).
constexpr std::size_t mostAttachedFiles = 10;

struct LogoutState {
  bool active = false;
  std::vector<Table*> tables;
  std::unique_ptr<SqlTransaction> server;  // a transaction over tables of the SQL database kind
};

LogoutState& logoutState() {
  thread_local LogoutState threadState;
  return threadState;
}

void postFailure(const StorageError& failure) {
  if (failure.code == 0) {
    clearError();
  } else if (failure.code == errFileSystem) {
    setDriverError(std::to_string(failure.driverCode), failure.driverMessage);
  } else {
    setError(failure.code);
  }
}

// Ends the transaction of the table files. A guest's writes are its host's, so the host (the
// first table) commits or rolls back every table at once; the guests then go back to their own
// connections.
StorageError endFiles(const std::vector<Table*>& tables, bool commitIt) {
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
  for (Table* table : tables) table->leaveHost();
  return failure;
}

void end(bool commitIt) {
  LogoutState& s = logoutState();
  if (!s.active) {
    setError(errNoLogoutActive);
    return;
  }
  s.active = false;
  std::vector<Table*> tables = std::move(s.tables);
  s.tables.clear();
  if (std::unique_ptr<SqlTransaction> server = std::move(s.server)) {
    if (commitIt) {
      server->commit();  // posts its own outcome
    } else {
      server->rollback();
      clearError();
    }
    return;
  }
  postFailure(endFiles(tables, commitIt));
}

bool onSqlServer(const Table* table) { return table->driver() == "MSSQL"; }

// The tables of a transaction over several: all table files that share one commit, or all of the
// SQL database kind; a mixture cannot commit as one (80). One file as two tables of it, under any
// names, would wait for its own lock: refused as well (80).
int checkJoint(const std::vector<Table*>& tables) {
  if (tables.size() < 2) return 0;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    for (std::size_t j = i + 1; j < tables.size(); ++j) {
      if (tables[i]->onFileOf(*tables[j])) return errFunctionNotSupported;
    }
  }
  bool files = std::all_of(tables.begin(), tables.end(), [](const Table* t) { return t->sharesCommits(); });
  bool server = std::all_of(tables.begin(), tables.end(), onSqlServer);
  if (files && tables.size() > mostAttachedFiles + 1) return errFunctionNotSupported;
  return files || server ? 0 : errFunctionNotSupported;
}

// Puts every table's statements on the first table's connection. 0, or the failure.
StorageError shareConnection(const std::vector<Table*>& tables) {
  try {
    for (Table* table : tables) table->readyForTransaction();
    for (std::size_t i = 1; i < tables.size(); ++i) tables[i]->joinConnectionOf(*tables[0], static_cast<int>(i));
  } catch (const StorageError& e) {
    for (Table* table : tables) table->leaveHost();
    return e;
  }
  return StorageError{0};
}

// Makes the first table open for writing the host, the others keeping their order. A guest's file
// is attached with the access of its host's connection, so a host open for reading only would make
// every guest unwritable; a guest open for reading only is kept from writing by its own table.
void hostOnAWriter(std::vector<Table*>& tables) {
  auto writer = std::find_if(tables.begin(), tables.end(), [](const Table* table) { return table->writes(); });
  if (writer != tables.end()) std::rotate(tables.begin(), writer, writer + 1);
}

void beginOnServer(LogoutState& s, const std::vector<Table*>& tables) {
  auto server = std::make_unique<SqlTransaction>();
  if (!server->active()) return;  // the failure is posted
  s.active = true;
  s.tables = tables;
  s.server = std::move(server);
  clearError();
}

}  // namespace

void logout(int seconds, std::initializer_list<Table*> tables) {
  logout(seconds, std::span<Table* const>(tables.begin(), tables.size()));
}

void logout(int seconds, std::span<Table* const> list) {
  LogoutState& s = logoutState();
  if (s.active) {
    setError(errLogoutAlreadyActive);
    return;
  }
  std::vector<Table*> tables(list.begin(), list.end());
  for (Table* table : tables) {
    if (!table->isOpen()) {
      setError(errFileNotOpen);
      return;
    }
  }
  if (int refused = checkJoint(tables); refused != 0) {
    setError(refused);
    return;
  }
  if (!tables.empty() && std::all_of(tables.begin(), tables.end(), onSqlServer)) return beginOnServer(s, tables);
  if (tables.size() > 1) {
    hostOnAWriter(tables);
    if (StorageError failure = shareConnection(tables); failure.code != 0) return postFailure(failure);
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
      endFiles(begun, false);
      for (Table* t : tables) t->leaveHost();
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
bool inLogout() { return logoutState().active; }

}  // namespace rt
