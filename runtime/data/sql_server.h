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
// written into the statement text. A statement text the thread runs again and again is prepared
// once per connection and run by its name from then on; each connection keeps at most
// keptSqlStatementLimit of them, the one used least recently given up first, so the server's
// prepared statements of a connection stay within that limit. Texts are bound without their
// trailing blanks, as the tables store them, so that a comparison with a stored text ignores
// trailing blanks.
//
// A kept statement whose table has since changed the type of a column it answers cannot run as
// prepared. Outside a transaction it is prepared afresh and run again at once. Inside a
// transaction the failure ends the transaction (the statements before it cannot be replayed
// here): keptSqlStatementOutdated() then tells the caller, which may drop the kept statements and
// run its whole transaction again.
#pragma once

#include <chrono>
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

// How a statement text is run. A `reused` text is kept prepared on the connection. A text
// `madeForOneCall` (one that holds a value of its own, such as a salted password verifier, so
// that no later call runs the same text) is run unprepared and nothing of it is kept.
enum class SqlText { reused, madeForOneCall };

// The most statements kept prepared on one connection.
inline constexpr std::size_t keptSqlStatementLimit = 256;

// True when the thread's latest transaction on its owner's connection failed because a statement
// kept prepared for it had been outdated by a change of its table (a column's type).
bool keptSqlStatementOutdated();
// Gives up every statement kept prepared on the thread's connection for its owner, on the server
// as well; the next run of each text prepares it afresh. Call it outside a transaction.
void dropKeptSqlStatements();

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

// A number as the server writes it in its answers: plain digits, or a float's shortest exact text
// with an exponent ("1e+15", "5e-05"), as the server prints a double below 1e-4 or from 1e15 on.
// "Infinity" and "-Infinity" read as the REAL's infinities and "NaN" as its NaN, which the value
// stays (no range check takes it for a number). An empty text (NULL), a numeric beyond a double's
// range and anything the server does not write read as 0. The host's numbers are read strictly instead (rt::readReal).
double sqlReal(std::string_view text);

// One statement on the thread's connection for its owner. Failures leave the thread's error
// state (errors.h): 90 with the server's SQLSTATE and message, 40 for a duplicate of a unique
// key, 2 when the owner's database cannot be reached; success leaves 0.
class SqlQuery {
 public:
  explicit SqlQuery(std::string sql, SqlText text = SqlText::reused);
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
  // read() in two steps, for a caller that takes the row's values in place: next() moves to the
  // next row (false after the last), text() gives a column of it as the server answered it, which
  // holds no zero byte (empty for NULL and for a column the statement does not answer), valid until the next run,
  // reset or end of the query; store() puts the row into the record buffer as read() does.
  bool next();
  std::string_view text(int column) const;
  void store(Table& table) const;
  // The first column of the first row as text; empty when there is none or the run failed.
  std::string scalar();
  // True when the last run failed (the thread's error state tells why), as opposed to a run that
  // answered no row or an empty value.
  bool failed() const { return failed_; }

 private:
  struct Result;
  std::string sql_;
  SqlText text_;
  bool failed_ = false;
  std::vector<ColumnValue> parameters_;
  std::unique_ptr<Result> result_;
  int row_ = -1;  // the row next() moved to
};

// How a transaction's commit ended. The server answers a COMMIT it ran with "COMMIT", or tells that
// it rolled the transaction back (a statement of it failed, or the commit itself did): then the
// outcome is known. A connection lost before the answer arrived leaves it open: the transaction
// may have committed. The commit then finds it out on a new connection, from the transaction's id
// and the server process that ran it (noted before the COMMIT was sent): the server's status of
// that id tells committed or rolled back; while the old process still runs the transaction, that
// process is ended (it is the same role's) and the status asked again. What is not found out
// within lostCommitPatience (the server cannot be reached, the status is not known any more) is
// `unknown`: the caller must not tell its host that nothing was stored.
enum class SqlCommit { committed, rolledBack, unknown };

inline constexpr auto lostCommitPatience = std::chrono::seconds(5);

// One transaction on the thread's connection for its owner ("BEGIN" ... "COMMIT"): every statement
// and MSSQL table of the thread between begin and commit belongs to it. A transaction not
// committed is rolled back when the object ends; a failed statement inside it makes the commit
// roll back. A connection lost inside it is replaced only after it ended: no statement of it runs
// on another connection, and a connection lost before the COMMIT was sent rolls it back.
class SqlTransaction {
 public:
  SqlTransaction();
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;

  // False when BEGIN failed.
  bool active() const { return active_; }
  // The outcome (see SqlCommit). Committed leaves the thread's error state clear; rolled back
  // leaves the failure; unknown leaves 90 with the driver code "08007" (transaction resolution
  // unknown). A transaction that is not active answers rolledBack.
  SqlCommit commit();
  void rollback();

 private:
  bool active_ = false;
};

}  // namespace rt
