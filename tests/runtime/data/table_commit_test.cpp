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
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include "runtime/sys/windows_path.h"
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
    rt::Table table(fixture::commitTableDecl(static_cast<int>(n), tables[n]), record);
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
    const rt::TableDecl& decl = fixture::commitTableDecl(static_cast<int>(n), tables[n]);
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
    if (tables[n] != 'e') {
      EXPECT_EQ(fixture::integrityCheck(rt::resolveExisting(decl.file).path), "ok") << decl.file;
    }
    if (agreed != -2 && agreed != generation) return -1;
    agreed = generation;
  }
  return agreed;
}

// The numbered file writes of one transaction, a line each ("<number> <call> <file>") as a run
// that commits it traced them.
std::vector<std::string> tracedWrites(const std::string& tables) {
  auto trace = std::filesystem::temp_directory_path() / ("tarvin_trace_" + std::to_string(getpid()));
  EXPECT_EQ(runOnce(tables, {{"TARVIN_SHIM_TRACE", trace.string()}}).code, 0);
  std::ifstream lines(trace);
  std::vector<std::string> writes;
  for (std::string line; std::getline(lines, line);) writes.push_back(line);
  std::filesystem::remove(trace);
  return writes;
}

bool writesSuperJournal(const std::string& traced) { return traced.find("-mj") != std::string::npos; }

// The number of file writes of one transaction; true in `joint` when the commit wrote a
// super-journal, the mark of one commit over several files.
int countWrites(const std::string& tables, bool& joint) {
  auto writes = tracedWrites(tables);
  joint = std::any_of(writes.begin(), writes.end(), writesSuperJournal);
  return static_cast<int>(writes.size());
}

// The kill points of the second half of a commit over several files: from the first write of its
// super-journal to the first write after the super-journal's removal.
std::pair<int, int> superJournalSpan(const std::string& tables) {
  auto writes = tracedWrites(tables);
  auto first = std::find_if(writes.begin(), writes.end(), writesSuperJournal);
  auto last = std::find_if(writes.rbegin(), writes.rend(), writesSuperJournal);
  EXPECT_NE(first, writes.end()) << "the commit wrote no super-journal";
  return {static_cast<int>(first - writes.begin()) + 1, static_cast<int>(writes.rend() - last) + 1};
}

// The super-journals in the current folder.
std::vector<std::filesystem::path> superJournals() {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (writesSuperJournal(entry.path().filename().string())) found.push_back(entry.path());
  }
  return found;
}

// The company folder "company", the current one, and the folder "guests" beside it.
class CompanyFolder {
 public:
  CompanyFolder() {
    std::filesystem::create_directory(company);
    std::filesystem::create_directory(scratch.path() / "guests");
    std::filesystem::current_path(company);
  }

 protected:
  fixture::ScratchFolder scratch;
  std::filesystem::path company = scratch.path() / "company";
};

class OneCommit : public ::testing::TestWithParam<std::string>, protected CompanyFolder {};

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

TEST_P(OneCommit, ASuperJournalAKillLeftIsRemovedByTheNextCommitOnceNoJournalNamesIt) {
  const std::string tables = GetParam();
  makeTables(tables);
  const auto [first, last] = superJournalSpan(tables);
  int generation = storedGeneration(tables), left = 0;
  for (int at = first; at <= last; ++at) {
    runOnce(tables, {{"TARVIN_SHIM_KILL_AT", std::to_string(at)}});
    int stored = storedGeneration(tables);
    ASSERT_TRUE(stored == generation || stored == generation + 1) << "killed before write " << at;
    generation = stored;
    if (superJournals().empty()) continue;
    ++left;  // made before any journal named it
    ASSERT_EQ(runOnce(tables, {}).code, 0);
    ASSERT_EQ(storedGeneration(tables), ++generation);
    EXPECT_TRUE(superJournals().empty()) << "killed before write " << at << ": the next commit left "
                                         << superJournals().front();
  }
  EXPECT_GT(left, 0);
  std::cout << "[ one commit ] " << tables << ": " << last - first + 1 << " kills in the commit, " << left
            << " left a super-journal, each removed by the next commit\n";
}

// Two and three tables; plain, encrypted, an encrypted first table with plain ones attached, and
// a guest in another folder than its host.
INSTANTIATE_TEST_SUITE_P(TableSets, OneCommit, ::testing::Values("pp", "ppp", "ee", "epe", "pg"));

// The number of the first write of a run that `traced` shows into the file `fileName` once the
// commit's super-journal is made.
int firstWriteAfterSuperJournal(const std::vector<std::string>& traced, const std::string& fileName) {
  auto made = std::find_if(traced.begin(), traced.end(), writesSuperJournal);
  auto write = std::find_if(made, traced.end(), [&](const std::string& line) {
    return line.size() > fileName.size() && line.compare(line.size() - fileName.size(), fileName.size(), fileName) == 0;
  });
  EXPECT_NE(write, traced.end()) << fileName;
  return static_cast<int>(write - traced.begin()) + 1;
}

class OneCommitAfterAKill : public ::testing::Test, protected CompanyFolder {};

TEST_F(OneCommitAfterAKill, ASuperJournalAJournalStillNamesStaysThroughAWriteOfItsHostAlone) {
  makeTables("pp");
  // Killed before the guest's file is written: both journals name the super-journal.
  EXPECT_TRUE(runOnce("pp", {{"TARVIN_SHIM_KILL_AT",
                              std::to_string(firstWriteAfterSuperJournal(tracedWrites("pp"), "/company/COMMIT2.BTV"))}})
                  .killed);
  ASSERT_EQ(superJournals().size(), 1u);
  // The host alone, under its write lock: its journal is played back, the guest's names the
  // super-journal still.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2("COMMIT1.BTV", &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(superJournals().size(), 1u);
  EXPECT_EQ(storedGeneration("pp"), 1);
  EXPECT_TRUE(superJournals().empty());
}

TEST_F(OneCommitAfterAKill, AGuestWhoseHostWasMovedApartDoesNotOpenUntilTheHostIsBackThenBothAreBefore) {
  makeTables("pg");
  EXPECT_TRUE(runOnce("pg", {{"TARVIN_SHIM_KILL_AT",
                              std::to_string(firstWriteAfterSuperJournal(tracedWrites("pg"), "/guests/COMMIT2.BTV"))}})
                  .killed);
  auto moved = scratch.path() / "moved";
  std::filesystem::rename(company, moved);
  std::filesystem::current_path(moved);
  fixture::GenerationRecord record{};
  rt::Table host(fixture::commitTableDecl(0, 'p'), record), guest(fixture::commitTableDecl(1, 'g'), record);
  host.open();
  ASSERT_EQ(rt::errorCode(), 0);
  host.close();
  // Where the super-journal went cannot be told from the guest's folder: not taken for committed.
  guest.open();
  EXPECT_EQ(rt::errorCode(), rt::errFileSystem);
  std::filesystem::rename(moved, company);
  std::filesystem::current_path(company);
  EXPECT_EQ(storedGeneration("pg"), 1);
  EXPECT_TRUE(superJournals().empty());
}

// Where the next station reaches the company folder after a station was killed in its commit.
enum class Afterwards { moved, copied, remounted };

struct Placement {
  std::string tables;
  Afterwards afterwards;
};

class OneCommitElsewhere : public ::testing::TestWithParam<Placement>, protected CompanyFolder {
 protected:
  std::filesystem::path mountPoint = scratch.path() / "station";

  // The station's commit, killed before write `at`; a remounting station reaches the company
  // folder through a bind mount, gone once it is killed.
  void killStation(const std::string& tables, int at, Afterwards afterwards) {
    Settings kill{{"TARVIN_SHIM_KILL_AT", std::to_string(at)}};
    if (afterwards != Afterwards::remounted) {
      runOnce(tables, kill);
      return;
    }
    ASSERT_EQ(mount(company.c_str(), mountPoint.c_str(), nullptr, MS_BIND, nullptr), 0);
    std::filesystem::current_path(mountPoint);
    runOnce(tables, kill);
    std::filesystem::current_path(company);
    ASSERT_EQ(umount2(mountPoint.c_str(), 0), 0);
  }
};

TEST_P(OneCommitElsewhere, AKillInTheCommitLeavesEveryTableBeforeOrAfterWhereverTheFolderIsReachedNext) {
  const auto& [tables, afterwards] = GetParam();
  if (afterwards == Afterwards::remounted) {
    std::filesystem::create_directory(mountPoint);
    if (mount(company.c_str(), mountPoint.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      GTEST_SKIP() << "bind mounts are not permitted here";
    }
    umount2(mountPoint.c_str(), 0);
  }
  makeTables(tables);
  const auto [first, last] = superJournalSpan(tables);
  int generation = storedGeneration(tables), before = 0, after = 0;
  for (int at = first; at <= last; ++at) {
    killStation(tables, at, afterwards);
    if (afterwards == Afterwards::moved) {
      auto moved = scratch.path() / ("company" + std::to_string(at));
      std::filesystem::rename(company, moved);
      company = moved;
      std::filesystem::current_path(company);
    }
    auto backup = scratch.path() / "backup";
    if (afterwards == Afterwards::copied) std::filesystem::copy(company, backup);
    int stored = storedGeneration(tables);
    ASSERT_TRUE(stored == generation || stored == generation + 1)
        << "killed before write " << at << ": tables at " << stored << ", were at " << generation;
    if (afterwards == Afterwards::copied) {  // the backup used after the original
      std::filesystem::current_path(backup);
      EXPECT_EQ(storedGeneration(tables), stored) << "the backup taken after a kill before write " << at;
      std::filesystem::current_path(company);
      std::filesystem::remove_all(backup);
    }
    (stored == generation ? before : after) += 1;
    generation = stored;
  }
  std::cout << "[ one commit ] " << ::testing::PrintToString(GetParam()) << ": " << last - first + 1
            << " kills in the commit, " << before << " left every table before, " << after << " every table after\n";
}

void PrintTo(const Placement& placement, std::ostream* out) {
  static constexpr const char* names[] = {"moved", "copied", "remounted"};
  *out << placement.tables << '-' << names[static_cast<int>(placement.afterwards)];
}

// The folder moved, a backup of it taken and used after the original, and the folder reached under
// another mount path (as root); plain, and an encrypted host with a plain guest between.
INSTANTIATE_TEST_SUITE_P(Folders, OneCommitElsewhere,
                         ::testing::Values(Placement{"pp", Afterwards::moved}, Placement{"pp", Afterwards::copied},
                                           Placement{"pp", Afterwards::remounted}, Placement{"epe", Afterwards::moved},
                                           Placement{"epe", Afterwards::copied},
                                           Placement{"epe", Afterwards::remounted}));

}  // namespace
