// A scratch database in the tests' throwaway PostgreSQL cluster (the CTest fixture "postgres",
// tests/support/pg-cluster): made fresh for one test, its owner string ready for the run-time's
// SQL database kind, dropped with every connection to it when the test ends.
#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "runtime/data/sql_server.h"

namespace fixture {

// The folder of the cluster's socket: the build's, or TARVIN_PG_CLUSTER from the environment.
inline std::string sqlClusterFolder() {
  const char* folder = std::getenv("TARVIN_PG_CLUSTER");
  return folder != nullptr ? folder : TARVIN_PG_CLUSTER;
}

// Runs a statement on the cluster's maintenance database; throws when it fails.
inline void runOnCluster(const std::string& sql) {
  std::string folder = sqlClusterFolder();
  const char* keys[] = {"host", "dbname", "user", nullptr};
  const char* values[] = {folder.c_str(), "postgres", "postgres", nullptr};
  PGconn* connection = PQconnectdbParams(keys, values, 0);
  std::string failure;
  if (PQstatus(connection) != CONNECTION_OK) {
    failure = PQerrorMessage(connection);
  } else {
    PGresult* result = PQexec(connection, sql.c_str());
    if (PQresultStatus(result) != PGRES_COMMAND_OK) failure = PQresultErrorMessage(result);
    PQclear(result);
  }
  PQfinish(connection);
  if (!failure.empty()) throw std::runtime_error("test cluster in " + folder + ": " + failure);
}

class ScratchDatabase {
 public:
  ScratchDatabase() {
    static std::atomic<int> count{0};
    name_ = "scratch_" + std::to_string(getpid()) + "_" + std::to_string(++count);
    runOnCluster("CREATE DATABASE " + name_);
  }
  ~ScratchDatabase() {
    rt::closeSqlConnections();
    try {
      runOnCluster("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
      // The cluster's own end removes it.
    }
  }
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  const std::string& name() const { return name_; }
  // "server,database,user,password" for the run-time.
  std::string owner(const std::string& user = "postgres", const std::string& password = "") const {
    return rt::SqlOwner{sqlClusterFolder(), name_, user, password}.text();
  }

 private:
  std::string name_;
};

}  // namespace fixture
