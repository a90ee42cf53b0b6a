// The batch integrity reports as a user meets them: the progress window, the warning lines of the
// preview for each kind of faulty batch, the starting position of the year balance report,
// "Cancel", a read error, and a report long enough for several pages.
#include "ledger/scans/batch_integrity_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "runtime/base/picture.h"
#include "tests/ledger/scans/batch_report_support.h"

namespace ledger {
namespace {

using namespace rt::ui;
using rt::dateOf;
using scanstest::batchRow;
using scanstest::item;
using scanstest::yearRow;

// Picks the report that BatchReportTest::report starts. Old runs GLTrpBatchTestReport, which takes
// the exclude flag alone; YearBalance runs GLTrpBatchYrOOBReport, which also takes a starting type
// and number.
enum class Which { Old, YearBalance };

// One report run: the rows of GLtrn and PBNUM that check writes, the report's arguments, and the
// lines expected in exactly this order. The cases use designated initializers, so a new field must
// be named there in declaration order, and a field left out keeps its default.
struct Case {
  std::string name;
  std::vector<GLtrnRecord> items;
  std::vector<PBnumRecord> numbers;
  std::vector<std::string> lines;  // the warning lines shown; none shown at all when `shown` is false
  Which which = Which::Old;
  // Passed as the first argument to either report. With 1, the old report drops the "credit in
  // different year than debit" line, as the two cases with 31 December and 1 January show.
  std::uint8_t exclude = 0;
  // startType and startNumber reach only the year balance report; a case with Which::Old ignores
  // them.
  std::string startType = {};
  std::int32_t startNumber = 0;
  // False means that the report ends by itself with no preview and response 2, which differs from
  // a preview without warning lines (true with empty `lines`).
  bool shown = true;
};

// Functions, not constants: a date is made by the run-time, which is not ready before main.
rt::Date march() { return dateOf(3, 1, 2019); }
// Both rows are needed for a quiet run: without the batch row the report says the batch is
// missing, and without a year row it finds no financial year for the batch date.
std::vector<PBnumRecord> batchOneInYear() { return {batchRow(1, "G  ", march()), yearRow(2019)}; }

// A debit and a credit of the same amount, date and default reference "R1", so the pair adds no
// out-of-balance line and a case shows only the fault it adds itself.
std::vector<GLtrnRecord> balanced(std::string_view type, std::int32_t batch, double amount, rt::Date date = march()) {
  return {item(type, batch, "D", amount, date), item(type, batch, "C", amount, date)};
}

// Appends the lists from left to right, so the rows keep the order of the arguments.
template <class... Lists>
std::vector<GLtrnRecord> joined(Lists... lists) {
  std::vector<GLtrnRecord> all;
  (all.insert(all.end(), lists.begin(), lists.end()), ...);
  return all;
}

std::vector<Case> cases() {
  return {
      {.name = "an empty GLtrn", .items = {}, .numbers = batchOneInYear(), .lines = {}, .shown = false},
      {.name = "one balanced batch in its year",
       .items = balanced("G", 1, 100),
       .numbers = batchOneInYear(),
       .lines = {}},
      {.name = "less than half a cent",
       .items = {item("G", 1, "D", 100.00, march()), item("G", 1, "C", 100.004, march())},
       .numbers = batchOneInYear(),
       .lines = {}},
      {.name = "one cent",
       .items = {item("G", 1, "D", 100.00, march()), item("G", 1, "C", 100.01, march())},
       .numbers = batchOneInYear(),
       .lines = {"Batch 1 type G transaction \"R1\" is out of balance (debits=100.00 credits=100.01)."}},
      {.name = "31 December and 1 January",
       .items = {item("G", 1, "D", 50, dateOf(12, 31, 2019)), item("G", 1, "C", 50, dateOf(1, 1, 2020))},
       .numbers = {batchRow(1, "G  ", dateOf(12, 31, 2019)), yearRow(2019)},
       .lines = {"Batch 1 type G transaction \"R1\" has credit in different year than debit."}},
      {.name = "31 December and 1 January, excluded",
       .items = {item("G", 1, "D", 50, dateOf(12, 31, 2019)), item("G", 1, "C", 50, dateOf(1, 1, 2020))},
       .numbers = {batchRow(1, "G  ", dateOf(12, 31, 2019)), yearRow(2019)},
       .lines = {},
       .exclude = 1},
      {.name = "sign d",
       .items = {item("G", 1, "d", 100, march(), "R0"), item("G", 1, "C", 100, march())},
       .numbers = batchOneInYear(),
       .lines = {"Batch 1 type \"G\", Date 03/01/2019 Ref \"R0\" item has NO SIGN.",
                 "Batch 1 type G transaction \"R0\" is out of balance (debits=0.00 credits=100.00)."}},
      {.name = "one number, two types",
       .items = joined(balanced("G", 1, 10), balanced("S", 1, 20)),
       .numbers = batchOneInYear(),
       .lines = {"Batch 1 type G has item in wrong batch type (S)."}},
      {.name = "the last batch",
       .items = joined(balanced("G", 1, 10), std::vector{item("G", 2, "D", 5, march())}),
       .numbers = {batchRow(1, "G  ", march()), batchRow(2, "G  ", march()), yearRow(2019)},
       .lines = {"Batch 2 type G transaction \"R1\" is out of balance (debits=5.00 credits=0.00)."}},
      {.name = "type letter g, items G",
       .items = balanced("G", 1, 10),
       .numbers = {batchRow(1, "g  ", march()), yearRow(2019)},
       .lines = {}},
      {.name = "posted items in an unposted batch",
       .items = {item("G", 1, "D", 10, march(), "R1", 1), item("G", 1, "C", 10, march(), "R1", 1)},
       .numbers = batchOneInYear(),
       .lines = {"Batch 1 type G has POSTED item in UNPOSTED batch."}},
      {.name = "a batch without its row",
       .items = balanced("G", 4, 10),
       .numbers = batchOneInYear(),
       .lines = {"Batch 4 is missing.", "Batch 4 financial year not found for batch date .",
                 "Batch 4 type  has item in wrong batch type (G)."}},
      {.name = "debits in 2018, credits in 2019",
       .items = {item("G", 1, "D", 100, dateOf(6, 1, 2018)), item("G", 1, "C", 100, dateOf(2, 1, 2019))},
       .numbers = {batchRow(1, "G  ", dateOf(6, 1, 2018)), yearRow(2018), yearRow(2019)},
       .lines = {"1-Batch 1 type G transaction \"R1\" has credit in different year than debit.",
                 "2-Batch 1 is Batch/Year OOB for 2018 - DR=100 CR=0",
                 "2-Batch 1 is Batch/Year OOB for 2019 - DR=0 CR=100"},
       .which = Which::YearBalance},
      {.name = "cents in the year lines",
       .items = {item("G", 1, "D", 100.5, march()), item("G", 1, "C", 12.34, march())},
       .numbers = batchOneInYear(),
       .lines = {"Batch 1 type G transaction \"R1\" is out of balance (debits=100.50 credits=12.34).",
                 "2-Batch 1 is Batch/Year OOB for 2019 - DR=100.5 CR=12.34"},
       .which = Which::YearBalance},
      // M9: a batch dated before every financial year finds a batch row before ("YR", its date).
      {.name = "a batch before every financial year",
       .items = balanced("G", 1, 10, dateOf(3, 1, 2017)),
       .numbers = {batchRow(1, "G  ", dateOf(3, 1, 2017)), yearRow(2019)},
       .lines = {"Batch 1 financial year not found for batch date 03/01/2017."}},
      // The year row dated on the batch date itself is the one found, not the batch row before it.
      {.name = "a batch on the first day of its financial year",
       .items = balanced("G", 1, 10, dateOf(1, 1, 2019)),
       .numbers = {batchRow(1, "G  ", dateOf(1, 1, 2019)), yearRow(2019)},
       .lines = {}},
  };
}

// Three unbalanced batches, G 100, P 100 and S 200: the start decides which are read.
std::vector<GLtrnRecord> threeTypes() {
  // The amounts 1, 2 and 3 differ so that a total in an expected line tells which item it came
  // from.
  return {item("G", 100, "D", 1, march()), item("P", 100, "D", 2, march()), item("S", 200, "D", 3, march())};
}
// There is no row for P 100: number 100 belongs to a G row, so the P item is checked against that
// one and gives the wrong-type line kP100.
std::vector<PBnumRecord> threeRows() {
  return {batchRow(100, "G  ", march()), batchRow(200, "S  ", march()), yearRow(2019)};
}
// These are plain strings, so unlike the dates they can be built before main.
const std::string kG100 = "Batch 100 type G transaction \"R1\" is out of balance (debits=1.00 credits=0.00).";
const std::string kP100 = "Batch 100 type G has item in wrong batch type (P).";
const std::string kS200 = "Batch 200 type S transaction \"R1\" is out of balance (debits=3.00 credits=0.00).";

std::vector<Case> starts() {
  // The line says type G although the item is P, because the type comes from the row of batch 100;
  // debits=2.00 marks it as the P item.
  const std::string kP100Balance = "Batch 100 type G transaction \"R1\" is out of balance (debits=2.00 credits=0.00).";
  // The lines of a run over the whole ledger, in report order. For P 100 the wrong-type line comes
  // after the two balance lines.
  std::vector<std::string> all = {kG100,
                                  "2-Batch 100 is Batch/Year OOB for 2019 - DR=1 CR=0",
                                  kP100Balance,
                                  "2-Batch 100 is Batch/Year OOB for 2019 - DR=2 CR=0",
                                  kP100,
                                  kS200,
                                  "2-Batch 200 is Batch/Year OOB for 2019 - DR=3 CR=0"};
  // A start counts only when both halves are given: S with number 0 and a blank type with 500 both
  // read everything. P 120 matches no batch itself; G 100 and P 100 lie before it, so reading
  // begins at S 200.
  return {
      {.name = "start S 0",
       .items = threeTypes(),
       .numbers = threeRows(),
       .lines = all,
       .which = Which::YearBalance,
       .startType = "S",
       .startNumber = 0},
      {.name = "start blank 500",
       .items = threeTypes(),
       .numbers = threeRows(),
       .lines = all,
       .which = Which::YearBalance,
       .startType = "",
       .startNumber = 500},
      {.name = "start P 120",
       .items = threeTypes(),
       .numbers = threeRows(),
       .lines = {kS200, "2-Batch 200 is Batch/Year OOB for 2019 - DR=3 CR=0"},
       .which = Which::YearBalance,
       .startType = "P",
       .startNumber = 120},
  };
}

struct BatchReportTest : ::testing::Test {
  fixture::ScratchFolder folder;

  // The closure keeps its own copy of the case, so it does not depend on how long the caller's one
  // lives.
  std::function<void()> report(const Case& c) {
    if (c.which == Which::Old) return [c] { GLTrpBatchTestReport(c.exclude); };
    return [c] { GLTrpBatchYrOOBReport(c.exclude, c.startType, c.startNumber); };
  }

  // Runs one case from fresh tables to the report's end. A failed ASSERT leaves only this
  // function, so the loops in the tests go on with the next case.
  void check(const Case& c) {
    SCOPED_TRACE(c.name);
    // The folder is emptied first so that no rows of the case before can reach this one.
    std::filesystem::remove_all(folder.path() / "case");
    std::filesystem::create_directories(folder.path() / "case");
    // The report functions take no folder, so the working directory is set to the tables before
    // the program starts.
    std::filesystem::current_path(folder.path() / "case");
    scanstest::companyTables(folder.path() / "case", c.items, c.numbers);
    // Declared before `ui` so that it is destroyed after it: the program writes its response into
    // this object.
    scanstest::ReportRun run;
    Headless ui(run.program(report(c)));
    if (!c.shown) {
      // No tick is needed here: with an empty GLtrn the program has already ended once it is
      // started.
      EXPECT_TRUE(ui.ended());
      EXPECT_TRUE(ui.previews().empty());
      EXPECT_EQ(run.response, 2);
      return;
    }
    EXPECT_EQ(ui.active().title(), "Scanning Batches");
    // The answer is given before the tick, because the tick carries the scan through to the
    // preview.
    ui.answerPreview(false);
    ui.active().tick();
    ASSERT_TRUE(ui.ended());
    ASSERT_EQ(ui.previews().size(), 1u);
    EXPECT_EQ(scanstest::warningLines(ui.previews()[0]), c.lines);
    // The response is 1 once a preview was shown, whichever way it is answered: the test with
    // seventy warnings answers true and gets 1 as well.
    EXPECT_EQ(run.response, 1);
    EXPECT_TRUE(ui.messages().empty());
  }
};

TEST_F(BatchReportTest, EachKindOfFaultyBatchGivesItsLines) {
  for (const Case& c : cases()) check(c);
}

TEST_F(BatchReportTest, TheYearBalanceReportStartsAtTheBatchGivenByTypeAndNumber) {
  for (const Case& c : starts()) check(c);
}

TEST_F(BatchReportTest, TheProgressWindowShowsTheBatchAtWorkAndThePageCarriesTitleHeadingsAndStamp) {
  std::vector<GLtrnRecord> items;
  // Thirty records make the first one 1/30, or 3 percent on the progress window. Fifteen credits
  // and fifteen debits of 1 balance, so the page holds no warning line and its texts are just the
  // header and the footer.
  for (int i = 1; i <= 30; ++i) items.push_back(item("G", 1, i % 2 == 0 ? "D" : "C", 1, march()));
  scanstest::companyTables(folder.path(), items, batchOneInYear());
  scanstest::ReportRun run;
  Headless ui(run.program([] { GLTrpBatchTestReport(0); }));
  HeadlessWindow progress = ui.active();
  EXPECT_EQ(progress.title(), "Scanning Batches");
  EXPECT_EQ(progress.text("?Progress:UserString"), "Scanning Batches");
  EXPECT_EQ(progress.text("?Progress:PctText"), "  3% Completed");  // the first record is read
  EXPECT_EQ(progress.text("?Progress:Cancel"), "Cancel");
  EXPECT_EQ(progress.control("?Progress:Thermometer").value, "3");
  ui.answerPreview(false);
  progress.tick();
  ASSERT_EQ(ui.previews().size(), 1u);
  const PrintDocument report = ui.previews()[0];
  EXPECT_EQ(report.title, "GL Batch Integrity Report");
  EXPECT_EQ(report.width, 11000);
  EXPECT_EQ(report.height, 8500);
  ASSERT_EQ(report.pages.size(), 1u);
  std::vector<std::string> texts;
  for (const PageItem& placed : report.pages[0].items) {
    if (placed.kind == PageItemKind::Text) texts.push_back(placed.text);
  }
  // The time of printing changes from run to run, so the stamp is compared only up to it, and the
  // rest only by its length.
  std::string stamp = "Printed: " + rt::format(rt::Value::number(rt::today()), "@d2") + " - ";
  // Ten texts of the header, the page number and the stamp. The check must stop the test, since
  // the lines below index from both ends.
  ASSERT_GE(texts.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 10),
            (std::vector<std::string>{"GL Batch Integrity Report", "GL Account", "Batch", "Date", "Amount", "Sign",
                                      "Code", "Reference", "Description", "From"}));
  EXPECT_EQ(texts[texts.size() - 2], "Page    1");
  EXPECT_EQ(texts.back().substr(0, stamp.size()), stamp);
  EXPECT_EQ(texts.back().size(), stamp.size() + 5);  // hh:mm
  // The item straight after the title; `texts` leaves it out because it is not a text.
  const PageItem& grey = report.pages[0].items[1];
  EXPECT_EQ(grey.kind, PageItemKind::Box);
  EXPECT_EQ(grey.fill, 0xD8D8D8);
  EXPECT_EQ(run.response, 1);
}

TEST_F(BatchReportTest, SeventyWarningsFillSeveralPagesEachWithHeaderNumberAndStamp) {
  std::vector<GLtrnRecord> items;
  std::vector<PBnumRecord> rows = {yearRow(2019)};
  // Each batch has its own row and lies in 2019, so its lone credit gives exactly one line, the
  // out-of-balance one: 70 batches, 70 lines.
  for (int batch = 1; batch <= 70; ++batch) {
    items.push_back(item("G", batch, "C", 1, march()));
    rows.push_back(batchRow(batch, "G  ", march()));
  }
  scanstest::companyTables(folder.path(), items, rows);
  scanstest::ReportRun run;
  Headless ui(run.program([] { GLTrpBatchTestReport(0); }));
  ui.answerPreview(true);
  ui.active().tick();
  ASSERT_EQ(ui.previews().size(), 1u);
  const PrintDocument report = ui.previews()[0];
  EXPECT_EQ(scanstest::warningLines(report).size(), 70u);
  ASSERT_EQ(report.pages.size(), 2u);
  for (std::size_t p = 0; p < report.pages.size(); ++p) {
    // From here `items` means the placed items of the page and hides the ledger items above.
    const std::vector<PageItem>& items = report.pages[p].items;
    EXPECT_EQ(items.front().text, "GL Batch Integrity Report");
    // Pages count from 1, so index 0 must read "Page    1".
    EXPECT_EQ(items[items.size() - 2].text, rt::format(rt::Value::number(static_cast<int>(p) + 1), "@pPage <<<#p"));
    EXPECT_EQ(items.back().text.substr(0, 9), "Printed: ");
    // Boxes are checked as well as texts: everything must stay 500 inside the edges of the 11000
    // by 8500 page.
    for (const PageItem& placed : items) {
      EXPECT_GE(placed.at.x, 500);
      EXPECT_GE(placed.at.y, 500);
      EXPECT_LE(placed.at.x + placed.at.width, 10500);
      EXPECT_LE(placed.at.y + placed.at.height, 8000);
    }
  }
  EXPECT_EQ(run.response, 1);
}

TEST_F(BatchReportTest, CancelDuringTheScanShowsNothingEvenAfterWarnings) {
  std::vector<GLtrnRecord> items;
  // With 200 records and 25 to a tick, most of the ledger is still unread when Cancel is pressed.
  for (int batch = 1; batch <= 200; ++batch) items.push_back(item("G", batch, "D", 1, march()));
  scanstest::companyTables(folder.path(), items, batchOneInYear());
  scanstest::ReportRun run;
  Headless ui(run.program([] { GLTrpBatchYrOOBReport(0, "", 0); }));
  HeadlessWindow progress = ui.active();
  // Both inputs go in together so that the press is waiting while the first tick works. A tick
  // sent alone runs the scan to its end, as in the other tests, and leaves nothing to cancel.
  ui.together([&] {
    progress.tick();                     // the first 25 records give their lines
    progress.press("?Progress:Cancel");  // pressed while they are read
  });
  EXPECT_TRUE(ui.ended());
  EXPECT_TRUE(ui.previews().empty());
  // The same response as for an empty ledger: nothing was shown.
  EXPECT_EQ(run.response, 2);
}

TEST_F(BatchReportTest, AReadErrorGivesWarning35AndPreviewsTheWarningsFoundSoFar) {
  std::vector<GLtrnRecord> items;
  // Only batch 1 gets a row below, so reading any later batch would add an "is missing" line and
  // show that the scan went on past the error.
  for (int batch = 1; batch <= 100; ++batch) items.push_back(item("G", batch, "D", 1, march()));
  scanstest::companyTables(folder.path(), items, {batchRow(1, "G  ", march()), yearRow(2019)});
  scanstest::ReportRun run;
  Headless ui(run.program([] { GLTrpBatchTestReport(0); }));
  {
    // Damaged only after the program has started, when the first record is already read, so it is
    // a later read that fails. Opening for both input and output keeps the rest of the file, and
    // the block closes the stream so that the zeros are written before the tick.
    std::fstream file(folder.path() / "GLtrn.BTV", std::ios::in | std::ios::out | std::ios::binary);
    std::string zeros(4096, '\0');
    file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
  // Both answers are set before the tick, as the message and then the preview come up within it.
  ui.answerMessage(Button::Ok);
  ui.answerPreview(false);
  ui.active().tick();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Record Retrieval Error");
  EXPECT_NE(ui.messages()[0].text.find("GLtrn"), std::string::npos);
  ASSERT_EQ(ui.previews().size(), 1u);
  // The total of batch 1 is still checked although the read after it failed.
  EXPECT_EQ(
      scanstest::warningLines(ui.previews()[0]),
      (std::vector<std::string>{"Batch 1 type G transaction \"R1\" is out of balance (debits=1.00 credits=0.00)."}));
  EXPECT_EQ(run.response, 1);
}

}  // namespace
}  // namespace ledger
