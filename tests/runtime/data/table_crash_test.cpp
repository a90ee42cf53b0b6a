// Crash consistency: a child process adds, changes and deletes records in transactions and is
// killed at a random moment, round after round. After each kill the table opens, SQLite's
// integrity check passes, and the table holds exactly the state after the last transaction the
// child saw committed (or after the next one, when the kill came between its commit and the
// child's report).
//
// Every transaction is derived from its serial number and the records before it, so this test
// replays the child's transactions to know each state. A marker record holds the serial of the
// last committed transaction. TARVIN_CRASH_ROUNDS and TARVIN_CRASH_SECONDS set the number of
// kills and a time bound (by default 12 kills within 60 seconds); raise them for a long run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/data/transaction.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/integrity_check.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;

constexpr int markerId = 1000000;
constexpr int idRange = 400;

using Records = std::map<int, std::string>;  // SysID -> FileType

struct Change {
  enum Kind { write, erase } kind;
  int id;
  std::string text;
};

// The changes of transaction `serial` over `records`; applies them to `records`.
std::vector<Change> transactionChanges(int serial, Records& records) {
  std::mt19937 random(static_cast<unsigned>(serial) * 2654435761u);
  std::vector<Change> changes;
  int count = 1 + static_cast<int>(random() % 40);
  for (int i = 0; i < count; ++i) {
    int id = 1 + static_cast<int>(random() % idRange);
    if (random() % 4 == 0) {
      if (records.erase(id) > 0) changes.push_back({Change::erase, id, {}});
    } else {
      std::string text = "t" + std::to_string(serial) + "." + std::to_string(i) + std::string(random() % 80, 'x');
      records[id] = text;
      changes.push_back({Change::write, id, text});
    }
  }
  return changes;
}

int environmentNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

std::string clipped(std::string_view text) { return std::string(text.substr(0, text.find_last_not_of(' ') + 1)); }

// Every record of the table and the marker's serial.
Records readAll(rt::Table& table, KErftRecord& record, int& serial) {
  Records records;
  serial = -1;
  for (table.set(), table.next(); rt::errorCode() == 0; table.next()) {
    if (record.SysID == markerId) {
      serial = std::stoi(clipped(record.FileType.view()));
    } else {
      records[record.SysID] = clipped(record.FileType.view());
    }
  }
  return records;
}

// The child: runs transactions from the table's state on, reporting each committed serial on `report`.
int runTransactions(int report, const std::function<void()>& ready) {
  KErftRecord record;
  rt::Table table(KErftDecl, record);
  table.open();
  int serial = 0;
  Records records = readAll(table, record, serial);
  ready();
  for (++serial;; ++serial) {
    std::vector<Change> changes = transactionChanges(serial, records);
    rt::logout(5, {&table});
    if (rt::errorCode() != 0) return 10;
    changes.push_back({Change::write, markerId, std::to_string(serial)});
    for (const Change& change : changes) {
      record.SysID = change.id;
      table.get(RFT_K__);
      bool found = rt::errorCode() == 0;
      if (change.kind == Change::erase) {
        table.erase();
      } else {
        record.SysID = change.id;
        record.Type = "C";
        record.FileType = change.text;
        found ? table.put() : table.add();
      }
      if (rt::errorCode() != 0) return 11;
    }
    rt::commit();
    if (rt::errorCode() != 0) return 12;
    if (write(report, &serial, sizeof serial) != sizeof serial) return 13;
  }
}

TEST(CrashConsistency, EveryKillLeavesTheLastCommittedState) {
  ScratchFolder folder;
  KErftRecord record;
  rt::Table table(KErftDecl, record);
  table.create();
  table.open();
  record.SysID = markerId;
  record.FileType = "0";
  table.add();
  table.close();

  const int rounds = environmentNumber("TARVIN_CRASH_ROUNDS", 12);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(environmentNumber("TARVIN_CRASH_SECONDS", 60));
  std::mt19937 random(20261212);
  Records expected;
  int committed = 0;
  for (int round = 0; round < rounds && std::chrono::steady_clock::now() < deadline; ++round) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    {
      ChildProcess child([&](const std::function<void()>& ready) {
        close(report[0]);
        return runTransactions(report[1], ready);
      });
      close(report[1]);
      child.waitReady();
      child.release();
      std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 200));
      child.kill();
    }
    int reported = committed;
    for (int serial = 0; read(report[0], &serial, sizeof serial) == sizeof serial;) reported = serial;
    close(report[0]);

    table.open();
    ASSERT_EQ(rt::errorCode(), 0) << "round " << round << ": " << rt::error();
    int stored = 0;
    Records found = readAll(table, record, stored);
    table.close();
    ASSERT_EQ(fixture::integrityCheck("KERFT.BTV"), "ok") << "round " << round;
    ASSERT_TRUE(stored == reported || stored == reported + 1)
        << "round " << round << ": the table holds transaction " << stored << ", the child saw " << reported
        << " committed";
    for (int serial = committed + 1; serial <= stored; ++serial) transactionChanges(serial, expected);
    committed = stored;
    ASSERT_EQ(found, expected) << "round " << round << " after transaction " << stored;
  }
  EXPECT_GT(committed, 0) << "no transaction was ever committed";
}

}  // namespace
