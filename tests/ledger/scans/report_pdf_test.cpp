// A batch integrity report written as PDF by the Qt front (offscreen): the PDF holds the laid-out
// pages, and its text the title, the warning lines and the page numbers.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include "runtime/qt/print_pages.h"
#include "runtime/qt/strings.h"
#include "tests/ledger/scans/batch_report_support.h"

namespace ledger {
namespace {

using namespace rt::ui;
using scanstest::batchRow;
using scanstest::item;
using scanstest::yearRow;

// Runs a shell command and returns what it prints on standard output. A pipe that cannot be opened
// gives an empty string, and the exit status is dropped, so callers judge by the text alone.
std::string output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  char buffer[4096];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) text += buffer;
  return text;
}

TEST(ReportPdf, TheQtFrontWritesTheLaidOutPagesAsPdf) {
  if (output("command -v pdftotext pdfinfo").empty()) GTEST_SKIP() << "poppler-utils are not installed";
  // The last argument, 0, leaves a platform already set in the environment alone. This has to come
  // before the application object, which reads the variable when it is made.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QGuiApplication keeps referring to argc and argv, so they are locals that outlive it.
  int argc = 1;
  char name[] = "report_pdf_test";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  fixture::ScratchFolder folder;
  const rt::Date march = rt::dateOf(3, 1, 2019);
  std::vector<GLtrnRecord> items;
  std::vector<PBnumRecord> rows = {yearRow(2019)};
  // Each batch holds a lone debit of 10 with no credit, so each earns a warning, and 45 of them
  // carry the report on to a second page.
  for (int batch = 1; batch <= 45; ++batch) {
    items.push_back(item("G", batch, "D", 10, march));
    rows.push_back(batchRow(batch, "G  ", march));
  }
  scanstest::companyTables(folder.path(), items, rows);
  scanstest::ReportRun run;
  Headless ui(run.program([] { GLTrpBatchTestReport(0); }));
  // The answer has to be waiting before the tick that brings the report to its preview.
  ui.answerPreview(false);
  ui.active().tick();
  ASSERT_EQ(ui.previews().size(), 1u);
  const PrintDocument report = ui.previews()[0];
  ASSERT_EQ(report.pages.size(), 2u);

  std::string pdf = (folder.path() / "report.pdf").string();
  ASSERT_TRUE(rt::qt::writePdf(report, rt::qt::toQt(pdf)));
  std::string info = output("pdfinfo '" + pdf + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+2\b)"))) << info;
  // At 72 points to the inch, 792 x 612 is 11 x 8.5 inches: Letter paper, landscape.
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page size:\s+792 x 612 pts)"))) << info;
  std::string text = output("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("GL Batch Integrity Report"), std::string::npos) << text;
  EXPECT_NE(text.find("Batch 45 type G transaction \"R1\" is out of balance (debits=10.00 credits=0.00)."),
            std::string::npos)
      << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(Page +1)"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(Page +2)"))) << text;
  // A folder that does not exist must make writePdf return false.
  EXPECT_FALSE(rt::qt::writePdf(report, rt::qt::toQt((folder.path() / "no such folder" / "x.pdf").string())));
}

}  // namespace
}  // namespace ledger
