// The SQL database kind (driver MSSQL): PostgreSQL databases reached through libpq.
//
// An owner string names a database as "server,database,user,password": the server is a host
// name or the folder of a Unix socket, optionally followed by ":port"; an owner without server or
// database reaches no database (2), never libpq's defaults. Each part goes to libpq as
// a keyword of its own, so no part of an owner string can change another (a database name holding
// "dbname=x" is a database of that name).
//
// Each thread holds one connection per owner, opened on first use and kept until the thread ends;
// no connection is ever shared between threads. The thread's owner (useSqlOwner) is the one its
// MSSQL tables and queries use: a caller that serves several data sets sets it on every call, and
// another thread's owner never changes this thread's.
//
// Statements are written for PostgreSQL with parameters $1, $2 ...; every value is bound, none is
// written into the statement text. Each statement text is prepared once per connection and run by
// its name from then on. Texts are bound without their trailing blanks, as the tables
// store them, so that a comparison with a stored text ignores trailing blanks.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/column_value.h"
#include "runtime/data/table.h"

namespace rt {

struct SqlOwner {
  std::string server;
  std::string database;
  std::string user;
  std::string password;

  // Parts separated by the first three commas; the password keeps any comma after them.
  static SqlOwner parse(std::string_view owner);
  std::string text() const;
};

// The owner this thread's MSSQL tables and queries use from now on.
void useSqlOwner(std::string owner);
const std::string& sqlOwner();
// Ends this thread's connections; the next use opens them afresh.
void closeSqlConnections();

// An identifier ("name" with inner quotes doubled) and a string literal ('text' with inner quotes
// doubled) for the few statements that cannot bind a value: role names, database names and
// passwords of role statements. A NUL byte, which neither can hold, is dropped.
std::string sqlIdentifier(std::string_view name);
std::string sqlLiteral(std::string_view text);

// The verifier the server keeps for `password` of role `role` (SCRAM-SHA-256), computed by libpq
// on the client and quoted as a string literal, for a role statement that must not carry the
// password itself: a server that logs its statements shows only the verifier. Empty when it
// cannot be computed (the thread's owner reaches no database).
std::string sqlPasswordVerifierLiteral(std::string_view role, std::string_view password);

// One statement on the thread's connection for its owner. Failures leave the thread's error
// state (errors.h): 90 with the server's SQLSTATE and message, 40 for a duplicate of a unique
// key, 2 when the owner's database cannot be reached; success leaves 0.
class SqlQuery {
 public:
  explicit SqlQuery(std::string sql);
  ~SqlQuery();
  SqlQuery(const SqlQuery&) = delete;
  SqlQuery& operator=(const SqlQuery&) = delete;

  // The next parameter ($1 first).
  SqlQuery& add(ColumnValue value);
  // Forgets the parameters and any rows of the last run.
  void reset();
  // Runs the statement with its parameters; false when it failed.
  bool execute();
  // The next row of the last run into the table's record buffer, column by column in the order
  // of the table's fields (runs the statement first when it has not run); false after the last.
  // A text longer than its field is cut to the field's width, on a whole character.
  bool read(Table& table);
  // The first column of the first row as text; empty when there is none or the run failed.
  std::string scalar();

 private:
  struct Result;
  std::string sql_;
  std::vector<ColumnValue> parameters_;
  std::unique_ptr<Result> result_;
  int row_ = 0;
};

// One transaction on the thread's connection for its owner ("BEGIN" ... "COMMIT"): every statement
// and MSSQL table of the thread between begin and commit belongs to it. A transaction not
// committed is rolled back when the object ends; a failed statement inside it makes the commit
// fail and roll back.
class SqlTransaction {
 public:
  SqlTransaction();
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;

  // False when BEGIN failed.
  bool active() const { return active_; }
  // False when it failed (the transaction is then rolled back).
  bool commit();
  void rollback();

 private:
  bool active_ = false;
};

}  // namespace rt
