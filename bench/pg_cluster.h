// A throwaway PostgreSQL cluster for the benchmarks of the SQL database kind: started on a Unix
// socket in a folder of its own in the temporary folder (tests/support/pg-cluster, named by
// PG_CLUSTER_SCRIPT) and stopped, its folder removed, with the library's connections closed, when
// it goes.
#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/data/sql_server.h"

namespace bench {

class PgCluster {
 public:
  explicit PgCluster(const std::string& name)
      : folder_((std::filesystem::temp_directory_path() / ("tarvin-pg-" + name + "-" + std::to_string(getpid())))
                    .string()) {
    run("start");
  }
  ~PgCluster() {
    rt::closeSqlConnections();
    run("stop");
  }
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

  // The socket folder, the host of its connections.
  const std::string& folder() const { return folder_; }

  // A connection to `database` as the user postgres.
  PGconn* connect(const std::string& database) const { return connectTo(folder_, database); }

  // A connection to `database` of the cluster whose socket folder is `folder`, as the user
  // postgres: from another process of the benchmark.
  static PGconn* connectTo(const std::string& folder, const std::string& database) {
    const char* keys[] = {"host", "dbname", "user", nullptr};
    const char* values[] = {folder.c_str(), database.c_str(), "postgres", nullptr};
    PGconn* connection = PQconnectdbParams(keys, values, 0);
    if (PQstatus(connection) != CONNECTION_OK) std::abort();
    return connection;
  }

  // Runs `sql` on `database`; a failure ends the benchmark.
  void execute(const std::string& database, const std::string& sql) const {
    PGconn* connection = connect(database);
    PGresult* result = PQexec(connection, sql.c_str());
    bool failed = PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK;
    PQclear(result);
    PQfinish(connection);
    if (failed) std::abort();
  }

 private:
  void run(const char* command) const {
    std::string line = std::string(PG_CLUSTER_SCRIPT) + " " + command + " " + folder_;
    if (std::system(line.c_str()) != 0) std::abort();
  }

  std::string folder_;
};

}  // namespace bench
