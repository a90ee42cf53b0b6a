/*
 * Reads a table of seven sections through views and checks which records come back and in what
 * order. The fixture fills the table, and each test opens views over it by key or order text, some
 * with a filter. Views deliver records into the shared RFS buffer, so the tests compare the SysIDs
 * found there after each step.
 */
#include "runtime/data/view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/bindings.h"
#include "runtime/data/errors.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;

class SectionView : public ::testing::Test {
 protected:
  void SetUp() override {
    table.create();
    table.open();
    // Records 2, 3 and 6 differ in name only by case, which shows where case counts; record 7 has
    // a zero parent and an empty name, to show which orders leave it out.
    const std::vector<std::tuple<int, int, const char*>> rows = {{1, 1, "beta"},  {2, 2, "Alpha"}, {3, 1, "alpha"},
                                                                 {4, 1, "Gamma"}, {5, 2, "delta"}, {6, 1, "ALPHA"},
                                                                 {7, 0, ""}};
    for (auto [id, type, name] : rows) {
      RFS.SysID = id;
      RFS.RFT_SysID = type;
      RFS.SectionName = name;
      table.add();
    }
    ASSERT_EQ(rt::errorCode(), 0);
  }

  // Steps until an error ends the loop, then expects that error to be the plain end of the
  // records, so a read failing otherwise cannot pass as a short list.
  std::vector<int> readOn(rt::View& view, int direction = 1) {
    std::vector<int> ids;
    while (true) {
      direction > 0 ? view.next() : view.previous();
      if (rt::errorCode() != 0) break;
      ids.push_back(RFS.SysID);
    }
    EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
    return ids;
  }

  // Members are destroyed in reverse, so the table goes before its buffer and the folder holding
  // its file.
  ScratchFolder folder;
  KErfsRecord RFS;
  rt::Table table{KErfsDecl, RFS};
  rt::BindScope scope;
};

TEST_F(SectionView, AKeyOrderWithARangeFilterOverABoundName) {
  std::int32_t parent = 1;
  rt::Bindings::current().bind("BRW1::Sort1:Reset:RFT:SysID", parent);
  rt::View view(table, RFS_K_RFT, "RFS:RFT_SysID = BRW1::Sort1:Reset:RFT:SysID");
  view.open();
  ASSERT_EQ(rt::errorCode(), 0);
  view.set();
  EXPECT_EQ(readOn(view), (std::vector<int>{3, 6, 1, 4}));
  view.set();
  EXPECT_EQ(readOn(view, -1), (std::vector<int>{4, 1, 6, 3}));

  // The view stays open; only the next set() picks up 2, moving the range from records 3, 6, 1, 4
  // to 2, 5.
  parent = 2;
  view.set();
  EXPECT_EQ(readOn(view), (std::vector<int>{2, 5})) << "the bound value is taken when the view is set";

  view.set();
  view.next();
  view.next();
  std::string position = view.position();
  view.set();
  // The position was taken on record 5, and next() after the reset returns that record itself,
  // despite the padding.
  view.reset(position + "      ");
  view.next();
  EXPECT_EQ(RFS.SysID, 5);
}

TEST_F(SectionView, OrderTextsReadThroughTheKeyTheyLead) {
  rt::View byName(table, "+UPPER(RFS:SectionName)");
  byName.open();
  ASSERT_EQ(rt::errorCode(), 0);
  byName.set();
  EXPECT_EQ(readOn(byName), (std::vector<int>{7, 2, 3, 6, 1, 5, 4})) << "no key leads with the name: every record";

  rt::View byType(table, "+RFS:RFT_SysID");
  byType.open();
  byType.set();
  EXPECT_EQ(readOn(byType), (std::vector<int>{3, 6, 1, 4, 2, 5}))
      << "read through RFS:K_RFT, which leaves out record 7";

  rt::View descending(table, "-RFS:SysID", "RFS:SysID <> 3");
  descending.open();
  descending.set();
  EXPECT_EQ(readOn(descending), (std::vector<int>{7, 6, 5, 4, 2, 1}));
}

TEST_F(SectionView, FiltersThatAreNotPlainComparisonsAreCheckedRecordByRecord) {
  rt::View view(table, RFS_K__, "UPPER(RFS:SectionName) = 'ALPHA' OR RFS:SysID = 5");
  view.open();
  view.set();
  EXPECT_EQ(readOn(view), (std::vector<int>{2, 3, 5, 6}));

  rt::View exact(table, RFS_K__, "RFS:SectionName = 'alpha' AND RFS:RFT_SysID >= 1");
  exact.open();
  exact.set();
  EXPECT_EQ(readOn(exact), (std::vector<int>{3})) << "a text comparison keeps its case";
}

TEST_F(SectionView, OpenedAfterTheTableWasSetItReadsOnFromThere) {
  RFS.RFT_SysID = 1;
  RFS.SectionName = "Beta";
  // Starts at parent 1, "Beta": records 3 and 6 sort earlier and are skipped, and without a filter
  // reading runs on into parent 2.
  table.setAt(RFS_K_RFT);
  rt::View view(table, RFS_K_RFT);
  view.open();
  EXPECT_EQ(readOn(view), (std::vector<int>{1, 4, 2, 5}));
}

TEST_F(SectionView, BadOrderAndFilterTextsFailTheOpen) {
  rt::View unknownField(table, "+RFS:Nothing");
  unknownField.open();
  EXPECT_EQ(rt::errorCode(), rt::errFunctionNotSupported);
  rt::View badFilter(table, RFS_K__, "RFS:SysID = = 3");
  badFilter.open();
  EXPECT_EQ(rt::errorCode(), rt::errFunctionNotSupported);
  EXPECT_FALSE(badFilter.isOpen());
  badFilter.next();
  EXPECT_EQ(rt::errorCode(), rt::errFileNotOpen);
}

}  // namespace
