// The SQL database kind on the tests' PostgreSQL cluster: keys, optional keys, the watch, texts
// that would break a statement written with values in it, and statements run again after their
// table changed or after they failed.
#include "runtime/data/sql_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "runtime/data/declaration.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_connection.h"
#include "runtime/data/table.h"
#include "runtime/data/transaction.h"
#include "tests/support/server_session.h"
#include "tests/support/sql_cluster.h"

namespace {

#define SQLT_FIELDS(F, G, X)        \
  F(Code, rt::String<10>)           \
  F(Name, rt::CString<31>)          \
  F(Amount, rt::DecimalField<9, 2>) \
  F(Rate, rt::Real)
RT_RECORD(SqlTestRecord, SQLT_FIELDS)

inline constexpr rt::KeyDecl SQT_KCode{"SQT:KCode", "Code", rt::keyUnique};
inline constexpr rt::KeyDecl SQT_KName{"SQT:KName", "Name", rt::keyOptional};
inline constexpr rt::TableDecl SqlTestDecl{.label = "SqlTest",
                                           .prefix = "SQT",
                                           .driver = rt::Driver::MsSql,
                                           .file = "dbo.SqlTest",
                                           .layout = &SqlTestRecordLayout,
                                           .keys = {&SQT_KCode, &SQT_KName}};
static_assert(rt::valid(SqlTestDecl));

class SqlServerTable : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::useSqlOwner(database.owner());
    table.create();
    ASSERT_EQ(rt::errorCode(), 0) << rt::fileError();
    table.open();
    ASSERT_EQ(rt::errorCode(), 0) << rt::fileError();
  }

  void add(std::string_view code, std::string_view name, double rate = 0) {
    record.clear();
    record.Code = code;
    record.Name = name;
    record.Rate = rate;
    table.add();
    ASSERT_EQ(rt::errorCode(), 0) << rt::fileError();
  }

  fixture::ScratchDatabase database;
  SqlTestRecord record;
  rt::Table table{SqlTestDecl, record};
};

TEST_F(SqlServerTable, OpenOfAMissingTableAnswersFileNotFound) {
  rt::TableDecl missing = SqlTestDecl;
  missing.file = "dbo.NoSuchTable";
  SqlTestRecord other;
  rt::Table absent{missing, other};
  absent.open();
  EXPECT_EQ(rt::errorCode(), rt::errFileNotFound);
  EXPECT_FALSE(absent.isOpen());
}

TEST_F(SqlServerTable, KeysCompareWithoutCaseAndTrailingBlanks) {
  add("abc", "First");
  record.Code = "ABC";
  table.add();
  EXPECT_EQ(rt::errorCode(), rt::errDuplicateKey);

  record.clear();
  record.Code = "aBc";  // a STRING field is blank-padded; the key finds the stored "abc"
  table.get(SQT_KCode);
  ASSERT_EQ(rt::errorCode(), 0) << rt::fileError();
  EXPECT_EQ(std::string(record.Name), "First");
  EXPECT_EQ(table.records(), 1);
}

// A logout over tables of the SQL database kind is one server transaction: a rollback leaves every
// table as it was, and another connection sees the writes to all of them only once committed.
TEST_F(SqlServerTable, ALogoutOverSeveralTablesIsOneServerTransaction) {
  rt::TableDecl otherDecl = SqlTestDecl;
  otherDecl.file = "dbo.SqlOther";
  SqlTestRecord otherRecord;
  rt::Table other{otherDecl, otherRecord};
  other.create();
  other.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::fileError();
  std::string owner = rt::sqlOwner();
  auto countedElsewhere = [&] {
    std::int64_t counts[2] = {};
    std::thread elsewhere([&] {  // another thread has a connection of its own
      rt::useSqlOwner(owner);
      SqlTestRecord mine, theirs;
      rt::Table first{SqlTestDecl, mine}, second{otherDecl, theirs};
      first.open();
      second.open();
      counts[0] = first.records();
      counts[1] = second.records();
    });
    elsewhere.join();
    return std::vector<std::int64_t>{counts[0], counts[1]};
  };
  for (bool keep : {false, true}) {
    rt::logout(1, {&table, &other});
    ASSERT_EQ(rt::errorCode(), 0) << rt::fileError();
    add("1", "first");
    otherRecord.Code = "2";
    other.add();
    ASSERT_EQ(rt::errorCode(), 0) << rt::fileError();
    EXPECT_EQ(countedElsewhere(), (std::vector<std::int64_t>{0, 0}));
    keep ? rt::commit() : rt::rollback();
    EXPECT_EQ(rt::errorCode(), 0) << rt::fileError();
    EXPECT_EQ(countedElsewhere(), (std::vector<std::int64_t>{keep ? 1 : 0, keep ? 1 : 0}));
  }
}

TEST_F(SqlServerTable, ReadingInAnOptionalKeyLeavesBlankRowsOut) {
  add("1", "beta");
  add("2", "");
  add("3", "Alpha");
  std::vector<std::string> names;
  table.set(SQT_KName);
  for (table.next(); rt::errorCode() == 0; table.next()) names.emplace_back(record.Name);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta"}));

  std::vector<std::string> codes;
  table.set(SQT_KCode);
  for (table.next(); rt::errorCode() == 0; table.next()) codes.emplace_back(rt::clip(record.Code.view()));
  EXPECT_EQ(codes, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(SqlServerTable, ReadingOnCrossesBatchesAndAWatchedReadIsFresh) {
  for (int i = 0; i < 150; ++i) add(std::to_string(1000 + i), "n" + std::to_string(i));
  table.set(SQT_KCode);
  table.next();
  ASSERT_EQ(std::string(rt::clip(record.Code.view())), "1000");

  std::string owner = rt::sqlOwner();
  std::thread other([&] {
    rt::useSqlOwner(owner);
    rt::SqlQuery("UPDATE dbo.sqltest SET name = 'changed', _v = _v + 1 WHERE code = '1001'").execute();
  });
  other.join();
  table.watch();
  table.next();  // fetched afresh: the change shows, and a put of it is not refused
  EXPECT_EQ(std::string(record.Name), "changed");
  record.Name = "mine";
  table.put();
  EXPECT_EQ(rt::errorCode(), 0);

  int count = 2;
  std::string last;
  for (table.next(); rt::errorCode() == 0; table.next()) {
    EXPECT_GT(std::string(rt::clip(record.Code.view())), last);
    last = rt::clip(record.Code.view());
    ++count;
  }
  EXPECT_EQ(count, 150);
  EXPECT_EQ(last, "1149");
}

TEST_F(SqlServerTable, PutOfAWatchedRecordChangedByAnotherConnectionAnswers89) {
  add("7", "Before", 1.5);
  record.Code = "7";
  table.watch();
  table.get(SQT_KCode);
  ASSERT_EQ(rt::errorCode(), 0);

  std::string owner = rt::sqlOwner();
  std::thread other([&] {  // another thread has a connection of its own
    rt::useSqlOwner(owner);
    SqlTestRecord theirs;
    rt::Table same{SqlTestDecl, theirs};
    same.open();
    theirs.Code = "7";
    same.get(SQT_KCode);
    theirs.Name = "Theirs";
    same.put();
    EXPECT_EQ(rt::errorCode(), 0) << rt::fileError();
  });
  other.join();

  record.Name = "Mine";
  table.put();
  EXPECT_EQ(rt::errorCode(), rt::errRecordChanged);
  table.get(SQT_KCode);
  EXPECT_EQ(std::string(record.Name), "Theirs");
  // Read afresh, the record may be changed again.
  record.Name = "Mine";
  table.put();
  EXPECT_EQ(rt::errorCode(), 0);
}

// The last record deleted at another station and one added in its place under the same code:
// the id it had is never given again, so a put or delete of the first station reaches nothing.
TEST_F(SqlServerTable, ARecordDeletedElsewhereIsNotTheOneAddedInItsPlace) {
  add("1", "One");
  add("2", "Two");
  record.Code = "2";
  table.get(SQT_KCode);
  ASSERT_EQ(rt::errorCode(), 0) << rt::fileError();

  SqlTestRecord theirs;
  rt::Table second{SqlTestDecl, theirs};
  second.open();
  theirs.Code = "2";
  second.get(SQT_KCode);
  second.erase();
  theirs.Name = "Theirs";
  second.add();
  ASSERT_EQ(rt::errorCode(), 0) << rt::fileError();

  record.Name = "Mine";
  table.put();
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  table.erase();
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  std::vector<std::string> rows;
  for (table.set(SQT_KCode), table.next(); rt::errorCode() == 0; table.next()) {
    rows.push_back(std::string(rt::clip(record.Code.view())) + ":" + std::string(record.Name));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"1:One", "2:Theirs"}));
}

TEST_F(SqlServerTable, ValuesAreStoredVerbatimAndReadBack) {
  std::string hostile = "it's \"x\"; DROP TABLE dbo.SqlTest; --";
  add("q", hostile.substr(0, 30), 2.25);
  record.Amount = rt::Decimal::fromText("-12.34");
  table.put();
  ASSERT_EQ(rt::errorCode(), 0) << rt::fileError();

  record.clear();
  record.Code = "Q";
  table.get(SQT_KCode);
  ASSERT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(std::string(record.Name), hostile.substr(0, 30));
  EXPECT_EQ(rt::Decimal(record.Amount).toText(), "-12.34");
  EXPECT_EQ(double(record.Rate), 2.25);

  rt::SqlQuery query("SELECT name FROM dbo.sqltest WHERE code = $1");
  query.add(std::string("Q      "));  // trailing blanks of a bound text do not count
  EXPECT_EQ(query.scalar(), hostile.substr(0, 30));
  table.erase();
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(table.records(), 0);
}

// The server writes a double below 1e-4 or from 1e15 on with an exponent, and its infinities and
// NaN by name: a REAL read from it, through a table or a query, is the number written.
TEST_F(SqlServerTable, RealsTheServerWritesWithAnExponentReadBackAsStored) {
  struct Case {
    double rate;
    std::string serverText;
  };
  double infinity = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{1e15, "1e+15"}, Case{999999999999999, "999999999999999"}, Case{5e-05, "5e-05"},
                        Case{-1.25e-7, "-1.25e-07"}, Case{infinity, "Infinity"}, Case{-infinity, "-Infinity"}}) {
    SCOPED_TRACE(c.serverText);
    add("r", "Real", c.rate);
    rt::SqlQuery text("SELECT rate::text FROM dbo.sqltest");
    EXPECT_EQ(text.scalar(), c.serverText);
    record.clear();
    record.Code = "r";
    table.get(SQT_KCode);
    EXPECT_EQ(double(record.Rate), c.rate);
    EXPECT_EQ(rt::sqlReal(c.serverText), c.rate);
    rt::SqlQuery read("SELECT code, name, amount, rate FROM dbo.sqltest");
    record.Rate = 0;
    ASSERT_TRUE(read.read(table));
    EXPECT_EQ(double(record.Rate), c.rate);
    table.erase();
  }
  EXPECT_TRUE(std::isnan(rt::sqlReal("NaN")));
  EXPECT_EQ(rt::sqlReal(""), 0);
  EXPECT_EQ(rt::sqlReal("12.5"), 12.5);
}

// Each statement is prepared once per connection: one that ran before its table changed the type
// of a column it answers runs on, and one that failed (a duplicate key) runs again.
TEST_F(SqlServerTable, PreparedStatementsRunOnAfterTheirTableChangedOrTheyFailed) {
  add("a", "Ann", 1.5);
  rt::SqlQuery rates("SELECT code, name, amount, rate FROM dbo.sqltest ORDER BY code");
  ASSERT_TRUE(rates.read(table));
  EXPECT_EQ(double(record.Rate), 1.5);
  ASSERT_TRUE(rt::SqlQuery("ALTER TABLE dbo.sqltest ALTER COLUMN rate TYPE numeric").execute()) << rt::fileError();
  rates.reset();
  ASSERT_TRUE(rates.read(table)) << rt::fileError();
  EXPECT_EQ(double(record.Rate), 1.5);

  // Inside a transaction the failure is the caller's to see; the next run, outside it, works.
  ASSERT_TRUE(rt::SqlQuery("ALTER TABLE dbo.sqltest ALTER COLUMN rate TYPE double precision").execute());
  {
    rt::SqlTransaction transaction;
    ASSERT_TRUE(transaction.active());
    rates.reset();
    EXPECT_FALSE(rates.read(table));
    EXPECT_NE(rt::errorCode(), 0);
    EXPECT_EQ(transaction.commit(), rt::SqlCommit::rolledBack);
  }
  EXPECT_TRUE(rt::keptSqlStatementOutdated());  // the caller may run its transaction again
  rt::dropKeptSqlStatements();
  EXPECT_FALSE(rt::keptSqlStatementOutdated());
  rates.reset();
  ASSERT_TRUE(rates.read(table)) << rt::fileError();
  EXPECT_EQ(double(record.Rate), 1.5);

  rt::SqlQuery insert("INSERT INTO dbo.sqltest (code, name) VALUES ($1, $2)");
  insert.add(std::string("b")).add(std::string("Bob"));
  EXPECT_TRUE(insert.execute());
  EXPECT_FALSE(insert.execute());
  EXPECT_EQ(rt::errorCode(), 40);
  insert.reset();
  insert.add(std::string("c")).add(std::string("Cy"));
  EXPECT_TRUE(insert.execute()) << rt::fileError();
  EXPECT_EQ(table.records(), 3);
}

std::string keptOnTheServer() { return rt::SqlQuery("SELECT count(*) FROM pg_prepared_statements").scalar(); }

TEST_F(SqlServerTable, KeptStatementsStayWithinTheLimitAndOneCallTextsAreNotKept) {
  rt::dropKeptSqlStatements();
  for (int n = 0; n < 20; ++n) {
    rt::SqlQuery once("SELECT " + std::to_string(n) + " AS salted", rt::SqlText::madeForOneCall);
    EXPECT_EQ(once.scalar(), std::to_string(n));
  }
  EXPECT_EQ(keptOnTheServer(), "1");  // the count's own statement
  constexpr int texts = static_cast<int>(rt::keptSqlStatementLimit) + 50;
  for (int n = 0; n < texts; ++n) {
    rt::SqlQuery kept("SELECT " + std::to_string(n) + " AS kept");
    ASSERT_EQ(kept.scalar(), std::to_string(n)) << rt::fileError();
  }
  EXPECT_EQ(keptOnTheServer(), std::to_string(rt::keptSqlStatementLimit));
  // A statement given up runs again (prepared afresh), inside a transaction too.
  rt::SqlTransaction transaction;
  EXPECT_EQ(rt::SqlQuery("SELECT 0 AS kept").scalar(), "0") << rt::fileError();
  EXPECT_EQ(transaction.commit(), rt::SqlCommit::committed);
  EXPECT_EQ(keptOnTheServer(), std::to_string(rt::keptSqlStatementLimit));
}

// Ends every other connection to the database.
void endOtherConnections(const fixture::ScratchDatabase& database) {
  fixture::runOnCluster("DO $$BEGIN PERFORM pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                        database.name() + "' AND pid <> pg_backend_pid(); END$$");
}

TEST_F(SqlServerTable, AConnectionLostInATransactionFailsItToItsEnd) {
  {
    rt::SqlTransaction transaction;
    ASSERT_TRUE(transaction.active());
    add("a", "Ann");
    endOtherConnections(database);
    EXPECT_FALSE(rt::SqlQuery("SELECT 1").execute());
    // No statement of the transaction runs on a new connection, where it would stand alone.
    rt::SqlQuery insert("INSERT INTO dbo.sqltest (code, name) VALUES ('b', 'Bob')");
    EXPECT_FALSE(insert.execute());
    EXPECT_EQ(transaction.commit(), rt::SqlCommit::rolledBack);
  }
  // After its end the next statement connects afresh; nothing of the transaction was stored.
  EXPECT_EQ(rt::SqlQuery("SELECT count(*) FROM dbo.sqltest").scalar(), "0") << rt::fileError();
}

// A commit whose connection is cut on this side while the server still runs it (a check of its
// own, deferred to the commit, waits for another session's lock): the server process lives on, so
// the commit ends it and finds the transaction rolled back.
TEST_F(SqlServerTable, ACommitCutOffWhileTheServerRunsItEndsItsProcessAndFindsItsOutcome) {
  fixture::ServerSession other(database.name());
  other.run(
      "CREATE FUNCTION dbo.wait_for_check() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
      "PERFORM pg_advisory_xact_lock(77); RETURN NULL; END$$");
  other.run(
      "CREATE CONSTRAINT TRIGGER checked AFTER INSERT ON dbo.sqltest DEFERRABLE INITIALLY DEFERRED "
      "FOR EACH ROW EXECUTE FUNCTION dbo.wait_for_check()");
  other.run("SELECT pg_advisory_lock(77)");
  std::atomic<int> socket{-1};
  rt::SqlCommit outcome = rt::SqlCommit::committed;
  std::string owner = database.owner();
  std::thread host([&] {
    rt::useSqlOwner(owner);
    rt::SqlTransaction transaction;
    ASSERT_TRUE(rt::SqlQuery("INSERT INTO dbo.sqltest (code, name) VALUES ('a', 'Ann')").execute());
    socket = PQsocket(rt::sqlConnection(owner));
    outcome = transaction.commit();
    rt::closeSqlConnections();
  });
  ASSERT_FALSE(other.waitingProcess("wait_event = 'advisory' AND query = 'COMMIT'").empty());
  shutdown(socket, SHUT_RDWR);
  host.join();
  other.run("SELECT pg_advisory_unlock(77)");
  EXPECT_EQ(outcome, rt::SqlCommit::rolledBack);
  EXPECT_EQ(other.run("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'advisory'"), "0");
  EXPECT_EQ(other.run("SELECT count(*) FROM dbo.sqltest"), "0");
}

}  // namespace
