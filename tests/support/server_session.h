// A session of its own on a database of the tests' cluster, as another program on the server
// holds one: it runs statements one after another (a lock taken inside its BEGIN is held until it
// ends), finds the server process of a call that waits, and ends it, as an administrator or a
// broken network would end the call's connection.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <stdexcept>
#include <string>

#include "tests/support/patience.h"
#include "tests/support/sql_cluster.h"

namespace fixture {

class ServerSession {
 public:
  explicit ServerSession(const std::string& database) {
    std::string folder = sqlClusterFolder();
    const char* keys[] = {"host", "dbname", "user", nullptr};
    const char* values[] = {folder.c_str(), database.c_str(), "postgres", nullptr};
    connection_ = PQconnectdbParams(keys, values, 0);
    if (PQstatus(connection_) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(connection_));
    database_ = database;
  }
  ~ServerSession() { PQfinish(connection_); }
  ServerSession(const ServerSession&) = delete;
  ServerSession& operator=(const ServerSession&) = delete;

  // The first column of the first row (empty for none); throws when the statement fails.
  std::string run(const std::string& sql) {
    PGresult* result = PQexec(connection_, sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    std::string value;
    std::string failure;
    if (status == PGRES_TUPLES_OK && PQntuples(result) > 0) value = PQgetvalue(result, 0, 0);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) failure = PQresultErrorMessage(result);
    PQclear(result);
    if (!failure.empty()) throw std::runtime_error(sql + ": " + failure);
    return value;
  }

  // Sends a statement and goes on without its answer; `answered` tells once it has come.
  void send(const std::string& sql) {
    if (PQsendQuery(connection_, sql.c_str()) != 1) throw std::runtime_error(sql + ": " + PQerrorMessage(connection_));
  }
  bool answered() {
    PQconsumeInput(connection_);
    return PQisBusy(connection_) == 0;
  }
  // This session's server process.
  std::string process() const { return std::to_string(PQbackendPID(connection_)); }

  // The process of another session of the database once it waits as `condition` (a condition on
  // pg_stat_activity: "wait_event_type = 'Lock'"); empty when none does within patience.
  std::string waitingProcess(const std::string& condition) {
    std::string process;
    waitUntil([&] {
      // Inside this session's transaction the activity is a snapshot: taken afresh each time.
      run("SELECT pg_stat_clear_snapshot()");
      process = run("SELECT pid FROM pg_stat_activity WHERE datname = '" + database_ +
                    "' AND pid <> pg_backend_pid() AND " + condition + " LIMIT 1");
      return !process.empty();
    });
    return process;
  }
  // Ends that process, as the connection of a call in progress is lost.
  void endWaitingProcess(const std::string& condition) {
    std::string process = waitingProcess(condition);
    ASSERT_FALSE(process.empty()) << "no session waits as " << condition;
    run("SELECT pg_terminate_backend(" + process + ", 60000)");
  }

 private:
  PGconn* connection_ = nullptr;
  std::string database_;
};

}  // namespace fixture
