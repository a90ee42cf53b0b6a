#include "runtime/data/sql_connection.h"

#include <cstdio>
#include <map>
#include <unordered_map>

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"
#include "runtime/data/storage_error.h"

namespace rt {

namespace {

struct PgConnFree {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};
using PgConn = std::unique_ptr<PGconn, PgConnFree>;

// A connection with the statements prepared on it: each statement text is prepared once, under a
// name of its own, and run by that name from then on, so that the server parses and plans it once.
struct OpenConnection {
  PgConn connection;
  std::unordered_map<std::string, std::string> statements;  // text -> name
  std::size_t prepared = 0;                                 // names given so far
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
  PgConn connection(PQconnectdbParams(keys.data(), values.data(), 0));
  if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
    std::string message = connection ? PQerrorMessage(connection.get()) : "out of memory";
    throw StorageError{errFileNotFound, 0, std::string(clip(message))};
  }
  PQsetNoticeProcessor(connection.get(), ignoreNotice, nullptr);
  return connection;
}

int runTimeNumber(std::string_view state) {
  if (state == "23505") return errDuplicateKey;
  if (state == "42P01" || state == "3F000") return errFileNotFound;
  return errFileSystem;
}

bool succeeded(const PgResult& result) {
  ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string sqlState(const PgResult& result) {
  const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
  return state ? state : "";
}

// The statement run by its prepared name, prepared first on its first run.
PgResult runPrepared(OpenConnection& open, const std::string& sql, const std::vector<const char*>& values) {
  PGconn* connection = open.connection.get();
  auto known = open.statements.find(sql);
  if (known == open.statements.end()) {
    std::string name = "tarvin_" + std::to_string(++open.prepared);
    PgResult prepared(PQprepare(connection, name.c_str(), sql.c_str(), 0, nullptr));
    if (!succeeded(prepared)) return prepared;
    known = open.statements.emplace(sql, std::move(name)).first;
  }
  return PgResult(PQexecPrepared(connection, known->second.c_str(), static_cast<int>(values.size()), values.data(),
                                 nullptr, nullptr, 0));
}

OpenConnection& openConnection(const std::string& owner) {
  auto& open = connections();
  auto found = open.find(owner);
  if (found != open.end()) {
    if (PQstatus(found->second.connection.get()) == CONNECTION_OK) return found->second;
    open.erase(found);
  }
  return open.emplace(owner, OpenConnection{connect(owner), {}, 0}).first->second;
}

}  // namespace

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

PgResult runSql(const std::string& owner, const std::string& sql, const std::vector<ColumnValue>& values) {
  OpenConnection& open = openConnection(owner);
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const ColumnValue& value : values) texts.push_back(parameterText(value));
  std::vector<const char*> pointers;
  pointers.reserve(texts.size());
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  PgResult result = runPrepared(open, sql, pointers);
  if (succeeded(result)) return result;
  // A prepared statement the server can no longer run as prepared (its table changed the type of
  // a column it answers, "cached plan must not change result type") is prepared afresh and run
  // again at once, unless the failure ended a transaction the caller holds.
  if (sqlState(result) == "0A000") {
    open.statements.erase(sql);
    if (PQtransactionStatus(open.connection.get()) == PQTRANS_IDLE) {
      result = runPrepared(open, sql, pointers);
      if (succeeded(result)) return result;
    }
  }
  PGconn* connection = open.connection.get();
  std::string message(clip(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection)));
  std::string code = sqlState(result);
  int number = runTimeNumber(code);
  throw StorageError{number, 0, code.empty() ? message : code + ": " + message};
}

}  // namespace rt
