// The rules a conversion row applies after the mapping rule, and its reading orders, run through
// RunConversion on a pair of small layouts in a scratch folder.
#include "conversion/converters/conversion_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "conversion/converters/conversion.h"
#include "conversion/tables/conversion_names.h"
#include "runtime/base/date_time.h"
#include "runtime/data/errors.h"
#include "tests/support/scratch_folder.h"

namespace conv {
namespace {

// Three of the tests write an old-layout file, hand a `Conversion` row to `RunConversion` and read
// `RULES.BTV` back through the new layout. The two layouts share some field names and differ in
// others, so a value in the result shows whether the mapping or a rule put it there. The fixture
// passes file names through the globals `SOURCENAME` and `TARGETNAME` and sees failures through
// `rt::errorCode()`, so the name has to be set before a table is created or opened. The last test
// touches no file and puts good and bad rows to `validRules`.
#define RULES_1_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(FROM, rt::String<3>)        \
  F(PAID_DATE, rt::Long)        \
  F(PH_A, rt::String<3>)        \
  F(DESC, rt::String<10>)       \
  F(NULL_, rt::Byte)
RT_RECORD(Rules_1Record, RULES_1_FIELDS)
#define RULES_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ORIGIN, rt::String<3>)    \
  F(PAID_FLAG, rt::Byte)      \
  F(PH_A, rt::String<3>)      \
  F(DESC, rt::String<10>)     \
  F(PWDATE, rt::Long)         \
  F(ACTIVE, rt::Byte)         \
  F(EMV_HOST, rt::String<15>)
RT_RECORD(RulesRecord, RULES_FIELDS)

inline constexpr rt::KeyDecl RUL_1_K__{"RUL_1:K__", "SYSID", rt::keyUnique};
inline constexpr rt::TableDecl RulesDecl{
    .label = "Rules", .prefix = "RUL", .file = "RULES.BTV", .nameVariable = targetName, .layout = &RulesRecordLayout};
// The unique key gives the backwards test an order to read by. `RulesDecl` declares no key, so no
// converted record can be refused as a duplicate.
inline constexpr rt::TableDecl Rules_1Decl =
    oldSet(RulesDecl, "Rules_1", "RUL_1", Rules_1RecordLayout, "", {&RUL_1_K__});

// `ORIGIN` and `PAID_FLAG` name their source field because the old layout calls it something else.
// `DESC` exists in both layouts, so the mapping would carry it over and the blank rule has
// something to clear.
const Conversion kRules{
    .from = &Rules_1Decl,
    .to = &RulesDecl,
    .rules = {number(&RulesRecord::SYSID), from(&RulesRecord::ORIGIN, &Rules_1Record::FROM),
              flagNonZero(&RulesRecord::PAID_FLAG, &Rules_1Record::PAID_DATE), blankNul(&RulesRecord::PH_A),
              blank(&RulesRecord::DESC), today(&RulesRecord::PWDATE, -1), set(&RulesRecord::ACTIVE, 1),
              set(&RulesRecord::EMV_HOST, "127.0.0.1")}};

struct RulesTest : ::testing::Test {
  fixture::ScratchFolder scratch;

  // Adds go through `buffer`, the record the table is bound to, so each row is copied there first.
  void oldFile(const std::vector<Rules_1Record>& rows) {
    Rules_1Record buffer;
    SOURCENAME = "RULES.BTV";
    rt::Table table(Rules_1Decl, buffer);
    table.create();
    table.open();
    for (const Rules_1Record& row : rows) {
      buffer = row;
      table.add();
    }
    table.close();
  }
  std::vector<RulesRecord> converted() {
    RulesRecord buffer;
    TARGETNAME = "RULES.BTV";
    rt::Table table(RulesDecl, buffer);
    table.open();
    EXPECT_EQ(rt::errorCode(), 0) << rt::error();
    std::vector<RulesRecord> records;
    // `set()` puts the reading position before the first record. The end of the table shows as a
    // nonzero error code, which ends the loop.
    table.set();
    for (table.next(); rt::errorCode() == 0; table.next()) records.push_back(buffer);
    return records;
  }
};

TEST_F(RulesTest, EveryRuleActsOnTheMappedRecordAndNumberingStartsAfreshEachRun) {
  std::vector<Rules_1Record> rows(3);
  for (int i = 0; i < 3; ++i) {
    rows[i].SYSID = 50 + i;
    rows[i].FROM = "AP" + std::to_string(i);
    rows[i].PAID_DATE = i == 1 ? 0 : 80000 + i;
    // The explicit length 3 keeps the leading NUL; built from the bare literal, the string would
    // be empty. The expected result is three blanks, so the rule clears the whole field and not
    // just the NUL.
    rows[i].PH_A = i == 2 ? std::string("\0xy", 3) : "212";
    rows[i].DESC = "kept?";
  }
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    oldFile(rows);
    // A stale counter: if the run did not reset it, the new ids would go on from 40 instead of
    // being 1, 2, 3.
    L.NEXTID = 40;
    ASSERT_EQ(RunConversion(kRules), 0);
    std::vector<RulesRecord> records = converted();
    ASSERT_EQ(records.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(records[i].SYSID, i + 1);
      EXPECT_EQ(records[i].ORIGIN.str(), "AP" + std::to_string(i));
      EXPECT_EQ(records[i].PAID_FLAG, i == 1 ? 0 : 1);
      EXPECT_EQ(records[i].PH_A.view(), i == 2 ? "   " : "212");
      EXPECT_EQ(records[i].DESC.view(), std::string(10, ' '));
      EXPECT_EQ(records[i].PWDATE, rt::today() - 1);
      EXPECT_EQ(records[i].ACTIVE, 1);
      EXPECT_EQ(records[i].EMV_HOST.str(), "127.0.0.1");
    }
    // The work file the new records were written to must not outlast the run.
    EXPECT_FALSE(std::filesystem::exists("CONV0001.BTV"));
  }
}

TEST_F(RulesTest, ABackwardsReadNumbersTheRecordsFromTheKeysEnd) {
  std::vector<Rules_1Record> rows(3);
  // `SYSID` is renumbered by the rules, so `FROM` carries the old id as text. Ids 10, 20, 30 read
  // from the key's end must arrive as 30, 20, 10.
  for (int i = 0; i < 3; ++i) rows[i].SYSID = 10 * (i + 1), rows[i].FROM = std::to_string(10 * (i + 1));
  oldFile(rows);
  Conversion backwards = kRules;
  backwards.backwardsBy = &RUL_1_K__;
  ASSERT_EQ(RunConversion(backwards), 0);
  std::vector<RulesRecord> records = converted();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].ORIGIN.str(), "30");
  EXPECT_EQ(records[2].ORIGIN.str(), "10");
}

TEST_F(RulesTest, AnOldTopSpeedFileIsRemovedOnlyWhenTheRowSaysSo) {
  constexpr rt::TableDecl inTopSpeed = inFile(Rules_1Decl, "RULES.TPS", rt::Driver::TopSpeed);
  for (bool removeOld : {false, true}) {
    SCOPED_TRACE(removeOld);
    Rules_1Record buffer;
    buffer.SYSID = 5;
    SOURCENAME = "RULES.TPS";
    rt::Table old(inTopSpeed, buffer);
    old.create();
    old.open();
    old.add();
    old.close();
    // Without rules the mapping works alone, so `SYSID` stays 5 instead of being numbered 1.
    Conversion row{.from = &inTopSpeed, .to = &RulesDecl, .removeOld = removeOld};
    ASSERT_EQ(RunConversion(row), 0);
    EXPECT_EQ(std::filesystem::exists("RULES.TPS"), !removeOld);
    ASSERT_EQ(converted().size(), 1u);
    EXPECT_EQ(converted()[0].SYSID, 5);
  }
}

TEST(ConversionRules, ARuleFieldOfAnotherLayoutIsFound) {
  Conversion wrong = kRules;
  EXPECT_TRUE(validRules(wrong));
  // A source field has to belong to the old layout and a target field to the new one; each of the
  // two bad rows breaks one half of that.
  wrong.rules = {from(&RulesRecord::ORIGIN, &RulesRecord::DESC)};
  EXPECT_FALSE(validRules(wrong));
  wrong.rules = {blank(&Rules_1Record::DESC)};
  EXPECT_FALSE(validRules(wrong));
}

}  // namespace
}  // namespace conv
