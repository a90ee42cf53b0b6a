// `merlu DEMO3 EXIT SILENT` on copies of the demo installation (the third company in its oldest
// layouts), as an unattended caller runs it, killed or with its disk full part-way and then run
// again: the second run ends complete and every table holds, record for record, what one
// undisturbed run leaves, with no work file, leftover or payment mark behind. The same holds with
// KEoop's old file missing, so that the checks create KEoop and its payment pass runs alone.
//
// The program runs as it is installed, with the preloaded file_write_shim (tests/support) in front
// of it, which numbers its file-writing calls: a kill or a full disk comes just before one of
// them, never at a moment in time. The points are the calls of the payment pass (its mark, KEoop,
// the bank register) and of the person names' phones and links, first and last of each, the last
// write of a work file made ahead while the checks ran, every call around the last table's replace
// (its copy over the table, the removals of the work file), and TARVIN_CRASH_ROUNDS more (8 by
// default): half spread evenly over the whole run, half over the calls around every table's
// replace (twice as many as the run has calls kill before every one). The company's bank register
// holds a payment pointing at a link that is long gone, above KEoop's highest, and the ledger
// holds kLedgerRecords transactions, which the storage copies instead of converting them one by
// one. The installations lie in /dev/shm where there is one: a killed process, unlike a stopped
// machine, loses nothing the system was handed, and memory makes each run quick.
//
// Two runs on one company at many offsets: the second stops at once and touches nothing, or finds
// the company converted; two companies sharing the Zip Codes folder convert it once; a station
// adding to PBstr while it is converted loses no add; a run in a folder its group shares leaves
// the folder's modes, owners and the users' files as they were.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "conversion/central_table.h"
#include "conversion/converters/conversion_registry.h"
#include "conversion/tables/pbstr_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/sys/text_case.h"
#include "tests/support/scratch_folder.h"
#include "tools/demo_installation.h"
#include "tools/fixture/company_folder.h"

namespace conv {
namespace {

namespace fs = std::filesystem;

// A run that waits for anyone would hang here; it is ended and fails the test.
constexpr auto kLongestRun = std::chrono::minutes(5);
// From the full-disk point on no file grows past one page.
constexpr int kFullBytes = 4096;
// The old ledger's transactions: enough for the storage to copy them (a large load).
constexpr int kLedgerRecords = 300;

int environmentNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

struct Ending {
  bool killed = false;
  int status = -1;
};

// `merlu DEMO3 EXIT SILENT` in `installation`, its file writes under the shim's `settings`.
Ending runMerlu(const fs::path& installation, const std::vector<std::pair<std::string, std::string>>& settings) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(installation.c_str()) != 0) _exit(126);
    setenv("XDG_CONFIG_HOME", (installation / ".config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_LOGGING_RULES", "qt.qpa.*=false", 1);
    setenv("LD_PRELOAD", FILE_WRITE_SHIM, 1);
    for (const auto& [name, value] : settings) setenv(name.c_str(), value.c_str(), 1);
    FILE* output = std::freopen((installation / "merlu.out").c_str(), "a", stdout);
    if (output == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(126);
    execl(MERLU_PROGRAM, "merlu", "DEMO3", "EXIT", "SILENT", static_cast<char*>(nullptr));
    _exit(127);
  }
  Ending ending;
  const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "merlu did not end on its own";
      return ending;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ending.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ending;
}

// Every table of the converted company by its label: its records, each as its bytes, sorted;
// "absent" when the file is missing, the error when it does not open in its current layout.
using Snapshot = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> recordsOf(const rt::TableDecl& decl, const fs::path& file) {
  if (!fs::exists(file)) return {"absent"};
  const std::string name = file.string();
  rt::TableDecl at = decl;
  at.file = name;
  at.nameVariable = nullptr;
  std::vector<std::byte> buffer(decl.layout->size);
  rt::Table table(at, buffer.data(), buffer.size());
  table.open(rt::accessReadWriteDenyNone);
  if (rt::errorCode() != 0) return {"open error " + std::to_string(rt::errorCode())};
  std::vector<std::string> records;
  table.set();
  for (table.next(); rt::errorCode() == 0; table.next()) {
    records.emplace_back(reinterpret_cast<const char*>(buffer.data()), buffer.size());
  }
  std::sort(records.begin(), records.end());
  return records;
}

// The file a table keeps in the company folder, found without regard to case.
fs::path fileIn(const fs::path& folder, std::string_view name) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (rt::equalsIgnoreCase(entry.path().filename().string(), name)) return entry.path();
  }
  return folder / name;
}

Snapshot snapshot(const fs::path& installation) {
  const fs::path company = installation / "DATA/DEMO3";
  Snapshot tables;
  for (const CheckedTable& table : checkedTables()) {
    const fs::path folder = table.label == "PBzip" ? installation / "ZIPS" : company;
    tables[std::string(table.label)] = recordsOf(*table.current, fileIn(folder, table.current->file));
  }
  tables["Central"] = recordsOf(CentralDecl, fileIn(company, "Central.BTV"));
  return tables;
}

// What a run must never leave behind once it ended complete.
std::vector<std::string> leftovers(const fs::path& installation) {
  std::vector<std::string> found;
  for (const fs::path& folder : {installation / "DATA/DEMO3", installation / "ZIPS"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      std::string name = rt::upperAscii(entry.path().filename().string());
      if (name.ends_with(".NEW") || name.ends_with(".NEW-JOURNAL") || name.ends_with(".COPYING") ||
          name.ends_with(".AHEAD") || name.ends_with("-JOURNAL") || name == "CONV0001.BTV" || name == "KEOOP.MRK" ||
          name == "KEOOP.TPS") {
        found.push_back(name);
      }
    }
  }
  return found;
}

struct Call {
  long number;
  std::string call;
  std::string file;  // its last name, in upper case
};

std::vector<Call> readTrace(const fs::path& trace) {
  std::vector<Call> calls;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Call call;
    std::string path;
    fields >> call.number >> call.call;
    std::getline(fields, path);
    call.file = rt::upperAscii(fs::path(path).filename().string());
    calls.push_back(call);
  }
  return calls;
}

// The calls that write the payment pass's mark, KEoop and the bank register in place, and the
// person names' phones and links, by file (the converters write every other table through the
// work file), in the order of the run.
std::map<std::string, std::vector<long>> writesInPlace(const std::vector<Call>& calls) {
  std::map<std::string, std::vector<long>> writes;
  for (std::string_view table : {"KEOOP.MRK", "KEOOP.BTV", "BKREC.BTV", "PBEPM.BTV", "KEENL.BTV"}) {
    for (const Call& call : calls) {
      bool inPlace = call.file.starts_with(table) && call.call != "rename" && call.call != "renameat";
      if (inPlace) writes[std::string(table)].push_back(call.number);
    }
    if (writes[std::string(table)].empty()) ADD_FAILURE() << "no write of " << table << " in the undisturbed run";
  }
  return writes;
}

// The first and last of each, the first removal of KEoop's old file and its journal once the new
// file replaced it, and the last write of a work file made ahead (the checks have made them all, no
// table is converted yet).
std::set<long> pointsOfInterest(const std::vector<Call>& calls) {
  std::set<long> points;
  for (const auto& [table, writes] : writesInPlace(calls)) {
    if (!writes.empty()) points.insert({writes.front(), writes.back()});
  }
  auto ahead =
      std::find_if(calls.rbegin(), calls.rend(), [](const Call& call) { return call.file.ends_with(".AHEAD"); });
  if (ahead == calls.rend()) {
    ADD_FAILURE() << "no work file made ahead in the undisturbed run";
  } else {
    points.insert(ahead->number);
  }
  for (const Call& call : calls) {
    if (call.file.starts_with("KEOOP.TPS") && (call.call == "remove" || call.call == "unlink")) {
      points.insert(call.number);
      break;
    }
  }
  return points;
}

// The first file write after a work file took its name (the link to it; the removal of its first
// name, which its writes are then traced under, and of a journal beside it follow): nothing of its
// load reaches the disk before its flush, which builds the indexes of the keys that allow
// duplicates and then commits, so this is the write of the commit that follows the build. The
// first, the middle and the last work file's.
std::set<long> loadEnds(const std::vector<Call>& calls) {
  std::vector<long> ends;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].call != "link" || calls[i].file != "CONV0001.BTV") continue;
    auto write = std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(i) + 1, calls.end(),
                              [](const Call& call) { return call.call != "unlink" && call.call != "remove"; });
    if (write != calls.end() && write->file.starts_with("CONV0001.BTV")) ends.push_back(write->number);
  }
  if (ends.empty()) {
    ADD_FAILURE() << "no work file in the undisturbed run";
    return {};
  }
  return {ends.front(), ends[ends.size() / 2], ends.back()};
}

std::set<long> spreadPoints(long total, long rounds) {
  std::set<long> points;
  for (long i = 0; i < rounds; ++i) points.insert(1 + i * total / rounds);
  return points;
}

// The calls around each table's replace, by table in the order of the run: the rename of the copy
// over the table and the two calls after it (the removals of the work file's journal and of the
// work file, or whatever follows).
std::vector<std::vector<long>> replaces(const std::vector<Call>& calls) {
  std::vector<std::vector<long>> tables;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Call& call = calls[i];
    if (call.call != "rename" || !call.file.ends_with(".BTV") || call.file == "CONV0001.BTV") continue;
    std::vector<long> around{call.number};
    for (std::size_t next = i + 1; next < calls.size() && next <= i + 2; ++next) around.push_back(calls[next].number);
    tables.push_back(around);
  }
  if (tables.empty()) ADD_FAILURE() << "no table replaced in the undisturbed run";
  return tables;
}

// The spread: half its rounds evenly over the whole run, half over the calls around the tables'
// replaces; and every call around the last table's replace, whose work file nothing else removes.
std::set<long> spread(const std::vector<Call>& calls, long rounds) {
  std::set<long> points = spreadPoints(static_cast<long>(calls.size()), (rounds + 1) / 2);
  std::vector<std::vector<long>> tables = replaces(calls);
  std::vector<long> around;
  for (const std::vector<long>& table : tables) around.insert(around.end(), table.begin(), table.end());
  if (around.empty()) return points;
  for (long i : spreadPoints(static_cast<long>(around.size()), rounds / 2)) {
    points.insert(around[static_cast<std::size_t>(i) - 1]);
  }
  if (!tables.empty()) points.insert(tables.back().begin(), tables.back().end());
  return points;
}

// The demo installation before any run, and what one undisturbed run of `merlu` makes of it: its
// numbered file writes and its tables. `withoutOldKEoop` leaves KEoop's old file out, so that the
// checks create KEoop and the payment pass runs alone.
class Company {
 public:
  Company(const fs::path& folder, bool withoutOldKEoop) : folder_(folder) {
    fixture::makeDemoInstallation(pristine());
    fixture::writeOldLedger(fileIn(pristine() / "DATA/DEMO3", "GLTRN.BTV"), kLedgerRecords);
    if (withoutOldKEoop) fs::remove(fileIn(pristine() / "DATA/DEMO3", "KEOOP.TPS"));
    fs::copy(pristine(), reference(), fs::copy_options::recursive);
    Ending undisturbed = runMerlu(reference(), {{"TARVIN_SHIM_TRACE", (folder_ / "trace").string()}});
    EXPECT_FALSE(undisturbed.killed);
    EXPECT_EQ(undisturbed.status, 0);
    calls_ = readTrace(folder_ / "trace");
    tables_ = snapshot(reference());
  }

  fs::path pristine() const { return folder_ / "pristine"; }
  fs::path reference() const { return folder_ / "reference"; }
  const std::vector<Call>& calls() const { return calls_; }
  const Snapshot& tables() const { return tables_; }

  std::string describe(long point) const {
    const Call& call = calls_[static_cast<std::size_t>(point) - 1];
    return "file write " + std::to_string(point) + " of " + std::to_string(calls_.size()) + ": " + call.call + " " +
           call.file;
  }

  // A copy of the installation as it was before any run.
  fs::path freshCopy(const std::string& name) const {
    fs::path copy = folder_ / name;
    fs::remove_all(copy);
    fs::copy(pristine(), copy, fs::copy_options::recursive);
    return copy;
  }

  // The run again, undisturbed: it ends complete and leaves what the undisturbed run left.
  void rerunMatchesTheUndisturbedRun(const fs::path& installation) const {
    Ending again = runMerlu(installation, {});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(leftovers(installation), std::vector<std::string>{});
    Snapshot tables = snapshot(installation);
    for (const auto& [label, records] : tables_) {
      EXPECT_EQ(tables[label].size(), records.size()) << label;
      EXPECT_TRUE(tables[label] == records) << label << " differs from the undisturbed run";
    }
  }

  // Killed before each of `points`, then run again. Answers the number of kills.
  int killBefore(const std::set<long>& points) const {
    int kills = 0;
    for (long point : points) {
      SCOPED_TRACE("killed before " + describe(point));
      fs::path installation = freshCopy("killed");
      Ending killed = runMerlu(installation, {{"TARVIN_SHIM_KILL_AT", std::to_string(point)}});
      EXPECT_TRUE(killed.killed);
      kills += killed.killed ? 1 : 0;
      rerunMatchesTheUndisturbedRun(installation);
      if (::testing::Test::HasFailure()) break;
    }
    return kills;
  }

 private:
  fs::path folder_;
  std::vector<Call> calls_;
  Snapshot tables_;
};

class ConverterCrashTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
    scratch_ = new fixture::ScratchFolder;
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }

  // The company, made on first use.
  static const Company& demo(bool withoutOldKEoop = false) {
    static std::map<bool, std::unique_ptr<Company>> made;
    std::unique_ptr<Company>& company = made[withoutOldKEoop];
    if (!company) {
      company = std::make_unique<Company>(scratch_->path() / (withoutOldKEoop ? "created" : "old"), withoutOldKEoop);
    }
    return *company;
  }

  static fixture::ScratchFolder* scratch_;
};

fixture::ScratchFolder* ConverterCrashTest::scratch_ = nullptr;

TEST_F(ConverterCrashTest, TheUndisturbedRunConvertsEveryTable) {
  for (const auto& [label, records] : demo().tables()) {
    EXPECT_FALSE(records.size() == 1 && records[0].starts_with("open error")) << label << ": " << records[0];
  }
  EXPECT_EQ(leftovers(demo().reference()), std::vector<std::string>{});
  EXPECT_GT(demo().tables().at("KEoop").size(), 0u);
}

TEST_F(ConverterCrashTest, AKillBeforeAnyFileWriteLosesNothingOnceTheRunIsRepeated) {
  const Company& company = demo();
  std::set<long> points = pointsOfInterest(company.calls());
  std::set<long> spreadOut = spread(company.calls(), environmentNumber("TARVIN_CRASH_ROUNDS", 8));
  points.insert(spreadOut.begin(), spreadOut.end());
  std::set<long> ends = loadEnds(company.calls());
  points.insert(ends.begin(), ends.end());
  int kills = company.killBefore(points);
  std::cout << "merlu killed " << kills << " times of " << company.calls().size() << " file writes\n";
}

// KEoop missing: the checks create it, and a run killed from then on until its payment pass is
// done leaves the pass to the next run, which finds KEoop current.
TEST_F(ConverterCrashTest, AKillAfterKEoopWasCreatedLeavesItsPaymentPassToTheNextRun) {
  const Company& company = demo(true);
  EXPECT_GT(company.tables().at("KEoop").size(), 0u);
  std::set<long> points = pointsOfInterest(company.calls());
  // Just after the created file took its name: the checks of a later run find KEoop current.
  for (const Call& call : company.calls()) {
    if (call.call == "rename" && call.file == "KEOOP.BTV") points.insert(call.number + 1);
  }
  company.killBefore(points);
}

TEST_F(ConverterCrashTest, AFullDiskStopsTheRunWithErrorsAndLosesNothing) {
  const Company& company = demo();
  std::set<long> points = pointsOfInterest(company.calls());
  // Where the run must stop with errors: the disk fills before anything of a file written in place
  // is written, or at the flush of a work file, after its keys were built.
  std::set<long> stops = loadEnds(company.calls());
  std::map<std::string, std::vector<long>> inPlace = writesInPlace(company.calls());
  for (const auto& [table, writes] : inPlace) {
    if (!writes.empty()) stops.insert(writes.front());
  }
  // The payment pass's bank transaction, once its links were committed.
  for (long write : inPlace["BKREC.BTV"]) {
    if (!inPlace["KEOOP.BTV"].empty() && write > inPlace["KEOOP.BTV"].back()) {
      stops.insert(write);
      break;
    }
  }
  points.insert(stops.begin(), stops.end());
  std::set<long> spread = spreadPoints(static_cast<long>(company.calls().size()), 3);
  points.insert(spread.begin(), spread.end());
  for (long point : points) {
    SCOPED_TRACE("disk full from " + company.describe(point));
    fs::path installation = company.freshCopy("full");
    Ending full = runMerlu(installation, {{"TARVIN_SHIM_FULL_AT", std::to_string(point)},
                                          {"TARVIN_SHIM_FULL_BYTES", std::to_string(kFullBytes)}});
    // A disk that fills before the last write of a transaction may still hold it whole.
    EXPECT_FALSE(full.killed);
    EXPECT_TRUE(full.status == 0 || full.status == 1) << full.status;
    if (stops.count(point) != 0) {
      EXPECT_EQ(full.status, 1);
    }
    company.rerunMatchesTheUndisturbedRun(installation);
    if (HasFailure()) break;
  }
}

// Runs `merlu` in `installation` after `delay`, on a thread of its own, as another station would.
class LaterRun {
 public:
  LaterRun(const fs::path& installation, std::chrono::milliseconds delay,
           std::vector<std::pair<std::string, std::string>> settings = {})
      : thread_([this, installation, delay, settings] {
          std::this_thread::sleep_for(delay);
          ending_ = runMerlu(installation, settings);
        }) {}
  Ending ending() {
    if (thread_.joinable()) thread_.join();
    return ending_;
  }
  ~LaterRun() { ending(); }

 private:
  Ending ending_;
  std::thread thread_;
};

// The installation's debug output goes to standard error, which runMerlu appends to "merlu.out".
void debugOutputToMerluOut(const fs::path& installation) {
  std::ofstream(fileIn(installation, "TarvinSystem.INI"), std::ios::app) << "\n[Debug]\nOutput=stderr\n";
}

std::string textOf(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The calls of a run's trace that touch the company's files: a write to a file in a data folder,
// or a create, rename or removal of a table file, a work file or a log.
std::vector<std::string> companyFilesTouched(const std::vector<Call>& calls) {
  std::vector<std::string> touched;
  for (const Call& call : calls) {
    const std::string& file = call.file;
    bool data = file.ends_with(".BTV") || file.ends_with(".TPS") || file.ends_with(".LOG") || file.ends_with(".LCK") ||
                file.find(".BTV.") != std::string::npos || file.ends_with(".MRK");
    if (data) touched.push_back(call.call + " " + file);
  }
  return touched;
}

// Two stations convert the company, their runs started from 0 to 2.5 s apart. The run that holds
// the company converts it; the other, when it comes while the first runs, stops at once: exit 1,
// the debug output naming the company, not one of the company's files touched. Else it finds the
// company converted. Either way the company ends as one undisturbed run leaves it: no table holds
// another, nothing is left behind.
TEST_F(ConverterCrashTest, ASecondRunOnACompanyBeingConvertedStopsAtOnceAndTouchesNothing) {
  const Company& company = demo();
  int refusals = 0;
  for (int offset : {0, 5, 30, 100, 300, 800, 2500}) {
    SCOPED_TRACE("the second run " + std::to_string(offset) + " ms later");
    fs::path installation = company.freshCopy("twice");
    debugOutputToMerluOut(installation);
    Ending first, second;
    {
      LaterRun later(installation, std::chrono::milliseconds(offset),
                     {{"TARVIN_SHIM_TRACE", (installation / "second.trace").string()}});
      first = runMerlu(installation, {{"TARVIN_SHIM_TRACE", (installation / "first.trace").string()}});
      second = later.ending();
    }
    EXPECT_FALSE(first.killed || second.killed);
    bool refused =
        textOf(installation / "merlu.out").find("SM: Company DEMO3 is being converted at another station.") !=
        std::string::npos;
    if (refused) {
      ++refusals;
      EXPECT_EQ(first.status + second.status, 1) << "one converts, the other stops";
      std::string refusedTrace = first.status == 1 ? "first.trace" : "second.trace";
      EXPECT_EQ(companyFilesTouched(readTrace(installation / refusedTrace)), std::vector<std::string>{});
    } else {
      EXPECT_EQ(first.status, 0);
      EXPECT_EQ(second.status, 0) << "the later run finds the company converted";
    }
    EXPECT_EQ(leftovers(installation), std::vector<std::string>{});
    EXPECT_TRUE(snapshot(installation) == company.tables()) << "a table differs from the undisturbed run's";
    if (HasFailure()) break;
  }
  EXPECT_GT(refusals, 0) << "no run came while the other ran";
}

// Two companies share the Zip Codes folder (the second installation's folder is the first's):
// their runs at once convert PBzip once, the run that finds the folder held leaves PBzip to a later
// run and says so, and once both ran again every table is as one undisturbed run leaves it.
TEST_F(ConverterCrashTest, TwoCompaniesSharingTheZipCodesFolderConvertItOnce) {
  const Company& company = demo();
  for (int offset : {0, 300}) {
    SCOPED_TRACE("the second company's run " + std::to_string(offset) + " ms later");
    fs::path first = company.freshCopy("zipsFirst");
    fs::path second = company.freshCopy("zipsSecond");
    fs::remove_all(second / "ZIPS");
    fs::create_directory_symlink(first / "ZIPS", second / "ZIPS");
    Ending firstRun, secondRun;
    {
      LaterRun later(second, std::chrono::milliseconds(offset));
      firstRun = runMerlu(first, {});
      secondRun = later.ending();
    }
    for (const Ending& ending : {firstRun, secondRun}) {
      EXPECT_FALSE(ending.killed);
      EXPECT_TRUE(ending.status == 0 || ending.status == 1) << ending.status;
    }
    EXPECT_TRUE(snapshot(first).at("PBzip") == company.tables().at("PBzip")) << "PBzip converted once, by one of them";
    company.rerunMatchesTheUndisturbedRun(first);
    company.rerunMatchesTheUndisturbedRun(second);
    if (HasFailure()) break;
  }
}

// A station adds to PBstr every 50 ms, opening it as every program does (read-write, others may
// read and write), while merlu converts it, every close of a PBstr descriptor of merlu's taking
// 300 ms as on a busy machine (the gap between the close of the old file and its replace among
// them). Every add the station was told was stored is in PBstr afterwards, converted, or merlu
// stopped and PBstr is still the old table with every add.
TEST_F(ConverterCrashTest, AStationsAddsWhileThePBstrIsConvertedAreConvertedOrTheRunStops) {
  const Company& company = demo();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::path installation = company.freshCopy("station");
    const fs::path file = fileIn(installation / "DATA/DEMO3", "PBSTR.BTV");
    const std::string name = file.string();
    rt::TableDecl old = PBstr_1Decl;
    old.file = name;
    old.nameVariable = nullptr;
    rt::TableDecl current = PBstrDecl;
    current.file = name;
    current.nameVariable = nullptr;
    const auto before = static_cast<std::int64_t>(recordsOf(old, file).size());
    const auto convertedBefore = static_cast<std::int64_t>(company.tables().at("PBstr").size());
    std::atomic<bool> running = true;
    std::atomic<int> stored = 0;
    std::thread station([&] {
      for (int n = 1; running; ++n) {
        PBstr_1Record record{};
        rt::Table table(old, reinterpret_cast<std::byte*>(&record), sizeof record);
        table.open(rt::accessReadWriteDenyNone);
        if (rt::errorCode() == 0) {
          record.SYSID = 900000 + n;
          record.TYPE = "ZZ";
          record.C1 = std::to_string(n % 1000);
          record.C2 = std::to_string(n / 1000);
          table.add();
          if (rt::errorCode() == 0) ++stored;
          table.close();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
    Ending run = runMerlu(installation, {{"TARVIN_SHIM_SLOW_FILE", "PBSTR.BTV"}, {"TARVIN_SHIM_SLOW_MS", "300"}});
    running = false;
    station.join();
    EXPECT_FALSE(run.killed);
    std::vector<std::string> converted = recordsOf(current, file);
    bool isConverted = !(converted.size() == 1 && converted[0].starts_with("open error"));
    if (isConverted) {
      EXPECT_EQ(static_cast<std::int64_t>(converted.size()), convertedBefore + stored) << "adds lost";
    } else {
      EXPECT_EQ(run.status, 1) << "PBstr not converted, the run must say so";
      EXPECT_EQ(static_cast<std::int64_t>(recordsOf(old, file).size()), before + stored);
    }
    std::cout << "round " << round << ": " << stored << " adds stored, merlu exit " << run.status
              << (isConverted ? ", PBstr converted" : ", PBstr not converted") << std::endl;
    if (HasFailure()) break;
  }
}

// A company folder its group shares (the folder setgid 2775, the files 0664 of another owner):
// every table the run replaces keeps its mode, owner and group, KEoop's new file those of its old
// one; the lock file the run makes is the group's to take too; the users' files named like a run's
// leftovers stay.
TEST_F(ConverterCrashTest, AGroupSharedFolderKeepsItsModesOwnersGroupAndTheUsersFiles) {
  const Company& company = demo();
  fs::path installation = company.freshCopy("shared");
  const struct passwd* owner = getpwnam("nobody");
  const struct group* shared = getgrnam("users");
  if (shared == nullptr) shared = getgrnam("daemon");
  if (owner == nullptr || shared == nullptr || geteuid() != 0) GTEST_SKIP() << "needs root, nobody and a group";
  const uid_t uid = owner->pw_uid;
  const gid_t gid = shared->gr_gid;
  const std::vector<std::string> users{"NOTES.20240101.new", "MEMO.copying", "NOTES.20240101.new-journal"};
  for (const fs::path& folder : {installation / "DATA/DEMO3", installation / "ZIPS"}) {
    ASSERT_EQ(chown(folder.c_str(), uid, gid), 0);
    ASSERT_EQ(chmod(folder.c_str(), 02775), 0);
    for (const std::string& name : users) std::ofstream(folder / name) << "the user's own\n";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      ASSERT_EQ(chown(entry.path().c_str(), uid, gid), 0);
      ASSERT_EQ(chmod(entry.path().c_str(), 0664), 0);
    }
  }
  Ending run = runMerlu(installation, {});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(snapshot(installation) == company.tables());
  for (const fs::path& folder : {installation / "DATA/DEMO3", installation / "ZIPS"}) {
    for (const std::string& name : users) EXPECT_TRUE(fs::exists(folder / name)) << folder / name;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      std::string name = rt::upperAscii(entry.path().filename().string());
      bool lockFile = name == "CONV0001.LCK";  // made by the run: the group may take it as well
      if (!name.ends_with(".BTV") && !lockFile) continue;
      struct stat info {};
      ASSERT_EQ(stat(entry.path().c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0664u) << name;
      if (!lockFile) {
        EXPECT_EQ(info.st_uid, uid) << name;
      }
      EXPECT_EQ(info.st_gid, gid) << name;
    }
  }
}

}  // namespace
}  // namespace conv
