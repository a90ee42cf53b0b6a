// One commit for a transaction over several tables. A station (commit_child.cpp, with the preloaded
// file_write_shim of tests/support in front of it) commits over two and three tables, plain and
// encrypted, and is killed before each numbered file write of its transaction, then has its disk
// filled at each of them, then is killed at random moments of a run of transactions. After each,
// every table opens (playing back whatever the station left) and holds the same generation as every
// other: the one before the transaction or the one after it, the one before whenever the commit
// answered a failure, the one after whenever it answered success.
//
// TARVIN_CRASH_ROUNDS sets the random kills of each set of tables (6 by default).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "tests/runtime/data/commit_tables.h"
#include "tests/support/integrity_check.h"
#include "tests/support/scratch_folder.h"

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

int environmentNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

// Starts `commit_child <tables> <mode>` under the shim's settings; its standard output to `output`.
pid_t startChild(const std::string& tables, const char* mode, const Settings& settings, int output = -1) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("LD_PRELOAD", FILE_WRITE_SHIM, 1);
    for (const auto& [name, value] : settings) setenv(name.c_str(), value.c_str(), 1);
    if (output >= 0 && dup2(output, STDOUT_FILENO) < 0) _exit(126);
    execl(COMMIT_CHILD, "commit_child", tables.c_str(), mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

struct Ending {
  bool killed = false;
  int code = -1;
};

Ending waitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return Ending{WIFSIGNALED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

Ending runOnce(const std::string& tables, const Settings& settings) {
  return waitFor(startChild(tables, "once", settings));
}

// The tables of the set, record 1 of each at generation 0.
void makeTables(const std::string& tables) {
  for (std::size_t n = 0; n < tables.size(); ++n) {
    fixture::GenerationRecord record{};
    rt::Table table(fixture::commitTableDecl(static_cast<int>(n), tables[n] == 'e'), record);
    table.create();
    table.open();
    record.ID = 1;
    table.add();
    ASSERT_EQ(rt::errorCode(), 0);
  }
}

// The generation every table holds, each opened by this process as the next station would; -1
// when they differ or a table does not read whole.
int storedGeneration(const std::string& tables) {
  int agreed = -2;
  for (std::size_t n = 0; n < tables.size(); ++n) {
    const rt::TableDecl& decl = fixture::commitTableDecl(static_cast<int>(n), tables[n] == 'e');
    fixture::GenerationRecord record{};
    rt::Table table(decl, record);
    table.open();
    EXPECT_EQ(rt::errorCode(), 0) << decl.file << ": " << rt::error();
    record.ID = 1;
    table.get(fixture::GEN_K_ID);
    EXPECT_EQ(rt::errorCode(), 0) << decl.file;
    int generation = record.GENERATION;
    // Record 1 and one record a transaction committed.
    EXPECT_EQ(table.records(), generation + 1) << decl.file;
    table.close();
    if (tables[n] == 'p') {
      EXPECT_EQ(fixture::integrityCheck(std::string(decl.file)), "ok") << decl.file;
    }
    if (agreed != -2 && agreed != generation) return -1;
    agreed = generation;
  }
  return agreed;
}

// The numbered file writes of one transaction, counted by a run that commits it; true in `joint`
// when the commit wrote a super-journal, the mark of one commit over several files.
int countWrites(const std::string& tables, bool& joint) {
  std::string trace = (std::filesystem::current_path() / "trace.txt").string();
  EXPECT_EQ(runOnce(tables, {{"TARVIN_SHIM_TRACE", trace}}).code, 0);
  std::ifstream lines(trace);
  int count = 0;
  joint = false;
  for (std::string line; std::getline(lines, line); ++count) joint = joint || line.find("-mj") != std::string::npos;
  std::filesystem::remove(trace);
  return count;
}

class OneCommit : public ::testing::TestWithParam<std::string> {
 protected:
  fixture::ScratchFolder folder;
};

TEST_P(OneCommit, AKillOrAFullDiskAtEveryWriteOfTheCommitLeavesEveryTableBeforeItOrEveryTableAfter) {
  const std::string tables = GetParam();
  makeTables(tables);
  bool joint = false;
  const int writes = countWrites(tables, joint);
  EXPECT_TRUE(joint) << "the commit wrote no super-journal";
  int generation = storedGeneration(tables);
  ASSERT_EQ(generation, 1);
  int kills = 0, fullDisks = 0;
  for (int at = 1; at <= writes; ++at) {
    Ending ending = runOnce(tables, {{"TARVIN_SHIM_KILL_AT", std::to_string(at)}});
    kills += ending.killed ? 1 : 0;
    int stored = storedGeneration(tables);
    ASSERT_TRUE(ending.killed ? stored == generation || stored == generation + 1
                              : ending.code == 0 && stored == generation + 1)
        << "killed before write " << at << ": tables at " << stored << ", were at " << generation;
    generation = stored;
  }
  for (int at = 1; at <= writes; ++at) {
    Ending ending = runOnce(tables, {{"TARVIN_SHIM_FULL_AT", std::to_string(at)}, {"TARVIN_SHIM_FULL_BYTES", "4096"}});
    ASSERT_FALSE(ending.killed);
    fullDisks += ending.code != 0 ? 1 : 0;
    int stored = storedGeneration(tables);
    ASSERT_EQ(stored, ending.code == 0 ? generation + 1 : generation)
        << "disk full from write " << at << ", the station ended with " << ending.code;
    generation = stored;
  }
  EXPECT_GT(kills, 0);
  EXPECT_GT(fullDisks, 0);
  std::cout << "[ one commit ] " << tables << ": " << writes << " writes, " << kills << " kills, " << fullDisks
            << " commits failed on a full disk\n";
}

TEST_P(OneCommit, AStationKilledAtRandomMomentsLeavesEveryTableAtTheSameCommittedTransaction) {
  const std::string tables = GetParam();
  makeTables(tables);
  const int rounds = environmentNumber("TARVIN_CRASH_ROUNDS", 6);
  std::mt19937 random(20261213);
  int generation = 0, advanced = 0;
  for (int round = 0; round < rounds; ++round) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = startChild(tables, "loop", {}, report[1]);
    close(report[1]);
    // Until its first commit, then a while longer.
    std::string reported;
    char c = 0;
    while (read(report[0], &c, 1) == 1 && c != '\n') reported += c;
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 150));
    kill(child, SIGKILL);
    waitFor(child);
    for (std::string line; read(report[0], &c, 1) == 1;) {
      if (c != '\n') {
        line += c;
      } else {
        reported = std::exchange(line, {});
      }
    }
    close(report[0]);
    ASSERT_FALSE(reported.empty()) << "round " << round << ": the station committed nothing";
    int last = std::stoi(reported);
    int stored = storedGeneration(tables);
    ASSERT_TRUE(stored == last || stored == last + 1)
        << "round " << round << ": tables at " << stored << ", the station saw " << last << " committed";
    advanced += stored - generation;
    generation = stored;
  }
  EXPECT_GT(advanced, rounds);
  std::cout << "[ one commit ] " << tables << ": " << rounds << " random kills\n";
}

// Two and three tables; plain, encrypted, and an encrypted first table with plain ones attached.
INSTANTIATE_TEST_SUITE_P(TableSets, OneCommit, ::testing::Values("pp", "ppp", "ee", "epe"));

}  // namespace
