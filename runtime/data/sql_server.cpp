/*
 * Runs statements with bound values on the calling thread's PostgreSQL connection and hands the
 * answered rows to tables. The thread-local owner string is the shared state: queries and
 * transactions look it up at each run, commit and rollback, so useSqlOwner comes first. A query
 * collects parameters and runs through runSql, whose StorageError it turns into the thread's error
 * state and a false result. Rows stay in libpq's result and are taken one at a time, by next() and
 * then text() or store(). A transaction sends BEGIN and ROLLBACK as ordinary queries but leaves
 * COMMIT to commitTransaction.
 */
#include "runtime/data/sql_server.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "runtime/data/errors.h"
#include "runtime/data/row_codec.h"
#include "runtime/data/sql_connection.h"

namespace rt {

SqlOwner SqlOwner::parse(std::string_view owner) {
  SqlOwner parts;
  std::string* fields[] = {&parts.server, &parts.database, &parts.user};
  for (std::string* field : fields) {
    // "h,d,u,p,q" gives h, d and u, and the rest, "p,q", is the password. Once no comma is left,
    // substr takes the whole remaining text and the later parts stay empty.
    std::size_t comma = owner.find(',');
    *field = std::string(owner.substr(0, comma));
    owner = comma == std::string_view::npos ? std::string_view{} : owner.substr(comma + 1);
  }
  parts.password = std::string(owner);
  return parts;
}

// Writes all three commas even for empty parts, so "h,d" parsed and written again is "h,d,,",
// which counts as another owner among the thread's connections.
std::string SqlOwner::text() const { return server + "," + database + "," + user + "," + password; }

namespace {

std::string& threadOwner() {
  thread_local std::string owner;
  return owner;
}

}  // namespace

void useSqlOwner(std::string owner) { threadOwner() = std::move(owner); }

const std::string& sqlOwner() { return threadOwner(); }

namespace {

std::string quoted(std::string_view text, char quote) {
  std::string result(1, quote);
  for (char c : text) {
    if (c == '\0') continue;
    result += c;
    if (c == quote) result += quote;
  }
  return result + quote;
}

}  // namespace

std::string sqlIdentifier(std::string_view name) { return quoted(name, '"'); }

// Connections keep standard_conforming_strings on (the server's default), so a backslash is an
// ordinary character of a literal.
std::string sqlLiteral(std::string_view text) { return quoted(text, '\''); }

std::string sqlPasswordVerifierLiteral(std::string_view role, std::string_view password) {
  PGconn* connection = nullptr;
  try {
    connection = sqlConnection(sqlOwner());
  } catch (const StorageError& failure) {
    setError(failure.code);
    return {};
  }
  char* verifier =
      pq().encryptPasswordConn(connection, std::string(password).c_str(), std::string(role).c_str(), "scram-sha-256");
  if (verifier == nullptr) return {};
  // escapeLiteral adds the surrounding quotes itself. Both texts are libpq's memory, so they go
  // back through freemem, the literal only after it is copied.
  char* literal = pq().escapeLiteral(connection, verifier, std::strlen(verifier));
  pq().freemem(verifier);
  if (literal == nullptr) return {};
  std::string quotedVerifier(literal);
  pq().freemem(literal);
  return quotedVerifier;
}

double sqlReal(std::string_view text) {
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  // from_chars takes a minus sign but no plus. The check of `end` below refuses a text read only
  // in part: "12x" gives 0, not 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failure == std::errc{} && end == text.data() + text.size() ? value : 0;
}

struct SqlQuery::Result {
  PgResult rows;
  // Computed from `rows`, so it must stay declared after it.
  int columns = pq().nfields(rows.get());
};

SqlQuery::SqlQuery(std::string sql, SqlText text) : sql_(std::move(sql)), text_(text) {}

// Defined here, where Result is complete, because unique_ptr cannot delete an incomplete type.
SqlQuery::~SqlQuery() = default;

SqlQuery& SqlQuery::add(ColumnValue value) {
  parameters_.push_back(std::move(value));
  return *this;
}

void SqlQuery::reset() {
  parameters_.clear();
  result_.reset();
  row_ = -1;
  failed_ = false;
}

// The parameters survive a run, so calling it again repeats the statement with the same values;
// reset() must come before a new set is added.
bool SqlQuery::execute() {
  result_.reset();
  row_ = -1;
  failed_ = true;
  try {
    result_ = std::make_unique<Result>(Result{runSql(sqlOwner(), sql_, parameters_, text_)});
    failed_ = false;
    clearError();
    return true;
  } catch (const StorageError& failure) {
    if (failure.code == errFileSystem) {
      setDriverError(std::to_string(failure.driverCode), failure.driverMessage);
    } else {
      setError(failure.code);
    }
    return false;
  }
}

bool SqlQuery::read(Table& table) {
  if (!next()) return false;
  store(table);
  return true;
}

bool SqlQuery::next() {
  if (!result_ && !execute()) return false;
  // With two rows row_ goes from -1 to 0 and 1; the next call finds 2 >= 2 and leaves row_ on the
  // last row.
  if (row_ + 1 >= pq().ntuples(result_->rows.get())) return false;
  ++row_;
  return true;
}

std::string_view SqlQuery::text(int column) const {
  // Needs a row that next() has moved to: without a result the pointer is null.
  if (column >= result_->columns) return {};
  PGresult* rows = result_->rows.get();
  return {pq().getvalue(rows, row_, column), static_cast<std::size_t>(pq().getlength(rows, row_, column))};
}

void SqlQuery::store(Table& table) const {
  const auto& columns = table.schema().columns();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // A NULL has length 0, as an empty value has: both leave the column's empty value.
    std::string_view value = text(static_cast<int>(c));
    if (value.empty()) {
      clearColumn(columns[c], table.record());
    } else {
      storeColumnText(columns[c], table.record(), value);
    }
  }
}

std::string SqlQuery::scalar() {
  if (!execute()) return {};
  PGresult* rows = result_->rows.get();
  if (pq().ntuples(rows) == 0 || pq().nfields(rows) == 0 || pq().getisnull(rows, 0, 0)) return {};
  return pq().getvalue(rows, 0, 0);
}

SqlTransaction::SqlTransaction() {
  active_ = SqlQuery("BEGIN").execute();
  if (active_) transactionBegun(sqlOwner());
}

SqlTransaction::~SqlTransaction() {
  if (active_) rollback();
}

SqlCommit SqlTransaction::commit() {
  if (!active_) return SqlCommit::rolledBack;
  // Cleared first, so that the destructor sends no ROLLBACK after a commit, whatever its outcome.
  active_ = false;
  return commitTransaction(sqlOwner());
}

void SqlTransaction::rollback() {
  if (!active_) return;
  active_ = false;
  // Sent while the connection is still marked as in a transaction, so a lost one makes it fail
  // instead of being replaced.
  SqlQuery("ROLLBACK").execute();
  transactionEnded(sqlOwner());
}

}  // namespace rt
