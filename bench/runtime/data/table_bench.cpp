// Tables against plain SQLite and against themselves at other sizes, each as a ratio measured
// in the same run (counter "ratio"):
// - a page of 20 records read by key at a random key value, 1,000,000 records against 1,000;
// - all records of a 1,000,000-record table in physical order, against plain prepared statements
//   over the same file;
// - 1,000,000 records added in streaming mode, against plain inserts in one transaction into a
//   file of the same schema;
// - a page of 20 records read by a key with a text component (the keys' case-folding comparison)
//   at a random key value, 1,000,000 records (time per page; the counter is the ratio against a
//   page read by the integer key in the same table);
// - a page of 20 records of a view filtered on the leading key field by a bound name, against a
//   page read by key without a filter, both in the 1,000,000-record table (a filter handed to
//   the storage reads O(log n) per record, so the ratio stays near 1 instead of growing with n);
// - the growth of the process (counter "growth_MB") while it reads a 1,000,000-record table;
// - "KeysetPage": 2,000 browse pages of 20 records located by key at random key values in the
//   1,000,000-record table (a view in the key reading the page's rows ahead, each row's position
//   kept), against plain keyset pages of the same 20 rows (a prepared query from the key value, in
//   the same index, decoded into the same record buffer, each row's key value and id kept),
//   alternated over rounds.
// With --encrypted every table is declared with an owner password and encryption, and the plain
// SQLite side keys its connections with the same password: the same engine, encrypted on both sides.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/alternated_rounds.h"
#include "runtime/base/bindings.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/data/view.h"

namespace {

#define SECTION_FIELDS(F, G, X) \
  F(SysID, rt::Long)            \
  F(RFT_SysID, rt::Long)        \
  F(SectionName, rt::String<60>)
RT_RECORD(SectionRecord, SECTION_FIELDS)
inline constexpr rt::KeyDecl SEC_K__{"SEC:K__", "SysID", rt::keyPrimary | rt::keyUnique};
inline constexpr rt::KeyDecl SEC_K_RFT{"SEC:K_RFT", "RFT_SysID SectionName", rt::keyOptional};

std::filesystem::path tableFolder;  // holds the tables while the program runs
std::string bigName;
std::string smallName;
std::string newName;
std::string plainName;
std::string big() { return bigName; }
std::string small() { return smallName; }
std::string fresh() { return newName; }
std::string plain() { return plainName; }

constexpr std::string_view password = "#%!)+^47&=k";
bool encrypted = false;  // --encrypted

// The section table under the name variable `name`, plain and encrypted.
struct SectionDecls {
  rt::TableDecl plain;
  rt::TableDecl encrypted;
  const rt::TableDecl& get() const { return ::encrypted ? encrypted : plain; }
};
constexpr SectionDecls sectionDecls(std::string (*name)()) {
  rt::TableDecl decl{.label = "KEsec",
                     .prefix = "SEC",
                     .nameVariable = name,
                     .layout = &SectionRecordLayout,
                     .keys = {&SEC_K__, &SEC_K_RFT}};
  rt::TableDecl keyed = decl;
  keyed.owner = password;
  keyed.encrypted = true;
  return {decl, keyed};
}
inline constexpr SectionDecls BigDecl = sectionDecls(big);
inline constexpr SectionDecls SmallDecl = sectionDecls(small);
inline constexpr SectionDecls NewDecl = sectionDecls(fresh);
inline constexpr SectionDecls PlainDecl = sectionDecls(plain);

// A plain SQLite connection to a table file, keyed as the run-time keys it in an encrypted run;
// like the run-time's open, it reads once so that the key is derived before any timing starts.
sqlite3* openPlain(const std::string& file, int flags) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (encrypted) {
    sqlite3_key_v2(db, "main", password.data(), static_cast<int>(password.size()));
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  }
  return db;
}

constexpr int bigCount = 1000000;
constexpr int smallCount = 1000;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void fillRecord(SectionRecord& record, int i) {
  record.SysID = i;
  record.RFT_SysID = i % 1000;
  record.SectionName = "Section " + std::to_string(i);
}

// Adds `count` records through the run-time in streaming mode; the time it took.
double streamRecords(const rt::TableDecl& decl, int count) {
  SectionRecord record;
  rt::Table table(decl, record);
  table.create();
  table.open();
  auto start = Clock::now();
  table.stream();
  for (int i = 1; i <= count; ++i) {
    fillRecord(record, i);
    table.add();
  }
  table.flush();
  return seconds(start);
}

// Adds `count` records with plain SQLite inserts in one transaction into a file of the same schema.
double insertPlain(int count) {
  {
    SectionRecord record;
    rt::Table table(PlainDecl.get(), record);
    table.create();
  }
  sqlite3* db = openPlain(plainName, SQLITE_OPEN_READWRITE);
  auto start = Clock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO records(\"SysID\",\"RFT_SysID\",\"SectionName\") VALUES(?,?,?)", -1, &insert,
                     nullptr);
  for (int i = 1; i <= count; ++i) {
    std::string name = "Section " + std::to_string(i);
    sqlite3_bind_int(insert, 1, i);
    sqlite3_bind_int(insert, 2, i % 1000);
    sqlite3_bind_text(insert, 3, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return seconds(start);
}

void makeTables() {
  if (!bigName.empty()) return;
  tableFolder = std::filesystem::temp_directory_path() / ("rt_data_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(tableFolder);
  bigName = (tableFolder / "BIG.BTV").string();
  smallName = (tableFolder / "SMALL.BTV").string();
  newName = (tableFolder / "NEW.BTV").string();
  plainName = (tableFolder / "PLAIN.BTV").string();
  streamRecords(BigDecl.get(), bigCount);
  streamRecords(SmallDecl.get(), smallCount);
}

// Reads a page of 20 records by key from a random key value; the time it took.
double readPage(rt::Table& table, SectionRecord& record, int count, std::mt19937& random) {
  auto start = Clock::now();
  record.SysID = std::uniform_int_distribution<int>(1, count - 20)(random);
  table.setAt(SEC_K__);
  for (int i = 0; i < 20; ++i) table.next();
  double took = seconds(start);
  if (rt::errorCode() != 0) std::abort();
  return took;
}

// Reads every record in physical order; `sample` runs every 100,000 records.
template <class Sample>
double scanThroughRuntime(Sample sample) {
  SectionRecord record;
  rt::Table table(BigDecl.get(), record);
  table.open();
  auto start = Clock::now();
  std::int64_t sum = 0;
  int count = 0;
  table.set();
  for (table.next(); rt::errorCode() == 0; table.next()) {
    sum += record.SysID + record.SectionName.view()[0];
    if (++count % 100000 == 0) sample();
  }
  benchmark::DoNotOptimize(sum);
  if (count != bigCount) std::abort();
  return seconds(start);
}

long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// Registered first, so that no earlier benchmark has grown the heap it would reuse.
void BM_MemoryGrowth_reading_1M(benchmark::State& state) {
  makeTables();
  double growth = 0;
  for (auto _ : state) {
    long before = residentKb();
    long highest = before;
    state.SetIterationTime(scanThroughRuntime([&] { highest = std::max(highest, residentKb()); }));
    growth = static_cast<double>(highest - before) / 1024.0;
  }
  state.counters["growth_MB"] = growth;
}
BENCHMARK(BM_MemoryGrowth_reading_1M)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PageByKey_1M_against_1k(benchmark::State& state) {
  makeTables();
  SectionRecord bigRecord, smallRecord;
  rt::Table bigTable(BigDecl.get(), bigRecord), smallTable(SmallDecl.get(), smallRecord);
  bigTable.open();
  smallTable.open();
  std::mt19937 random(7);
  double bigTime = 0, smallTime = 0;
  for (auto _ : state) {
    double took = readPage(bigTable, bigRecord, bigCount, random);
    bigTime += took;
    smallTime += readPage(smallTable, smallRecord, smallCount, random);
    state.SetIterationTime(took);
  }
  state.counters["ratio"] = bigTime / smallTime;
}
BENCHMARK(BM_PageByKey_1M_against_1k)->UseManualTime()->Iterations(20000);

void BM_PageByTextKey_1M(benchmark::State& state) {
  makeTables();
  SectionRecord record;
  rt::Table table(BigDecl.get(), record);
  table.open();
  std::mt19937 random(13);
  double textTime = 0, keyTime = 0;
  for (auto _ : state) {
    int value = std::uniform_int_distribution<int>(1, bigCount - 20)(random);
    record.RFT_SysID = value % 1000;
    record.SectionName = "SECTION " + std::to_string(value);
    auto start = Clock::now();
    table.setAt(SEC_K_RFT);
    for (int i = 0; i < 20; ++i) table.next();
    double took = seconds(start);
    if (rt::errorCode() != 0) std::abort();
    textTime += took;
    keyTime += readPage(table, record, bigCount, random);
    state.SetIterationTime(took);
  }
  state.counters["ratio"] = textTime / keyTime;
}
BENCHMARK(BM_PageByTextKey_1M)->UseManualTime()->Iterations(20000);

void BM_FilteredViewPage_against_KeyPage_1M(benchmark::State& state) {
  makeTables();
  SectionRecord record;
  rt::Table table(BigDecl.get(), record);
  table.open();
  rt::BindScope scope;
  std::int32_t parent = 0;
  rt::Bindings::current().bind("Range:RFT_SysID", parent);
  rt::View view(table, SEC_K_RFT, "SEC:RFT_SysID = Range:RFT_SysID");
  view.open();
  std::mt19937 random(11);
  double viewTime = 0, keyTime = 0;
  for (auto _ : state) {
    parent = std::uniform_int_distribution<int>(1, 999)(random);
    auto start = Clock::now();
    view.set();
    for (int i = 0; i < 20; ++i) view.next();
    double took = seconds(start);
    if (rt::errorCode() != 0) std::abort();
    viewTime += took;
    keyTime += readPage(table, record, bigCount, random);
    state.SetIterationTime(took);
  }
  state.counters["ratio"] = viewTime / keyTime;
}
BENCHMARK(BM_FilteredViewPage_against_KeyPage_1M)->UseManualTime()->Iterations(5000);

double scanPlain() {
  sqlite3* db = openPlain(bigName, SQLITE_OPEN_READONLY);
  auto start = Clock::now();
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT _id,_v,\"SysID\",\"RFT_SysID\",\"SectionName\" FROM records ORDER BY _id", -1, &select,
                     nullptr);
  std::int64_t sum = 0;
  char name[60];
  while (sqlite3_step(select) == SQLITE_ROW) {
    sum += sqlite3_column_int(select, 2) + sqlite3_column_int(select, 3);
    const unsigned char* text = sqlite3_column_text(select, 4);
    std::memcpy(name, text, static_cast<std::size_t>(sqlite3_column_bytes(select, 4)));
    sum += name[0];
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  benchmark::DoNotOptimize(sum);
  return seconds(start);
}

void BM_PhysicalScan_1M_runtime_against_plain(benchmark::State& state) {
  makeTables();
  double runtimeTime = 0, plainTime = 0;
  for (auto _ : state) {
    double took = scanThroughRuntime([] {});
    runtimeTime += took;
    plainTime += scanPlain();
    state.SetIterationTime(took);
  }
  state.counters["ratio"] = runtimeTime / plainTime;
}
BENCHMARK(BM_PhysicalScan_1M_runtime_against_plain)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StreamAdd_1M_runtime_against_plain(benchmark::State& state) {
  makeTables();
  double runtimeTime = 0, plainTime = 0;
  for (auto _ : state) {
    double took = streamRecords(NewDecl.get(), bigCount);
    runtimeTime += took;
    plainTime += insertPlain(bigCount);
    state.SetIterationTime(took);
  }
  state.counters["ratio"] = runtimeTime / plainTime;
}
BENCHMARK(BM_StreamAdd_1M_runtime_against_plain)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kKeysetPages = 2000;
constexpr int kPageRows = 20;

// The key values the pages start at, the same on both sides.
std::vector<int> pageStarts() {
  std::mt19937 random(17);
  std::vector<int> starts(kKeysetPages);
  for (int& start : starts) start = std::uniform_int_distribution<int>(1, bigCount - kPageRows)(random);
  return starts;
}

// A browse page as a browse reads it, located at a key value: the view in the key, opened after
// the table was set at the value, reads the page's rows ahead in one go (the browse sets its
// read-ahead to the rows it shows), and each row keeps its record's position, by which the list
// finds the row again.
bench::Took runtimePages() {
  makeTables();
  SectionRecord record;
  rt::Table table(BigDecl.get(), record);
  table.open();
  rt::View view(table, SEC_K__);
  view.setReadAhead(kPageRows);
  std::vector<int> starts = pageStarts();
  std::vector<std::string> positions(kPageRows);
  std::int64_t sum = 0;
  bench::Took took = bench::timed([&] {
    for (int start : starts) {
      view.close();
      record.SysID = start;
      table.setAt(SEC_K__);
      view.open();
      for (std::string& position : positions) {
        view.next();
        position = view.position();
        sum += record.SysID + record.SectionName.view()[0];
      }
    }
  });
  if (rt::errorCode() != 0) std::abort();
  benchmark::DoNotOptimize(sum);
  return took;
}

// Where a plain keyset page finds a row again: its key value and row id.
struct KeysetPlace {
  std::int64_t sysId = 0;
  std::int64_t id = 0;
};

// The same pages the plain way: one prepared keyset query from the key value, each row decoded
// into the same record buffer as the run-time's, keeping each row's key value and id.
bench::Took keysetPages() {
  makeTables();
  sqlite3* db = openPlain(bigName, SQLITE_OPEN_READONLY);
  sqlite3_stmt* page = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT _id,_v,\"SysID\",\"RFT_SysID\",\"SectionName\" FROM records WHERE \"SysID\" >= ? "
                     "ORDER BY \"SysID\",_id LIMIT ?",
                     -1, &page, nullptr);
  std::vector<int> starts = pageStarts();
  SectionRecord record;
  std::vector<KeysetPlace> places(kPageRows);
  std::int64_t sum = 0, versions = 0;
  bench::Took took = bench::timed([&] {
    for (int start : starts) {
      sqlite3_bind_int(page, 1, start);
      sqlite3_bind_int(page, 2, kPageRows);
      for (KeysetPlace& place : places) {
        if (sqlite3_step(page) != SQLITE_ROW) std::abort();
        place.id = sqlite3_column_int64(page, 0);
        versions += sqlite3_column_int64(page, 1);
        record.SysID = sqlite3_column_int(page, 2);
        record.RFT_SysID = sqlite3_column_int(page, 3);
        record.SectionName = std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(page, 4)),
                                              static_cast<std::size_t>(sqlite3_column_bytes(page, 4)));
        place.sysId = record.SysID;
        sum += record.SysID + record.SectionName.view()[0];
      }
      sqlite3_reset(page);
    }
  });
  sqlite3_finalize(page);
  sqlite3_close(db);
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(versions);
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  auto flag = std::find(argv + 1, argv + argc, std::string_view("--encrypted"));
  if (flag != argv + argc) {
    encrypted = true;
    std::rotate(flag, flag + 1, argv + argc);
    --argc;
  }
  bench::compare("KeysetPage",
                 {.work = encrypted ? "browse page of 20 by key at 1M, encrypted" : "browse page of 20 by key at 1M",
                  .limit = "a plain keyset page of the same 20 rows at 1M",
                  .target = {1.2}},
                 runtimePages, keysetPages);
  benchmark::AddCustomContext("tables", encrypted ? "encrypted" : "plain");
  int status = bench::runAll(argc, argv);
  if (!tableFolder.empty()) std::filesystem::remove_all(tableFolder);
  return status;
}
