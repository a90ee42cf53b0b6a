// The cost of a conversion's rules: `merlu` (silent, from its command line) converts 1,000,000
// `GLtrn` records of old set 1 (each with a comment in its memo) once through the conversion row
// `ConvertGLtrnSet1`, and once through the same conversion written out by hand (the mapping rule
// and the ORIGIN rename) over a copy of the same file, in the same run (counter "ratio": the row's
// time over the hand-written one's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/conversion_log.h"
#include "conversion/converters/ledger_conversions.h"
#include "conversion/tables/gltrn_sets.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_mapping.h"
#include "runtime/data/table_files.h"
#include "tests/conversion/conversion_test_support.h"

namespace {

using namespace rt::ui;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 1000000;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The installation with company C1 and a pristine old set-1 GLTRN file beside the table file.
struct Installation {
  shelltest::Installation suite;
  std::filesystem::path folder = suite.folder() / "DATA/C1";

  Installation() {
    const LocationRecord company = fixture::company("C1", "Demo Company", "O:\\DATA\\C1");
    convtest::converterInstallation(suite.build(), std::span<const LocationRecord>(&company, 1));
    const std::string file = (folder / "GLTRN.ORIG").string();
    rt::TableDecl decl = GLtrn_1Decl;
    decl.nameVariable = nullptr;
    decl.file = file;
    GLtrn_1Record record;
    rt::Table table(decl, record);
    table.create();
    table.open(rt::accessReadWriteDenyWrite);
    table.stream();
    for (int i = 0; i < kRecords; ++i) {
      record.SYSID = i + 1;
      record.TYPE = "J";
      record.GLA_SYSID = i % 500 + 1;
      record.BATCH = i / 100 + 1;
      record.DATE = 80000 + i % 365;
      record.AMT = (i % 1000) * 1.25;
      record.CODE = "C" + std::to_string(i % 9000);
      record.REF = "R" + std::to_string(i);
      record.DESC = "Transaction " + std::to_string(i + 1);
      record.FROM = "GJ";
      record.BKM_SYSID = static_cast<std::uint8_t>(i % 7);
      table.memo = "Comment of transaction " + std::to_string(i + 1);
      table.add();
    }
    table.flush();
    table.close();
    if (rt::errorCode() != 0) std::abort();
  }
  void restoreOldFile() const {
    std::filesystem::copy_file(folder / "GLTRN.ORIG", folder / "GLTRN.BTV",
                               std::filesystem::copy_options::overwrite_existing);
  }
};

// ConvertGLtrnSet1 written out by hand: the steps of the conversion frame with the mapping rule and
// the rename of FROM to ORIGIN in place of the row's rules.
std::uint8_t convertGLtrnSet1ByHand() {
  SOURCENAME = GLtrn_1Decl.file;
  TARGETNAME = "CONV0001.BTV";
  conv::redrawProgress();
  GLtrn_1Record old;
  GLtrnRecord fresh;
  rt::Table from(GLtrn_1Decl, old);
  rt::Table to(GLtrnTarget, fresh);
  from.open(rt::accessReadWriteDenyWrite);
  if (conv::ReportFileError("Opening old GLtrn") != 0) return conv::StopConversion();
  to.create();
  if (conv::ReportFileError("Creating new GLtrn") != 0) return conv::StopConversion();
  to.open(rt::accessReadWriteDenyWrite);
  if (conv::ReportFileError("Opening new GLtrn") != 0) return conv::StopConversion();
  to.stream();
  conv::L.COUNT = 0;
  conv::L.RECCOUNT = static_cast<std::int32_t>(from.records());
  conv::redrawProgress();
  std::string path = from.name();
  from.set();
  for (from.next(); rt::errorCode() != rt::errRecordNotAvailable; from.next()) {
    if (conv::ReportFileError("Getting next old GLtrn") != 0) return conv::StopConversion();
    if (conv::L.COUNT % 10 == 0) conv::showPathString(path);
    rt::mapRecord(old, "COMMENT", from.memo, fresh);
    fresh.ORIGIN = old.FROM;
    to.add();
    if (rt::errorCode() != 0) {
      conv::logRecordError("Unable to add to GLtrn.  Error: " + std::to_string(rt::errorCode()) + " " + rt::error() +
                           ".");
    }
    ++conv::L.COUNT;
    conv::redrawProgress();
  }
  to.flush();
  if (conv::ReportFileError("Flushing new GLtrn") != 0) return conv::StopConversion();
  to.close();
  from.close();
  rt::copyTableFile("CONV0001.BTV", GLtrnTarget.file);
  rt::removeTableFile("CONV0001.BTV");
  conv::logLine("Converted GLtrn: " + std::to_string(conv::L.COUNT) + " records from set 1.");
  return 0;
}

// `merlu` converting the company's GLTRN.BTV, in old set 1, with `converter`: its time.
double convertWith(const Installation& installation, conv::Converter converter) {
  installation.restoreOldFile();
  convtest::resetConverter({"C1", "EXIT", "SILENT"});
  conv::conversionPlan() = {.tables = {{.label = "GLtrn",
                                        .prefix = "GLT",
                                        .current = &GLtrnTarget,
                                        .oldSets = {&GLtrn_1Decl},
                                        .converters = {std::move(converter)}}},
                            .checkAllFiles = [] {
                              conv::ConversionStatus("GLtrn") = "OLD";
                              return std::uint8_t{0};
                            }};
  auto start = Clock::now();
  Headless ui(convtest::merlu(), std::chrono::minutes(20));
  double took = seconds(start);
  if (!ui.ended() || conv::ExitStatus != 0) std::abort();
  return took;
}

void ConvertGLtrnRowAgainstHandWritten(benchmark::State& state) {
  Installation installation;
  double row = 0, hand = 0;
  for (auto _ : state) {
    double took = convertWith(installation, conv::converter(conv::ConvertGLtrnSet1));
    row += took;
    hand += convertWith(installation, convertGLtrnSet1ByHand);
    state.SetIterationTime(took);
  }
  state.counters["ratio"] = row / hand;
}
BENCHMARK(ConvertGLtrnRowAgainstHandWritten)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
