// The table checks of a conversion run on a company whose GLtrn holds 1,000,000 transactions,
// against the same company with every table empty, in the same run (counter "ratio": the large
// company's median time over the empty one's). Classifying opens and closes files and reads no
// rows, so the ratio stays near 1. The plan names the ledger tables, GLtrn with its five old sets
// and its companion rule.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "conversion/conversion_log.h"
#include "conversion/conversion_plan.h"
#include "conversion/conversion_run.h"
#include "conversion/table_checks.h"
#include "conversion/tables/glacc_sets.h"
#include "conversion/tables/gltrn_sets.h"
#include "conversion/tables/pblnk_sets.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/sys/file_services.h"
#include "tests/support/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTransactions = 1000000;

// The file of `decl` at `path`, holding `rows` transactions when it is GLtrn's.
void makeTable(const rt::TableDecl& decl, const std::filesystem::path& path, int rows) {
  rt::TableDecl placed = decl;
  std::string name = path.string();
  placed.file = name;
  placed.nameVariable = nullptr;
  std::vector<std::byte> record(decl.layout->size);
  rt::Table table(placed, record.data(), record.size());
  table.create();
  if (rows == 0) return;
  table.open(rt::accessReadWriteDenyWrite);
  GLtrnRecord& transaction = *reinterpret_cast<GLtrnRecord*>(record.data());
  transaction = GLtrnRecord{};
  table.stream();
  for (int i = 1; i <= rows; ++i) {
    transaction.SYSID = i;
    transaction.BATCH = 1 + i / 50;
    transaction.TYPE = "J";
    transaction.AMT = i % 997;
    table.add();
  }
  table.flush();
  if (rt::errorCode() != 0) std::abort();
  table.close();
}

// A company folder with the ledger tables in their current layouts.
std::filesystem::path company(const std::filesystem::path& root, std::string_view name, int transactions) {
  std::filesystem::path folder = root / name;
  std::filesystem::create_directories(folder);
  makeTable(GLtrnTarget, folder / "GLTRN.BTV", transactions);
  makeTable(GLaccTarget, folder / "GLACC.BTV", 0);
  makeTable(PBlnkTarget, folder / "PBLNK.BTV", 0);
  return folder;
}

// One run of the checks in the company folder, its log created and finished as the run does.
double checkAllFiles(const std::filesystem::path& folder) {
  std::string saved = rt::currentDirectory();
  rt::setCurrentDirectory(folder.string());
  conv::Run = conv::ConversionRun{};
  conv::CreateConversionLog();
  auto start = Clock::now();
  conv::checks::CheckAllFiles();
  double took = std::chrono::duration<double>(Clock::now() - start).count();
  conv::FinishConversionLog();
  if (conv::ConversionStatus("GLtrn").clipped() != "NEW") std::abort();
  rt::setCurrentDirectory(saved);
  return took;
}

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void CheckAllFilesLargeAgainstEmpty(benchmark::State& state) {
  fixture::ScratchFolder scratch;
  std::filesystem::path empty = company(scratch.path(), "EMPTY", 0);
  std::filesystem::path large = company(scratch.path(), "LARGE", kTransactions);
  conv::conversionPlan().tables = {
      {"GLacc", "GLA", &GLaccTarget, {&GLacc_1Decl}},
      {"GLtrn", "GLT", &GLtrnTarget, {&GLtrn_1Decl, &GLtrn_2Decl, &GLtrn_3Decl, &GLtrn_4Decl, &GLtrn_5Decl}},
      {"PBlnk", "PBL", &PBlnkTarget, {&PBlnk_1Decl, &PBlnk_2Decl}},
  };
  std::vector<double> onEmpty, onLarge;
  for (auto _ : state) {
    for (int i = 0; i < 21; ++i) {
      onEmpty.push_back(checkAllFiles(empty));
      onLarge.push_back(checkAllFiles(large));
    }
    state.SetIterationTime(median(onLarge));
  }
  state.counters["empty_ms"] = median(onEmpty) * 1000;
  state.counters["large_ms"] = median(onLarge) * 1000;
  state.counters["ratio"] = median(onLarge) / median(onEmpty);
}
BENCHMARK(CheckAllFilesLargeAgainstEmpty)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
