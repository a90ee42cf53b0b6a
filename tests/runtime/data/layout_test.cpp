/*
 * Checks that records declared through the field macros have a fixed layout without padding, that
 * their fields can be found by name, and that a table gives them back unchanged. A record with
 * many field types serves the size, name and round-trip tests, beside records from the shared
 * table fixtures. In the round trip one buffer is filled, added to a table, cleared and read back
 * by key, then compared with a copy taken before the add.
 */
#include "runtime/data/layout.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;

#define EVERY_PART(F, G, X) \
  F(PART1, rt::String<2>)   \
  F(PART2, rt::Short)
// X gives a field an external name, and G takes one for a group as its third argument; the lookups
// of "DateOf" and "PartGroup" below rest on these.
#define EVERY_TYPE_FIELDS(F, G, X) \
  F(B, rt::Byte)                   \
  F(S, rt::Short)                  \
  F(US, rt::UShort)                \
  F(L, rt::Long)                   \
  F(UL, rt::ULong)                 \
  F(SR, rt::SReal)                 \
  F(R, rt::Real)                   \
  X(D, "DateOf", rt::DateField)    \
  F(T, rt::TimeField)              \
  F(DEC, rt::DecimalField<11, 2>)  \
  F(PDEC, rt::PDecimalField<7, 0>) \
  F(STR, rt::String<6>)            \
  F(CSTR, rt::CString<6>)          \
  F(PSTR, rt::PString<6>)          \
  F(ARR, rt::Array<rt::Long, 3>)   \
  G(GRP, EVERY_PART, "PartGroup")
RT_RECORD(EveryTypeRecord, EVERY_TYPE_FIELDS)
inline constexpr rt::KeyDecl ALL_K_D{"ALL:K_D", "D STR", rt::keyDuplicates};
inline constexpr rt::TableDecl EveryTypeDecl{.label = "KEall",
                                             .prefix = "ALL",
                                             .driver = rt::Driver::TopSpeed,
                                             .file = "KEALL.TPS",
                                             .layout = &EveryTypeRecordLayout,
                                             .keys = {&ALL_K_D}};
static_assert(rt::valid(EveryTypeDecl));

TEST(Layout, RecordsHaveTheirStatedSizes) {
  EXPECT_EQ(sizeof(KErftRecord), 109u);
  EXPECT_EQ(sizeof(KErfsRecord), 68u);
  EXPECT_EQ(sizeof(KErflRecord), 334u);
  EXPECT_EQ(sizeof(GLaccRecord), 119u);
  EXPECT_EQ(KErflRecord::layout().size, 334u);
  // The terms follow the order of the fields and make 77 bytes. The sum holds only without
  // padding: S starts at offset 1, right after the one byte of B.
  EXPECT_EQ(sizeof(EveryTypeRecord), 1u + 2 + 2 + 4 + 4 + 4 + 8 + 4 + 4 + 6 + 4 + 6 + 6 + 6 + 12 + 4);
}

TEST(Layout, FieldsKnowTheirOffsetsGroupsAndExternalNames) {
  const rt::Layout& layout = GLaccRecord::layout();
  // CODE follows a LONG and a BYTE, so it starts at 4 + 1 = 5, and NUM3 after two parts of 4
  // bytes, at 5 + 4 + 4 = 13. A name is found with or without its prefix, and in lower case too.
  EXPECT_EQ(layout.find("GLA:CODE")->offset, 5u);
  EXPECT_EQ(layout.find("CODE")->size, 15u);
  EXPECT_EQ(layout.find("NUM3")->offset, 13u);
  EXPECT_EQ(layout.find("title2")->offset, 89u);
  EXPECT_EQ(EveryTypeRecord::layout().find("D")->external, "DateOf");
  EXPECT_EQ(EveryTypeRecord::layout().find("GRP")->external, "PartGroup");
  EXPECT_EQ(layout.find("CODE")->external, "") << "a group without an external name";
  EXPECT_EQ(EveryTypeRecord::layout().find("ARR")->count, 3u);
  GLaccRecord record;
  EXPECT_EQ(record.TITLE.view(), std::string(30, ' ')) << "a new record is cleared";
  EXPECT_EQ(record.SYSID, 0);
}

TEST(Layout, EveryFieldTypeComesBackFromTheStorageByteForByte) {
  ScratchFolder folder;
  EveryTypeRecord record;
  record.B = 200;
  record.S = -3000;
  // 60000 and, below, 4000000000 would come back negative if they were read as signed numbers of
  // the same size.
  record.US = 60000;
  record.L = -2000000000;
  record.UL = 4000000000u;
  record.SR = 1.5f;
  record.R = -0.1;
  record.D = 80000;
  record.T = 4320001;
  record.DEC = rt::Decimal::fromText("-123456789.01");
  record.PDEC = 9999999;
  record.STR = "ab";
  record.CSTR = "abcdefgh";
  record.PSTR = "xyz";
  record.ARR[0] = 1;
  record.ARR[2] = -1;
  record.PART1 = "Q";
  record.PART2 = 7;
  // Copied after the assignments, so it holds the values as the fields keep them, with CSTR
  // already cut.
  EveryTypeRecord written = record;

  rt::Table table(EveryTypeDecl, record);
  table.create();
  table.open();
  table.add();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error() << " " << rt::fileError();
  record.clear();
  table.set(ALL_K_D);
  table.next();
  ASSERT_EQ(rt::errorCode(), 0);
  // Comparing whole records also covers bytes no assignment touched, such as ARR[1].
  EXPECT_EQ(std::memcmp(&record, &written, sizeof record), 0);
  EXPECT_EQ(record.CSTR, "abcde") << "a CSTRING holds one character less than its size";
  EXPECT_EQ(table.driver(), "TOPSPEED");
}

}  // namespace
