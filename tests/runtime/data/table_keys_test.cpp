/*
 * Checks how a table reads, positions itself and writes through its keys, in files created afresh
 * in a scratch folder. A test puts key values into the record bound to the table, calls the table,
 * and then looks at rt::errorCode() and at the same record, which now holds what was read. Since
 * search values and results share that one record, key fields are filled in again before another
 * search. Most tests use the field sections, read by SysID or by RFT_SysID with SectionName; one
 * uses the account code, a unique key of four parts.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;

class Sections : public ::testing::Test {
 protected:
  void SetUp() override {
    table.create();
    table.open();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }

  // Clearing first keeps values of the record last read out of the new one. A failed ASSERT here
  // returns from this helper, not from the test that called it.
  void add(int sysId, int fileType, const char* name) {
    RFS.clear();
    RFS.SysID = sysId;
    RFS.RFT_SysID = fileType;
    RFS.SectionName = name;
    table.add();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }

  // SysIDs read from the current place on, in one direction, to the end.
  std::vector<int> readOn(int direction = 1) {
    std::vector<int> ids;
    while (true) {
      // The move comes before the read of the record, so after set() or reset() the first id is
      // that of the record at the place itself.
      direction > 0 ? table.next() : table.previous();
      if (rt::errorCode() != 0) break;
      ids.push_back(RFS.SysID);
    }
    // The loop ends on whatever error comes, so this tells the ordinary end of the records from a
    // read that failed. It has to be an EXPECT, as ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
    return ids;
  }

  // Members are destroyed in reverse order: the table goes before the record it is bound to, and
  // both before the folder that holds the file.
  ScratchFolder folder;
  KErfsRecord RFS;
  rt::Table table{KErfsDecl, RFS};
};

TEST_F(Sections, KeysCompareStringsWithoutCaseAndKeepDuplicatesInTheOrderAdded) {
  add(1, 5, "beta");
  add(2, 5, "Alpha");
  add(3, 5, "ALPHA");
  add(4, 4, "zeta");
  add(5, 5, "alpha");
  table.set(RFS_K_RFT);
  // File type 4 comes first, so zeta (4) leads. Within file type 5 the three spellings of alpha
  // are equal and stay as added, 2, 3, 5, ahead of beta (1).
  EXPECT_EQ(readOn(), (std::vector<int>{4, 2, 3, 5, 1}));
  table.set(RFS_K_RFT);
  EXPECT_EQ(readOn(-1), (std::vector<int>{1, 5, 3, 2, 4})) << "previous from a key's start reads from its end";

  RFS.RFT_SysID = 5;
  RFS.SectionName = "aLpHa";
  table.get(RFS_K_RFT);
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(RFS.SysID, 2) << "get by key finds the first of equal values";
}

TEST_F(Sections, SetAtAKeyValueReadsOnFromItInBothDirections) {
  // i % 3 spreads the sections over three file types, so the key order is 3 6 9, then 1 4 7, then
  // 2 5 8. S4 stands in the middle, with a change of file type on both sides.
  for (int i = 1; i <= 9; ++i) add(i, i % 3, ("S" + std::to_string(i)).c_str());
  RFS.RFT_SysID = 1;
  RFS.SectionName = "S4";
  table.setAt(RFS_K_RFT);
  EXPECT_EQ(readOn(), (std::vector<int>{4, 7, 2, 5, 8}));
  // readOn() left the last record it read in RFS, so the key value has to be set again before the
  // second setAt().
  RFS.RFT_SysID = 1;
  RFS.SectionName = "S4";
  table.setAt(RFS_K_RFT);
  EXPECT_EQ(readOn(-1), (std::vector<int>{4, 1, 9, 6, 3}));
}

TEST_F(Sections, ABackwardReadFromTheHighestValuesStartsAtTheLastRecordOfTheLeadingComponents) {
  add(1, 5, "beta");
  add(2, 5, "\xF0\x9F\x98\x80 smile");  // U+1F600, above every character of the basic plane
  add(3, 5, "\xEE\x80\x80 private");    // U+E000
  add(4, 6, "alpha");
  add(5, 4, "zeta");
  RFS.fillHighest();
  // Set after fillHighest(), which would otherwise overwrite it. The key value is then file type 5
  // with the highest name, which leaves section 4 (file type 6) outside a backward read.
  RFS.RFT_SysID = 5;
  table.setAt(RFS_K_RFT);
  // Names compare by code point: U+1F600 is above U+E000, so 2 comes before 3 going backward.
  // Compared by UTF-16 units the two would change places, as the first begins with the surrogate
  // D83D.
  EXPECT_EQ(readOn(-1), (std::vector<int>{2, 3, 1, 5}));
}

TEST_F(Sections, AnOptionalKeyLeavesOutBlankRecordsAndAUniqueOneAdmitsManyOfThem) {
  add(1, 0, "");
  add(2, 0, "");
  add(3, 1, "");
  table.set(RFS_K_RFT);
  // Sections 1 and 2 have both parts of the key blank and are left out. Section 3 has a file type,
  // and one part that is not blank is enough to be in the key.
  EXPECT_EQ(readOn(), (std::vector<int>{3}));
  table.set(RFS_K__);
  EXPECT_EQ(readOn(), (std::vector<int>{1, 2, 3}));

  RFS.SysID = 0;
  table.add();
  table.add();
  EXPECT_EQ(rt::errorCode(), 0) << "a unique optional key admits any number of zero values";
  RFS.SysID = 2;
  table.add();
  EXPECT_EQ(rt::errorCode(), rt::errDuplicateKey);
  // Three sections and the two with SysID 0 make five; the refused duplicate of SysID 2 adds
  // nothing.
  EXPECT_EQ(table.records(), 5);
}

TEST_F(Sections, PositionsFindTheirRecordAgainAfterInsertsBeforeIt) {
  for (int i = 10; i <= 50; i += 10) add(i, 1, ("N" + std::to_string(i)).c_str());
  RFS.SysID = 30;
  table.get(RFS_K__);
  std::string keyPosition = table.position(RFS_K__);
  std::string physical = table.position();
  for (int i = 11; i < 30; ++i) {
    // 20 is there already, and adding it again would fail on the unique key. The other 18 records
    // all go in before 30.
    if (i != 20) add(i, 1, "before");
  }
  RFS.clear();
  // Blanks after a position do not matter. RFS was cleared first, so the 30 below can come only
  // from the file.
  table.reget(RFS_K__, keyPosition + std::string(900, ' '));
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(RFS.SysID, 30);
  table.reset(RFS_K__, keyPosition);
  EXPECT_EQ(readOn(), (std::vector<int>{30, 40, 50}));
  table.reset(physical);
  table.next();
  EXPECT_EQ(RFS.SysID, 30);

  table.erase();
  // reget() needs the record itself and fails once it is deleted, while reset() below needs just
  // the place, from which next() goes on to 40.
  table.reget(RFS_K__, keyPosition);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
  table.reset(RFS_K__, keyPosition);
  table.next();
  EXPECT_EQ(RFS.SysID, 40) << "a position outlives its record as a place in the key";
  table.reset(RFS_K__, "not a position");
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
}

TEST_F(Sections, PositionsFromOutsideAreCheckedBeforeUse) {
  add(1, 1, "one");
  // The first number, twenty nines, does not fit in 64 bits; the others have no digits, or letters
  // where digits or hex digits belong. With a record in the file, a reader that stopped at the
  // first bad character of P1x could find one by mistake.
  for (const char* position : {"P99999999999999999999|.", "P1|i1|snot%zz|.", "P|.", "P1x|.", "Px1|."}) {
    SCOPED_TRACE(position);
    table.reset(position);
    EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
    table.reset(RFS_K__, position);
    EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
    table.reget(position);
    EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
  }
}

TEST_F(Sections, WritesNeedARecordAndKeepTheReadingPlace) {
  // Nothing has been read or added yet, so there is no current record to write.
  table.put();
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  for (int i = 1; i <= 5; ++i) add(i, 1, "x");
  table.set(RFS_K__);
  table.next();
  table.next();
  table.erase();
  table.next();
  EXPECT_EQ(RFS.SysID, 3) << "next after a delete reads the record after it";
  RFS.SectionName = "changed";
  table.put();
  EXPECT_EQ(rt::errorCode(), 0);
  table.next();
  EXPECT_EQ(RFS.SysID, 4);
  RFS.SysID = 3;
  table.get(RFS_K__);
  EXPECT_EQ(RFS.SectionName, "changed");
  RFS.SysID = 1;
  EXPECT_TRUE(table.duplicate(RFS_K__));
  RFS.SysID = 9;
  EXPECT_FALSE(table.duplicate());
  // The get above made record 3 the current one. Giving it SysID 4, which another record holds,
  // must be refused by the unique key.
  RFS.SysID = 4;
  table.put();
  EXPECT_EQ(rt::errorCode(), rt::errDuplicateKey);
}

// A second station deletes the record the first one reads again: whatever the first read before
// is no longer the record its writes act on.
TEST_F(Sections, ARecordThatCannotBeReadAgainLeavesNoRecordToWriteOrDelete) {
  for (int i = 1; i <= 3; ++i) add(i, 1, "x");
  RFS.SysID = 2;
  table.get(RFS_K__);
  std::string second = table.position(RFS_K__);
  KErfsRecord otherRecord;
  rt::Table other{KErfsDecl, otherRecord};
  other.open();
  other.reget(RFS_K__, second);
  other.erase();
  ASSERT_EQ(rt::errorCode(), 0);
  // Makes record 1 current, so that a failed reget() that left it in place would let the put and
  // the erase below reach it.
  RFS.SysID = 1;
  table.get(RFS_K__);
  for (bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "by key" : "physical");
    table.watch();
    byKey ? table.reget(RFS_K__, second) : table.reget(second);
    EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
    EXPECT_EQ(table.position(RFS_K__), "");
    RFS.SectionName = "written";
    table.put();
    EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
    table.erase();
    EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  }
  table.set(RFS_K__);
  EXPECT_EQ(readOn(), (std::vector<int>{1, 3}));
  RFS.SysID = 1;
  table.get(RFS_K__);
  // Still "x": the refused put did not reach record 1, the last one read with success.
  EXPECT_EQ(RFS.SectionName, "x");
}

// A unique key of several parts (the account code) reads on from a key value or from a position in
// both directions: from the record holding the value on, across changes of every part, a batch at
// a time, whatever order the records were added in; records the optional key leaves out are never
// read.
TEST(UniqueKey, ReadsOnFromAValueOrAPositionInBothDirectionsAcrossEveryPart) {
  ScratchFolder folder;
  GLaccRecord GLA;
  rt::Table table{GLaccDecl, GLA};
  table.create();
  table.open();
  // The codes in key order (parts compare without case); SYSID is a code's place in that order.
  std::vector<std::array<std::string, 4>> codes;
  for (const char* num1 : {"1", "2"}) {
    for (const char* num2 : {"a", "B", "c"}) {
      for (const char* num3 : {"x", "Y"}) {
        for (const char* dept : {"d1", "D2"}) codes.push_back({num1, num2, num3, dept});
      }
    }
  }
  auto setCode = [&](const std::array<std::string, 4>& code) {
    GLA.NUM1 = code[0];
    GLA.NUM2 = code[1];
    GLA.NUM3 = code[2];
    GLA.DEPT = code[3];
  };
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // 7 and the 24 codes have no common factor, so the places 0, 7, 14, 21, 4 and so on cover each
    // code once.
    std::size_t place = (i * 7) % codes.size();  // out of key order
    GLA = GLaccRecord{};
    GLA.SYSID = static_cast<int>(place) + 1;
    setCode(codes[place]);
    table.add();
    GLA = GLaccRecord{};  // the code all blank: left out of the key
    GLA.SYSID = static_cast<int>(100 + i);
    table.add();
  }
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  auto readOn = [&](int direction) {
    std::vector<int> ids;
    for (direction > 0 ? table.next() : table.previous(); rt::errorCode() == 0;
         direction > 0 ? table.next() : table.previous()) {
      ids.push_back(GLA.SYSID);
    }
    EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
    return ids;
  };
  auto from = [&](int first, int direction) {
    std::vector<int> ids;
    for (int id = first; id >= 1 && id <= static_cast<int>(codes.size()); id += direction) ids.push_back(id);
    return ids;
  };
  // 1 and 24 are the two ends of the key, and 13 is the first code with NUM1 "2", so reading back
  // from it crosses a change of the leading part.
  for (int at : {1, 2, 8, 13, 24}) {
    SCOPED_TRACE(at);
    std::array<std::string, 4> code = codes[static_cast<std::size_t>(at - 1)];
    // The value is searched in upper case, while many stored parts are in lower case.
    for (std::string& part : code) part = rt::upper(part);
    for (int direction : {1, -1}) {
      setCode(code);
      table.setAt(GLA_K_CODE);
      EXPECT_EQ(readOn(direction), from(at, direction)) << "from the value";
      setCode(codes[static_cast<std::size_t>(at - 1)]);
      table.get(GLA_K_CODE);
      ASSERT_EQ(GLA.SYSID, at);
      std::string position = table.position(GLA_K_CODE);
      table.reset(GLA_K_CODE, position);
      EXPECT_EQ(readOn(direction), from(at, direction)) << "from the position";
    }
  }
  setCode({"1", "b", "y", "d15"});  // between 1 B Y d1 (7) and 1 B Y D2 (8)
  table.setAt(GLA_K_CODE);
  EXPECT_EQ(readOn(1), from(8, 1));
  setCode({"1", "b", "y", "d15"});
  table.setAt(GLA_K_CODE);
  EXPECT_EQ(readOn(-1), from(7, -1));

  // A position whose record gave way to one with the same code (added later: a higher id) stands
  // just before the new record: reading on forward takes it, backward does not.
  setCode(codes[12]);
  table.get(GLA_K_CODE);
  std::string position = table.position(GLA_K_CODE);
  table.erase();
  GLA.SYSID = 13;
  table.add();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  table.reset(GLA_K_CODE, position);
  EXPECT_EQ(readOn(1), from(13, 1));
  table.reset(GLA_K_CODE, position);
  EXPECT_EQ(readOn(-1), from(12, -1));
}

TEST_F(Sections, PhysicalOrderReadsInTheOrderAdded) {
  for (int i = 0; i < 600; ++i) add(1000 - i, 1, "x");
  table.set();
  std::vector<int> ids = readOn();
  ASSERT_EQ(ids.size(), 600u);
  EXPECT_EQ(ids.front(), 1000);
  EXPECT_EQ(ids.back(), 401);
  // Sorted when walked from the back means the SysIDs fall all the way from 1000 to 401, the
  // reverse of the SysID key's order. The size was asserted first, so front() and back() have an
  // element to read.
  EXPECT_TRUE(std::is_sorted(ids.rbegin(), ids.rend()));
}

}  // namespace
