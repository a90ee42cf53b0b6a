#include "runtime/data/sql_connection.h"

#include <chrono>
#include <cstdio>
#include <list>
#include <map>
#include <thread>
#include <unordered_map>

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"
#include "runtime/data/storage_error.h"

namespace rt {

namespace {

struct PgConnFree {
  void operator()(PGconn* connection) const { pq().finish(connection); }
};
using PgConn = std::unique_ptr<PGconn, PgConnFree>;

// A connection with the statements kept prepared on it: each reused statement text is prepared
// once, under a name of its own, and run by that name from then on, so that the server parses and
// plans it once. At most keptSqlStatementLimit are kept; the least recently used goes first.
struct KeptStatement {
  std::string name;
  std::list<std::string>::iterator use;  // its place in `uses`
};
struct OpenConnection {
  PgConn connection;
  std::unordered_map<std::string, KeptStatement> statements;  // by text
  std::list<std::string> uses;                                // texts, the latest used first
  std::size_t prepared = 0;                                   // names given so far
  bool outdated = false;     // a kept statement failed in the transaction because its table changed
  bool transaction = false;  // a transaction of the thread is open on it
};

// The thread's connections by owner string; they close when the thread ends.
std::map<std::string, OpenConnection>& connections() {
  thread_local std::map<std::string, OpenConnection> open;
  return open;
}

void ignoreNotice(void*, const char*) {}

PgConn connect(const std::string& ownerText) {
  SqlOwner owner = SqlOwner::parse(ownerText);
  // libpq would fill missing parts from the environment and its defaults: a table whose owner
  // names no server and database reaches none.
  if (owner.server.empty() || owner.database.empty()) {
    throw StorageError{errFileNotFound, 0, "the owner names no server and database"};
  }
  std::string host = owner.server;
  std::string port;
  if (std::size_t colon = host.rfind(':'); colon != std::string::npos) {
    port = host.substr(colon + 1);
    host.resize(colon);
  }
  std::vector<const char*> keys{"host", "dbname", "user", "password", "client_encoding", "connect_timeout"};
  std::vector<const char*> values{
      host.c_str(), owner.database.c_str(), owner.user.c_str(), owner.password.c_str(), "UTF8", "10"};
  if (!port.empty()) {
    keys.push_back("port");
    values.push_back(port.c_str());
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  // expand_dbname 0: the database name is a name, never a connection string of its own.
  PgConn connection(pq().connectdbParams(keys.data(), values.data(), 0));
  if (!connection || pq().status(connection.get()) != CONNECTION_OK) {
    std::string message = connection ? pq().errorMessage(connection.get()) : "out of memory";
    throw StorageError{errFileNotFound, 0, std::string(clip(message))};
  }
  pq().setNoticeProcessor(connection.get(), ignoreNotice, nullptr);
  return connection;
}

int runTimeNumber(std::string_view state) {
  if (state == "23505") return errDuplicateKey;
  if (state == "42P01" || state == "3F000") return errFileNotFound;
  return errFileSystem;
}

bool succeeded(const PgResult& result) {
  ExecStatusType status = result ? pq().resultStatus(result.get()) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string sqlState(const PgResult& result) {
  const char* state = result ? pq().resultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
  return state ? state : "";
}

// Gives up the kept statement of a text, on the server too when that can be done now: not in a
// transaction that a failure has ended, where the server answers nothing but its end. Its name is
// never given again, so a name left on the server is harmless until the statements are dropped.
void forget(OpenConnection& open, const std::string& sql) {
  auto kept = open.statements.find(sql);
  if (kept == open.statements.end()) return;
  PGconn* connection = open.connection.get();
  if (pq().transactionStatus(connection) != PQTRANS_INERROR) {
    PgResult(pq().exec(connection, ("DEALLOCATE " + kept->second.name).c_str()));
  }
  open.uses.erase(kept->second.use);
  open.statements.erase(kept);
}

// The statement run by its prepared name, prepared first on its first run; a text made for one
// call is run unprepared.
PgResult runPrepared(OpenConnection& open, const std::string& sql, const std::vector<const char*>& values,
                     SqlText text) {
  PGconn* connection = open.connection.get();
  auto count = static_cast<int>(values.size());
  if (text == SqlText::madeForOneCall) {
    return PgResult(pq().execParams(connection, sql.c_str(), count, nullptr, values.data(), nullptr, nullptr, 0));
  }
  auto known = open.statements.find(sql);
  if (known != open.statements.end()) {
    open.uses.splice(open.uses.begin(), open.uses, known->second.use);
  } else {
    // A transaction that a failure ended prepares nothing: nothing is given up for it either.
    bool ended = pq().transactionStatus(connection) == PQTRANS_INERROR;
    if (open.statements.size() >= keptSqlStatementLimit && !ended) forget(open, std::string(open.uses.back()));
    std::string name = "tarvin_" + std::to_string(++open.prepared);
    PgResult prepared(pq().prepare(connection, name.c_str(), sql.c_str(), 0, nullptr));
    if (!succeeded(prepared)) return prepared;
    open.uses.push_front(sql);
    known = open.statements.emplace(sql, KeptStatement{std::move(name), open.uses.begin()}).first;
  }
  return PgResult(pq().execPrepared(connection, known->second.name.c_str(), count, values.data(), nullptr, nullptr, 0));
}

OpenConnection& openConnection(const std::string& owner) {
  auto& open = connections();
  auto found = open.find(owner);
  if (found != open.end()) {
    if (pq().status(found->second.connection.get()) == CONNECTION_OK) return found->second;
    if (found->second.transaction) {
      throw StorageError{errFileSystem, 0, "the connection was lost inside a transaction"};
    }
    open.erase(found);
  }
  OpenConnection fresh;
  fresh.connection = connect(owner);
  return open.emplace(owner, std::move(fresh)).first->second;
}

// The transaction's id on the server, empty when it has written nothing (no id was given), and
// the server process that runs it: what a lost commit is found out by.
struct RunningTransaction {
  std::string id;
  int process = 0;
};

std::string firstValue(const PgResult& result) {
  if (!succeeded(result) || pq().ntuples(result.get()) == 0 || pq().getisnull(result.get(), 0, 0)) return {};
  return pq().getvalue(result.get(), 0, 0);
}

// The status the server keeps of a transaction id ("committed", "aborted", "in progress"), asked
// on a new connection of the thread; when its process still runs it, that process is ended and
// the status asked again. Unknown when the server cannot tell before the patience runs out.
SqlCommit findOutcome(const std::string& owner, const RunningTransaction& lost) {
  auto deadline = std::chrono::steady_clock::now() + lostCommitPatience;
  auto pause = std::chrono::milliseconds(20);
  do {
    try {
      OpenConnection& open = openConnection(owner);
      PGconn* connection = open.connection.get();
      const char* id[] = {lost.id.c_str()};
      std::string status = firstValue(PgResult(
          pq().execParams(connection, "SELECT pg_xact_status($1::xid8)", 1, nullptr, id, nullptr, nullptr, 0)));
      if (status == "committed") return SqlCommit::committed;
      if (status == "aborted") return SqlCommit::rolledBack;
      if (status == "in progress") {
        std::string process = std::to_string(lost.process);
        const char* pid[] = {process.c_str()};
        // Waits up to a second for the process to end.
        PgResult(pq().execParams(connection, "SELECT pg_terminate_backend($1::int, 1000)", 1, nullptr, pid, nullptr,
                                 nullptr, 0));
      } else if (pq().status(connection) == CONNECTION_OK) {
        return SqlCommit::unknown;  // the id is too old for the server to tell
      }
    } catch (const StorageError&) {
      // Not reachable now: tried again until the patience runs out.
    }
    std::this_thread::sleep_for(pause);
  } while (std::chrono::steady_clock::now() < deadline);
  return SqlCommit::unknown;
}

}  // namespace

void transactionBegun(const std::string& owner) {
  OpenConnection& open = openConnection(owner);
  open.transaction = true;
  open.outdated = false;
}

void transactionEnded(const std::string& owner) {
  auto found = connections().find(owner);
  if (found != connections().end()) found->second.transaction = false;
}

bool keptSqlStatementOutdated() {
  auto found = connections().find(sqlOwner());
  return found != connections().end() && found->second.outdated;
}

void dropKeptSqlStatements() {
  auto found = connections().find(sqlOwner());
  if (found == connections().end()) return;
  OpenConnection& open = found->second;
  PgResult(pq().exec(open.connection.get(), "DEALLOCATE ALL"));
  open.statements.clear();
  open.uses.clear();
  open.outdated = false;
}

SqlCommit commitTransaction(const std::string& owner) {
  auto found = connections().find(owner);
  if (found == connections().end()) {
    setError(errFileNotFound);
    return SqlCommit::rolledBack;
  }
  OpenConnection& open = found->second;
  open.transaction = false;
  PGconn* connection = open.connection.get();
  // A connection lost before the COMMIT was sent ended the transaction on the server unfinished;
  // so does a failed statement, whose transaction takes nothing but its end.
  RunningTransaction running{{}, pq().backendPid(connection)};
  PGTransactionStatusType state = pq().transactionStatus(connection);
  if (state == PQTRANS_INTRANS) {
    running.id = firstValue(PgResult(pq().exec(connection, "SELECT pg_current_xact_id_if_assigned()")));
  }
  if (pq().status(connection) != CONNECTION_OK) {
    setDriverError("", std::string(clip(pq().errorMessage(connection))));
    return SqlCommit::rolledBack;
  }
  if (state != PQTRANS_INTRANS || pq().transactionStatus(connection) != PQTRANS_INTRANS) {
    PgResult(pq().exec(connection, "ROLLBACK"));
    setError(errUnableToLogTransaction);
    return SqlCommit::rolledBack;
  }
  PgResult end(pq().exec(connection, "COMMIT"));
  if (succeeded(end) && std::string_view(pq().cmdStatus(end.get())) == "COMMIT") {
    clearError();
    return SqlCommit::committed;
  }
  if (pq().status(connection) == CONNECTION_OK) {
    // The server answered: it rolled the transaction back ("ROLLBACK", or the commit's error).
    if (succeeded(end)) {
      setError(errUnableToLogTransaction);
    } else {
      setDriverError(sqlState(end), std::string(clip(pq().resultErrorMessage(end.get()))));
    }
    return SqlCommit::rolledBack;
  }
  std::string lostMessage(clip(pq().errorMessage(connection)));
  connections().erase(found);
  // A transaction that wrote nothing leaves nothing to find out: its reads stand either way.
  SqlCommit outcome = running.id.empty() ? SqlCommit::committed : findOutcome(owner, running);
  if (outcome == SqlCommit::committed) {
    clearError();
  } else if (outcome == SqlCommit::rolledBack) {
    setDriverError("", lostMessage);
  } else {
    setDriverError("08007", "transaction resolution unknown: " + lostMessage);
  }
  return outcome;
}

PGconn* sqlConnection(const std::string& owner) { return openConnection(owner).connection.get(); }

void closeSqlConnections() { connections().clear(); }

std::string parameterText(const ColumnValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return std::string(clip(*text));
  if (const auto* real = std::get_if<double>(&value)) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", *real);
    return buffer;
  }
  return std::to_string(std::get<std::int64_t>(value));
}

PgResult runSql(const std::string& owner, const std::string& sql, const std::vector<ColumnValue>& values,
                SqlText text) {
  OpenConnection& open = openConnection(owner);
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const ColumnValue& value : values) texts.push_back(parameterText(value));
  std::vector<const char*> pointers;
  pointers.reserve(texts.size());
  for (const std::string& parameter : texts) pointers.push_back(parameter.c_str());
  PgResult result = runPrepared(open, sql, pointers, text);
  if (succeeded(result)) return result;
  // A prepared statement the server can no longer run as prepared (its table changed the type of
  // a column it answers, "cached plan must not change result type") is prepared afresh and run
  // again at once, unless the failure ended a transaction the caller holds.
  if (sqlState(result) == "0A000") {
    forget(open, sql);
    if (pq().transactionStatus(open.connection.get()) == PQTRANS_IDLE) {
      result = runPrepared(open, sql, pointers, text);
      if (succeeded(result)) return result;
    } else {
      open.outdated = true;
    }
  }
  PGconn* connection = open.connection.get();
  std::string message(clip(result ? pq().resultErrorMessage(result.get()) : pq().errorMessage(connection)));
  std::string code = sqlState(result);
  int number = runTimeNumber(code);
  throw StorageError{number, 0, code.empty() ? message : code + ": " + message};
}

}  // namespace rt
