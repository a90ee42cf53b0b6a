// Internal to runtime/data: the thread's libpq connections of the SQL database kind and the
// running of bound statements on them, for sql_server.cpp and the MSSQL table storage.
//
// Failures throw StorageError with the run-time's number: 2 for a database that cannot be reached,
// 40 for a duplicate of a unique key, 2 for a table that does not exist, else 90 with the
// SQLSTATE as the driver's code.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/data/column_value.h"
#include "runtime/data/pq_library.h"
#include "runtime/data/sql_server.h"

namespace rt {

struct PgResultFree {
  void operator()(PGresult* result) const { pq().clear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultFree>;

// The thread's connection for the owner string, opened on first use.
PGconn* sqlConnection(const std::string& owner);
// Runs `sql` on the thread's connection for the owner, with the values bound as $1, $2 ... (texts
// without trailing blanks). A reused text is kept prepared on the connection and run by name (see
// SqlText); a text made for one call is run unprepared.
PgResult runSql(const std::string& owner, const std::string& sql, const std::vector<ColumnValue>& values,
                SqlText text = SqlText::reused);
// The thread's transaction on the owner's connection begins (which also forgets what the last
// transaction found outdated) or ends. While it is open a lost connection is not replaced: every
// statement fails until the transaction ends, so that none runs outside it on a new connection.
void transactionBegun(const std::string& owner);
void transactionEnded(const std::string& owner);
// Commits the thread's transaction on the owner's connection and ends it; on a lost connection it
// finds the outcome out as SqlCommit says. Leaves the thread's error state as SqlTransaction::commit.
SqlCommit commitTransaction(const std::string& owner);
// The value as libpq takes it: decimal text of numbers, texts without trailing blanks.
std::string parameterText(const ColumnValue& value);

}  // namespace rt
