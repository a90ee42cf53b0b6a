// Table conversions as a user of `merlu` meets them: an old set's file in a company folder is
// converted by the run into the current layout, with the log lines, messages and files a user
// sees afterwards.
#include "conversion/converters/conversion.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "conversion/conversion_log.h"
#include "conversion/converters/conversion_registry.h"
#include "conversion/converters/pboom_conversions.h"
#include "conversion/converters/pbstr_conversions.h"
#include "conversion/tables/kerdf_sets.h"
#include "conversion/tables/kerft_sets.h"
#include "conversion/tables/kerzl_table.h"
#include "conversion/tables/pb3mm_table.h"
#include "conversion/tables/pb7mm_table.h"
#include "conversion/tables/pboom_table.h"
#include "conversion/tables/pbstr_table.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_mapping.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/table.h"
#include "tests/conversion/conversion_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/file_contents.h"
#include "tests/support/index_build_refusal.h"

namespace conv {
namespace {

using namespace rt::ui;
namespace fs = std::filesystem;

// Each conversion test plants an old table file in a company folder, makes the run believe the
// checks found that old set, presses `?Go` and judges the outcome by log lines, message boxes and
// the files left behind. `merluFor` prepares the run and `convert` carries a silent one through;
// tests that look at a window in mid-run use `merluFor` directly. The plan, the table statuses and
// `ExitStatus` are shared by the whole process, so the converter is reset before each run.
// Failures are provoked with child processes, damaged bytes and refused writes, and the old table
// is then examined again.
const LocationRecord kCompany = fixture::company("C1", "Demo Company", "O:\\DATA\\C1");

// `decl` read from or written to a file of the company folder, by its full name.
rt::TableDecl placed(const rt::TableDecl& decl, const fs::path& file) {
  static std::vector<std::string> names;  // the declarations keep views of their names
  names.push_back(file.string());
  rt::TableDecl at = decl;
  at.file = names.back();
  // Without a name variable the declaration goes by the full path in `file`, so a test can open a
  // table without disturbing the names the converter keeps in its globals.
  at.nameVariable = nullptr;
  return at;
}

struct ConversionTest : ::testing::Test {
  shelltest::Installation installation;
  // Collects the debug lines of the run; `stoppedSilently` searches them, since a silent run shows
  // no box.
  rt::DebugOutputCapture output;

  ConversionTest() {
    convtest::resetConverter({"C1", "EXIT", "SILENT"});
    convtest::converterInstallation(installation.build(), std::span<const LocationRecord>(&kCompany, 1));
  }
  fs::path folder() const { return installation.folder() / "DATA/C1"; }

  // The file is named by the declaration itself, so an old set kept under another name, such as
  // `KERZL.TPS`, lands where the conversion looks for it. `memos` runs parallel to `rows` and
  // stays empty for a table without memos.
  template <class Record>
  void oldFile(const rt::TableDecl& decl, const std::vector<Record>& rows, std::vector<std::string> memos = {}) {
    installation.build().table(decl, "DATA\\C1\\" + std::string(decl.file), std::span<const Record>(rows),
                               std::span<const std::string>(memos));
  }

  // `merlu`, ready for ?Go to start a run in which the checks find `label` in the old set
  // `status` names; silent, or asking the user.
  std::unique_ptr<Headless> merluFor(std::string_view label, std::string status, const Conversion* replacing = nullptr,
                                     bool silent = true) {
    convtest::resetConverter(silent ? std::vector<std::string>{"C1", "EXIT", "SILENT"}
                                    : std::vector<std::string>{"C1", "EXIT"});
    // Has to come before the replacement below, which overwrites one of the converters registered
    // here.
    registerConversions();
    if (replacing != nullptr) {
      // Sets count from 1 and the converters from 0, so a replacement for set 9 goes into slot 8.
      // The slot must already exist, as nothing here enlarges the list.
      for (CheckedTable& table : conversionPlan().tables) {
        if (table.label == label)
          table.converters[static_cast<std::size_t>(replacing->set) - 1] = converter(*replacing);
      }
    }
    // Stands in for the real checks: it looks at no file and just stores the status. The lambda
    // runs after this function has returned, so it owns copies of the label and the status.
    conversionPlan().checkAllFiles = [label = std::string(label), status] {
      ConversionStatus(label) = status;
      return std::uint8_t{0};
    };
    return std::make_unique<Headless>(shelltest::onPress(convtest::merlu()));
  }

  // That run; `answers` answer the message boxes in turn. Answers what the run showed.
  std::vector<ShownMessage> convert(std::string_view label, std::string status, std::vector<int> answers = {},
                                    const Conversion* replacing = nullptr) {
    std::unique_ptr<Headless> ui = merluFor(label, status, replacing);
    // The answers must be queued before the press, because the boxes come up while the run is
    // going on. A test that expects no box passes none and checks that the returned list is empty.
    for (int answer : answers) ui->answerMessage(answer);
    ui->press("?Go");
    return ui->messages();
  }

  std::vector<std::string> log() const {
    std::vector<fs::path> logs = convtest::logsIn(folder());
    // With no log or more than one the result is empty, so a test that runs twice in the same
    // folder removes the first log before the second run.
    return logs.size() == 1 ? convtest::fileLines(logs[0]) : std::vector<std::string>{};
  }
  bool logHas(std::string_view line) const {
    std::vector<std::string> lines = log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // For lines that end in an error text the test does not want to fix word for word.
  bool logHasStart(std::string_view start) const {
    std::vector<std::string> lines = log();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
  }
  // A silent run that stopped tells no one but its logs.
  bool stoppedSilently() const {
    // Both signs are required: the debug line and the exit status 1. Each lives in the process
    // that ran the conversion, so a run inside a child has to be judged inside that child.
    std::vector<std::string> lines = output.lines();
    return std::find(lines.begin(), lines.end(), "! SM: Stopped: C1") != lines.end() && ExitStatus == 1;
  }

  // The records of a table file as its current declaration opens it (fails the test when it does not).
  template <class Record>
  std::vector<Record> currentRecords(const rt::TableDecl& decl, std::string_view file) {
    Record record;
    const rt::TableDecl tableDecl = placed(decl, folder() / file);
    rt::Table table(tableDecl, record);
    table.open();
    EXPECT_EQ(rt::errorCode(), 0) << file << ": " << rt::error();
    std::vector<Record> records;
    // A table that did not open is not read; the caller gets an empty list along with the failed
    // expectation.
    if (rt::errorCode() != 0) return records;
    table.set();
    for (table.next(); rt::errorCode() == 0; table.next()) records.push_back(record);
    return records;
  }
};

// The old `DESC` is dropped in all three rows. For type `Q` the old `FOB` moves to `DESC` and
// leaves `FOB` blank; lower-case `q` does not count as `Q`, so it is treated like `I` and keeps
// its `FOB`.
TEST_F(ConversionTest, OrderMasterSet4MovesTheDescriptionByTypeAndPadsTheWidenedFields) {
  std::vector<PBoom_4Record> rows(3);
  const char* types[] = {"Q", "q", "I"};
  for (int i = 0; i < 3; ++i) {
    rows[i].SYSID = i + 1;
    rows[i].TYPE = types[i];
    rows[i].NUM = 100 + i;
    rows[i].FOB = "Kitchen cabinets";
    rows[i].DESC = "old description";
    rows[i].ORDER = "ORD1234567";
    rows[i].TAX_AREA = "NYC";
    rows[i].AREA_RATE = *rt::Decimal::parse("8.375");
  }
  oldFile(PBoom_4Decl, rows);
  EXPECT_TRUE(convert("PBoom", "OLD_4").empty());
  EXPECT_TRUE(logHas("Converted PBoom: 3 records from set 4."));
  EXPECT_FALSE(fs::exists(folder() / "CONV0001.BTV"));
  std::vector<PBoomRecord> orders = currentRecords<PBoomRecord>(PBoomDecl, "PBOOM.BTV");
  ASSERT_EQ(orders.size(), 3u);
  // The 16 characters of the text and 14 blanks fill the 30 of the field. `ORDER` likewise grows
  // from 10 to 20 characters, and the added part must be blanks.
  EXPECT_EQ(orders[0].DESC.view(), "Kitchen cabinets" + std::string(14, ' '));
  EXPECT_EQ(orders[0].FOB.view(), std::string(30, ' '));
  for (int i : {1, 2}) {
    EXPECT_EQ(orders[i].DESC.view(), std::string(30, ' '));
    EXPECT_EQ(orders[i].FOB.view(), "Kitchen cabinets" + std::string(14, ' '));
  }
  EXPECT_EQ(orders[1].ORDER.view(), "ORD1234567" + std::string(10, ' '));
  EXPECT_EQ(orders[1].TAX_AREA.view(), "NYC  ");
  EXPECT_EQ(orders[1].NUM, 101);
  EXPECT_EQ(rt::Decimal(orders[1].AREA_RATE), *rt::Decimal::parse("8.375"));
}

TEST_F(ConversionTest, OrderMasterSet9KeepsEveryValue) {
  std::vector<PBoom_9Record> rows(2);
  for (int i = 0; i < 2; ++i) {
    rows[i].SYSID = 7 + i;
    rows[i].TYPE = "O";
    rows[i].FOB = "FOB " + std::to_string(i);
    rows[i].DESC = "Desc " + std::to_string(i);
    rows[i].RECMODEL4 = "Model " + std::to_string(i);
    rows[i].TV_QTY = 3;
    rows[i].SHIP_COST = *rt::Decimal::parse("12.50");
  }
  oldFile(PBoom_9Decl, rows);
  convert("PBoom", "OLD_9");
  EXPECT_TRUE(logHas("Converted PBoom: 2 records from set 9."));
  std::vector<PBoomRecord> orders = currentRecords<PBoomRecord>(PBoomDecl, "PBOOM.BTV");
  ASSERT_EQ(orders.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    PBoomRecord expected;
    // The expected record is built with the same mapping the conversion starts from, and the whole
    // record is compared, so a field altered on the way shows up. `DESC` is also checked against
    // its literal text, which does not depend on the mapping.
    rt::mapRecord(rows[i], expected);
    EXPECT_EQ(orders[i].view(), expected.view()) << i;
    EXPECT_EQ(orders[i].DESC.str(), "Desc " + std::to_string(i));
  }
}

// The code table's old keys are as unique as its current ones, so a valid old file has no record
// the new file refuses: here every record is given SYSID 1 after the mapping.
std::uint8_t oneSysId(ConversionContext& context) {
  context.newRecord<PBstrRecord>().SYSID = 1;
  return 0;
}

// Row one is added with `SYSID` 1, and rows two and three then collide with it. Each refusal is
// logged by type and code and the run goes on; the count of 3 is of records read, while one record
// ends up in the table.
TEST_F(ConversionTest, CodeTableNamesARefusedCodeAndStillCountsIt) {
  std::vector<PBstr_1Record> rows(3);
  for (int i = 0; i < 3; ++i) {
    rows[i].SYSID = i + 1;
    rows[i].TYPE = "TX";
    rows[i].C1 = "A" + std::to_string(i + 1);
    rows[i].C2 = "Z";
    rows[i].D1 = "Desc";
  }
  oldFile(PBstr_1Decl, rows);
  Conversion refusing = ConvertPBstrSet1;
  refusing.each = oneSysId;
  std::unique_ptr<Headless> ui = merluFor("PBstr", "OLD", &refusing, false);
  ui->answerMessage(Button::Yes);  // "Convert now?"
  // The first box is already answered, so the hold applies to the second one, the closing
  // question. While it stays open the progress window still exists and can be read.
  ui->holdMessage();
  ui->press("?Go");
  // Behind the closing question the progress window shows the file and its records.
  HeadlessWindow progress = ui->window("Converting Files");
  EXPECT_EQ(progress.text("?SOURCENAME"), "PBSTR.BTV");
  EXPECT_EQ(rt::trim(progress.text("?L:COUNT")), "3");
  EXPECT_EQ(rt::trim(progress.text("?L:RECCOUNT")), "3");
  ui->answerHeld(Button::No);
  std::vector<ShownMessage> shown = ui->messages();
  EXPECT_TRUE(logHas("Unable to add Type:TX  Code:A2 Z  to PBstr.  Error: 40 Creates Duplicate Key."));
  EXPECT_TRUE(logHas("Unable to add Type:TX  Code:A3 Z  to PBstr.  Error: 40 Creates Duplicate Key."));
  EXPECT_TRUE(logHas("Converted PBstr: 3 records from set 1."));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].caption, "Confirm Log View");
  std::vector<PBstrRecord> codes = currentRecords<PBstrRecord>(PBstrDecl, "PBSTR.BTV");
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].C1.str(), "A1");
}

// The rows leave `ACTIVE` alone, so the 1 in the result comes from the conversion. `CODE()` and
// `RATE` show that the remaining values came through unchanged.
TEST_F(ConversionTest, CodeTableSet1RecordsBecomeActive) {
  std::vector<PBstr_1Record> rows(2);
  for (int i = 0; i < 2; ++i) {
    rows[i].SYSID = i + 1;
    rows[i].TYPE = "TX";
    rows[i].C1 = "A" + std::to_string(i + 1);
    rows[i].D1 = "Desc";
    rows[i].RATE = *rt::Decimal::parse("1.250");
  }
  oldFile(PBstr_1Decl, rows);
  EXPECT_TRUE(convert("PBstr", "OLD").empty());
  EXPECT_TRUE(logHas("Converted PBstr: 2 records from set 1."));
  std::vector<PBstrRecord> codes = currentRecords<PBstrRecord>(PBstrDecl, "PBSTR.BTV");
  ASSERT_EQ(codes.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(codes[i].ACTIVE, 1);
    EXPECT_EQ(codes[i].CODE(), rows[i].CODE());
    EXPECT_EQ(rt::Decimal(codes[i].RATE), *rt::Decimal::parse("1.250"));
  }
}

TEST_F(ConversionTest, MemoTableTakesTheWholeMemoAndNamesARefusedRowInEightyCharacters) {
  std::string longMemo;
  for (int i = 0; longMemo.size() < 1400; ++i) longMemo += "note " + std::to_string(i) + ' ';
  // The loop stops at 1400 characters or more; cutting to 1398 and adding two blanks gives exactly
  // 1400, with an ending that would be lost if the memo were trimmed.
  longMemo.resize(1398);
  longMemo += "  ";  // stored trailing blanks stay
  std::vector<PB7mm_1Record> rows(3);
  for (int i = 0; i < 3; ++i) {
    rows[i].TYPE = "OM";
    rows[i].SYSID = 4711;
    // The sequences are 0, 1, 1, so the third row repeats the key of the second and is the one
    // refused.
    rows[i].SEQ = i == 2 ? 1 : i;
  }
  oldFile(PB7mm_1Decl, rows, {longMemo, "", "The second text of sequence one"});
  convert("PB7mm", "OLD", {Button::No});
  // The line shows the first 20 characters of the memo. Up to and including `Error: 40 ` it takes
  // 71 characters, so the cut at 80 leaves `Creates D` of the error text.
  std::string refused = "Unable to add to PB7mm (OM-4711-1 M: The second text of s).  Error: 40 Creates Duplicate Key.";
  EXPECT_TRUE(logHas(refused.substr(0, 80)));
  EXPECT_TRUE(logHas("Converted PB7mm: 3 records from set 1."));
  std::vector<PB7mmRecord> memos = currentRecords<PB7mmRecord>(PB7mmDecl, "PB7mm.BTV");
  ASSERT_EQ(memos.size(), 2u);
  EXPECT_EQ(std::string_view(memos[0].MEMO), longMemo);
  EXPECT_EQ(std::string_view(memos[1].MEMO), "");
}

// A large memo table is copied by the storage in runs of records; the run holding a record the new
// unique key refuses, and every record after it, go one by one, so that each refused record is
// logged with its memo and the others keep their order, ids and memos.
TEST_F(ConversionTest, ALargeTableNamesEachRefusedRowAndKeepsTheRestInOrder) {
  constexpr int kRows = 2500;
  std::vector<PB7mm_1Record> rows(kRows);
  std::vector<std::string> memos;
  for (int i = 0; i < kRows; ++i) {
    rows[i].TYPE = "OM";
    rows[i].SYSID = i + 1;
    // Some memos end in two blanks, which the copy must keep. Rows 1500 and 2400 are not multiples
    // of 7, so the two memos quoted in the log carry none.
    memos.push_back("memo " + std::to_string(i + 1) + (i % 7 == 0 ? "  " : ""));
  }
  // Row 1500 would have id 1501 but gets 1500, the id of row 1499. Its memo remains `memo 1501`,
  // which is why the expected log line adds one to the id.
  for (int refused : {1500, 2400}) rows[refused].SYSID = refused;  // the record before's key
  oldFile(PB7mm_1Decl, rows, memos);
  convert("PB7mm", "OLD", {Button::No});
  for (std::string sysId : {"1500", "2400"}) {
    std::string refused = "Unable to add to PB7mm (OM-" + sysId + "-0 M: memo " + std::to_string(std::stoi(sysId) + 1) +
                          ").  Error: 40 Creates Duplicate Key.";
    EXPECT_TRUE(logHas(refused.substr(0, 80))) << refused;
  }
  EXPECT_TRUE(logHas("Converted PB7mm: 2500 records from set 1."));
  std::vector<PB7mmRecord> converted = currentRecords<PB7mmRecord>(PB7mmDecl, "PB7mm.BTV");
  ASSERT_EQ(converted.size(), static_cast<std::size_t>(kRows - 2));
  std::vector<std::int32_t> expected;
  for (int i = 0; i < kRows; ++i) {
    // Ids 1501 and 2401 are missing from the result, which leaves 2498 records.
    if (i != 1500 && i != 2400) expected.push_back(i + 1);
  }
  for (std::size_t i = 0; i < converted.size(); ++i) {
    ASSERT_EQ(converted[i].SYSID, expected[i]) << i;
    // Id k was planted with the memo at index k - 1, so a memo attached to the wrong record after
    // a refusal is noticed.
    ASSERT_EQ(std::string_view(converted[i].MEMO), memos[static_cast<std::size_t>(expected[i] - 1)]) << i;
  }
}

// Old and current set share one record layout and differ in the file that holds them, so the
// records must be equal byte for byte. The old file has a different name from the new one and is
// still there afterwards.
TEST_F(ConversionTest, RegionTableMovesIntoItsBtrieveFileAndKeepsTheTopSpeedFile) {
  std::vector<KErzlRecord> rows(2);
  rows[0].SYSID = 1, rows[0].REGION = "NORTH", rows[0].ZIPCODE = "10001";
  rows[1].SYSID = 2, rows[1].REGION = "SOUTH", rows[1].ZIPCODE = "30301";
  oldFile(KErzl_1Decl, rows);
  convert("KErzl", "OLD");
  EXPECT_TRUE(logHas("Converted KErzl records."));
  EXPECT_TRUE(fs::exists(folder() / "KERZL.TPS"));
  std::vector<KErzlRecord> regions = currentRecords<KErzlRecord>(KErzlDecl, "KERZL.BTV");
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[1].view(), rows[1].view());
}

// The wording differs by table: some converters report a count of 0, others say `empty`, with or
// without the set number. Each case therefore carries its full line.
TEST_F(ConversionTest, AnEmptyOldFileWritesItsTablesResultLine) {
  struct Case {
    std::string label, status;
    const rt::TableDecl* old;
    const rt::TableDecl* current;
    std::string line;
  };
  const Case cases[] = {
      {"PBoom", "OLD", &PBoom_1Decl, &PBoomDecl, "Converted PBoom: 0 records from set 1."},
      {"PBstr", "OLD_2", &PBstr_2Decl, &PBstrDecl, "Converted PBstr: 0 records from set 2."},
      {"PB7mm", "OLD", &PB7mm_1Decl, &PB7mmDecl, "Converted empty PB7mm from set 1."},
      {"PB3mm", "OLD", &PB3mm_1Decl, &PB3mmDecl, "Converted empty PB3mm from set 1."},
      {"KErzl", "OLD", &KErzl_1Decl, &KErzlDecl, "Converted empty KErzl."},
      {"KErft", "OLD", &KErft_1Decl, &KErftTarget, "Converted empty KErft."},
      {"KErdf", "OLD", &KErdf_1Decl, &KErdfTarget, "Converted empty KErdf."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The record type changes from case to case, so the table is bound to raw bytes of the size
    // its layout gives.
    std::vector<std::byte> buffer(c.old->layout->size);
    const rt::TableDecl emptyDecl = placed(*c.old, folder() / c.old->file);
    rt::Table empty(emptyDecl, buffer.data(), buffer.size());
    empty.create();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    convert(c.label, c.status);
    EXPECT_TRUE(logHas(c.line));
    // The table now opens, empty, in its current layout.
    std::vector<std::byte> record(c.current->layout->size);
    const rt::TableDecl currentDecl = placed(*c.current, folder() / c.current->file);
    rt::Table converted(currentDecl, record.data(), record.size());
    converted.open();
    EXPECT_EQ(rt::errorCode(), 0) << rt::error();
    EXPECT_EQ(converted.records(), 0u);
    // `log()` needs exactly one log in the folder, so the next case must not find this one.
    for (const auto& log : convtest::logsIn(folder())) fs::remove(log);
  }
}

// The refusal comes at the opening, before anything is written. Reading the file with its old
// declaration at the end proves that both layout and records are as before.
TEST_F(ConversionTest, AnOldFileHeldByAnotherProgramStopsTheRunAtItsOpening) {
  oldFile(PBoom_1Decl, std::vector<PBoom_1Record>(2));
  fixture::ChildProcess holder([this](const std::function<void()>& ready) {
    PBoom_1Record record;
    const rt::TableDecl heldDecl = placed(PBoom_1Decl, folder() / "PBOOM.BTV");
    rt::Table held(heldDecl, record);
    held.open(rt::accessReadWriteDenyWrite);
    // Signals after the file is open, so the parent, which waits for it, cannot start its run too
    // early. The error code becomes the child's exit status, and 0 confirms that the file really
    // was held.
    ready();
    return rt::errorCode();
  });
  holder.waitReady();
  EXPECT_TRUE(convert("PBoom", "OLD").empty());
  EXPECT_TRUE(logHasStart("Opening old PBoom  Error: 32 "));
  EXPECT_TRUE(stoppedSilently());
  EXPECT_FALSE(logHasStart("Converted PBoom"));
  EXPECT_EQ(holder.wait(), 0);
  EXPECT_EQ(currentRecords<PBoom_1Record>(PBoom_1Decl, "PBOOM.BTV").size(), 2u);
}

// A look-up the mapping would read: the code table, opened in its current layout.
std::uint8_t readsTheCodeTable(ConversionContext& context) {
  PBstrRecord& code = context.lookup<PBstrRecord>(0);
  // The key field is filled in the look-up's own record and `get` then reads by that key into the
  // same record. A code that is not found leaves a nonzero error code and gives the text `no
  // code`.
  code.SYSID = 1;
  context.lookups[0]->get(PBS_K__);
  context.newRecord<PBoomRecord>().DESC = rt::errorCode() == 0 ? code.D1.view() : "no code";
  return 0;
}

TEST_F(ConversionTest, ALookUpIsReadOpenAndAMissingOneStopsTheRunAtItsText) {
  oldFile(PBoom_9Decl, std::vector<PBoom_9Record>(1));
  Conversion withLookUp = ConvertPBoomSet9;
  // The text paired with the declaration begins the log line when the table cannot be opened,
  // which is how the first run below is recognised.
  withLookUp.lookups = {{&PBstrDecl, "Opening PBS for OOM"}};
  withLookUp.each = readsTheCodeTable;
  EXPECT_TRUE(convert("PBoom", "OLD_9", {}, &withLookUp).empty());
  EXPECT_TRUE(logHas("Opening PBS for OOM  Error: 2 File Not Found"));
  EXPECT_TRUE(stoppedSilently());
  EXPECT_FALSE(logHasStart("Converted PBoom"));
  // The first run stopped before replacing the table, so the second can convert the same old file
  // once its log is out of the way.
  for (const auto& log : convtest::logsIn(folder())) fs::remove(log);

  std::vector<PBstrRecord> codes(1);
  codes[0].SYSID = 1;
  codes[0].D1 = "Looked up";
  installation.build().table(PBstrDecl, "DATA\\C1\\PBSTR.BTV", std::span<const PBstrRecord>(codes));
  EXPECT_TRUE(convert("PBoom", "OLD_9", {}, &withLookUp).empty());
  std::vector<PBoomRecord> orders = currentRecords<PBoomRecord>(PBoomDecl, "PBOOM.BTV");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].DESC.str(), "Looked up");
}

// The run must fail in the middle: the file opens, some records are read, and a later read meets
// the damage. The progress count therefore has to lie between 0 and 400, both excluded.
TEST_F(ConversionTest, AFileDamagedAfterItsFirstRecordsStopsTheRunAtTheRead) {
  std::vector<PB7mm_1Record> rows(400);
  std::vector<std::string> memos;
  for (int i = 0; i < 400; ++i) {
    rows[i].TYPE = "OM", rows[i].SYSID = i + 1;
    memos.push_back(std::string(1300, static_cast<char>('a' + i % 26)));
  }
  oldFile(PB7mm_1Decl, rows, memos);
  fs::path file = folder() / "PB7MM.BTV";
  std::uintmax_t size = fs::file_size(file);
  {
    // Opened for reading and writing so that the file is not truncated. The damage starts at the
    // middle and covers a tenth of the size, which leaves the beginning intact and the length
    // unchanged.
    std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
    damage.seekp(static_cast<std::streamoff>(size / 2));
    std::string garbage(static_cast<std::size_t>(size / 10), '\xff');
    damage.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  std::unique_ptr<Headless> ui = merluFor("PB7mm", "OLD", nullptr, false);
  ui->answerMessage(Button::Yes);  // "Convert now?"
  // The boxes come in the order of these calls: the start question is answered, the error message
  // is held for a look at the progress window, and the last box gets its No after the held one is
  // released.
  ui->holdMessage();
  ui->answerMessage(Button::No);
  ui->press("?Go");
  // Behind the message the progress window shows the old file and how far the run came.
  HeadlessWindow progress = ui->window("Converting Files");
  EXPECT_EQ(progress.text("?SOURCENAME"), "PB7MM.BTV");
  EXPECT_EQ(progress.text("?PATHSTRING"), "PB7MM.BTV");
  int count = std::stoi(progress.text("?L:COUNT"));
  EXPECT_GT(count, 0);
  EXPECT_LT(count, 400);
  ui->answerHeld(Button::Ok);
  std::vector<ShownMessage> shown = ui->messages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown[1].text.starts_with("Getting next old PB7mm||Error: 90")) << shown[1].text;
  EXPECT_FALSE(logHasStart("Converted PB7mm"));
  // The damaged file is still in place; a run that stops at a read must not put its partial result
  // there.
  EXPECT_EQ(fs::file_size(file), size);
}

// The work file cannot grow past a limit, as on a full disk: the streamed adds are lost, so the
// flush fails, and the table keeps its old layout and records.
TEST_F(ConversionTest, AFailedFlushLeavesTheOldTableAndEndsTheRunInErrors) {
  std::vector<PBoom_1Record> rows(3000);
  for (int i = 0; i < 3000; ++i) rows[i].SYSID = i + 1, rows[i].TYPE = "I";
  oldFile(PBoom_1Decl, rows);
  fs::path file = folder() / "PBOOM.BTV";
  std::uintmax_t size = fs::file_size(file);
  // The limit goes on a child process because a lowered hard limit cannot in general be raised
  // again and would burden the later tests. Exit status 1 means a box was shown, 2 that the silent
  // stop was not seen.
  fixture::ChildProcess run([&](const std::function<void()>&) {
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the program can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{static_cast<rlim_t>(size + 64 * 1024), static_cast<rlim_t>(size + 64 * 1024)};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (!convert("PBoom", "OLD").empty()) return 1;
    return stoppedSilently() ? 0 : 2;
  });
  EXPECT_EQ(run.wait(), 0);
  EXPECT_FALSE(logHasStart("Converted PBoom"));
  EXPECT_TRUE(logHasStart("Flushing new PBoom  Error: "));
  EXPECT_EQ(fs::file_size(file), size);
  EXPECT_EQ(currentRecords<PBoom_1Record>(PBoom_1Decl, "PBOOM.BTV").size(), 3000u);
}

// A large load's work file builds its keys that allow duplicates at its flush: a build that fails
// is a failed flush, which stops the run before the table is replaced.
TEST_F(ConversionTest, AFailedBuildOfTheWorkFilesKeysStopsTheRunAndLeavesTheTable) {
  // The number of rows is taken from the runtime's own threshold, so the test keeps reaching the
  // large-load path if that value changes.
  std::vector<PBoom_1Record> rows(rt::largeLoadAdds);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].SYSID = static_cast<std::int32_t>(i + 1), rows[i].TYPE = "I";
  oldFile(PBoom_1Decl, rows);
  fs::path file = folder() / "PBOOM.BTV";
  std::string before = fixture::fileBytes(file);
  {
    // The refusal is for the work file's name and ends with this block, before the results are
    // examined.
    fixture::IndexBuildRefusal refusal("CONV0001.BTV");
    EXPECT_TRUE(convert("PBoom", "OLD").empty());
  }
  EXPECT_TRUE(stoppedSilently());
  EXPECT_TRUE(logHasStart("Flushing new PBoom  Error: 5 ")) << (log().empty() ? "" : log().back());
  EXPECT_FALSE(logHasStart("Converted PBoom"));
  // Compares the bytes and not just the size, so a table rewritten at the same length would also
  // be caught.
  EXPECT_EQ(fixture::fileBytes(file), before);
}

TEST_F(ConversionTest, AFailedReplaceWritesNoResultLine) {
  std::vector<KErzlRecord> rows(2);
  rows[0].SYSID = 1, rows[1].SYSID = 2;
  oldFile(KErzl_1Decl, rows);
  // An empty current file already stands where the result has to go. The old records are in the
  // TopSpeed file, so reading them succeeds and the run gets as far as the replacement.
  installation.build().table(KErzlDecl, "DATA\\C1\\KERZL.BTV", std::span<const KErzlRecord>());
  fixture::ChildProcess holder([this](const std::function<void()>& ready) {
    KErzlRecord record;
    const rt::TableDecl heldDecl = placed(KErzlDecl, folder() / "KERZL.BTV");
    rt::Table held(heldDecl, record);
    // Even an opening that denies others nothing is enough to prevent the replacement. The run
    // must then report the failure, delete its work file and write no `Converted` line.
    held.open(rt::accessReadWriteDenyNone);
    ready();
    return rt::errorCode();
  });
  holder.waitReady();
  EXPECT_TRUE(convert("KErzl", "OLD").empty());
  EXPECT_TRUE(logHasStart("Unable to replace old KErzl.  Error: "));
  EXPECT_FALSE(logHasStart("Converted"));
  EXPECT_TRUE(stoppedSilently());
  EXPECT_FALSE(fs::exists(folder() / "CONV0001.BTV"));
  EXPECT_EQ(holder.wait(), 0);
}

// Checks the registered data without converting anything: old declarations must be bound to the
// source name and current ones to the target name. A table or rule added with the wrong binding or
// a field of another layout fails here, with the table's label in the message.
TEST(ConversionRegistry, EveryTableIsBoundAndEveryRuleNamesFieldsOfItsOwnLayouts) {
  for (const CheckedTable& table : checkedTables()) {
    EXPECT_NE(table.current, nullptr) << table.label;
    EXPECT_TRUE(boundToTarget(*table.current)) << table.label;
    for (const rt::TableDecl* old : table.oldSets) EXPECT_TRUE(boundToSource(*old)) << old->label;
  }
  for (const Conversion* row : registeredConversions()) {
    EXPECT_TRUE(validRules(*row)) << row->to->label << " set " << row->set;
  }
}

}  // namespace
}  // namespace conv
