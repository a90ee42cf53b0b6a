/*
 * Checks how field types convert on assignment, and how a record of an old layout is carried over
 * into a newer one by field name. The old and the current schedule records differ on purpose in
 * lengths, number types, array sizes and fields present, and the old one keeps its notes in a memo
 * outside the record. Mapping takes the old record, with or without a memo's name and text, and
 * fills the current one. The remaining tests reach fields through the layout or a binding, and
 * store a memo through a table.
 */
#include "runtime/data/record_mapping.h"

#include <gtest/gtest.h>

#include "runtime/data/errors.h"
#include "runtime/data/field_ref.h"
#include "runtime/data/record_binding.h"
#include "runtime/data/table.h"
#include "tests/support/scratch_folder.h"

namespace {

// An old set with a memo beside the record, and the current layout that holds the text itself.
#define OLD_SCHEDULE_CODE(F, G, X) \
  F(AREA, rt::String<2>)           \
  F(ROUTE, rt::String<3>)
// Against the current layout, NAME and AREA change length, RATE and UNITS become decimals, DAYS
// holds a different type and count, and DROPPED has no counterpart.
#define OLD_SCHEDULE_FIELDS(F, G, X) \
  F(SYSID, rt::Long)                 \
  F(NAME, rt::String<10>)            \
  F(RATE, rt::Real)                  \
  F(UNITS, rt::Long)                 \
  G(CODE, OLD_SCHEDULE_CODE)         \
  F(DAYS, rt::Array<rt::Long, 3>)    \
  F(DROPPED, rt::Long)
RT_RECORD(OldScheduleRecord, OLD_SCHEDULE_FIELDS)

#define SCHEDULE_CODE(F, G, X) \
  F(AREA, rt::String<3>)       \
  F(ROUTE, rt::String<3>)
#define SCHEDULE_FIELDS(F, G, X)   \
  F(SYSID, rt::Long)               \
  F(NAME, rt::String<5>)           \
  F(RATE, rt::DecimalField<7, 2>)  \
  F(UNITS, rt::DecimalField<5, 1>) \
  G(CODE, SCHEDULE_CODE)           \
  F(DAYS, rt::Array<rt::Short, 4>) \
  F(ADDED, rt::Long)               \
  F(LABEL, rt::CString<8>)         \
  F(NOTES, rt::CString<21>)
RT_RECORD(ScheduleRecord, SCHEDULE_FIELDS)

inline constexpr rt::KeyDecl SCH_1_K__{"SCH_1:K__", "SYSID", rt::keyPrimary | rt::keyUnique};
// The memo has the name of the CSTRING NOTES in the current record. Its 20 characters just fit
// there, as the 21st byte is for the terminator.
inline constexpr rt::TableDecl OldScheduleDecl{.label = "KEsch",
                                               .prefix = "SCH_1",
                                               .file = "KESCH.BTV",
                                               .options = "/PAGESIZE=4096 /MEMO=SINGLE",
                                               .layout = &OldScheduleRecordLayout,
                                               .memo = "NOTES",
                                               .memoSize = 20,
                                               .keys = {&SCH_1_K__}};
static_assert(rt::valid(OldScheduleDecl));

TEST(FieldTypes, DecimalsArePackedInTheirStatedBytes) {
  EXPECT_EQ(sizeof(rt::DecimalField<11, 2>), 6u);
  EXPECT_EQ(sizeof(rt::DecimalField<5, 2>), 3u);
  EXPECT_EQ(sizeof(rt::PDecimalField<11, 0>), 6u);
  EXPECT_EQ(sizeof(OldScheduleRecord), 4u + 10 + 8 + 4 + 5 + 12 + 4);
  EXPECT_EQ(sizeof(ScheduleRecord), 4u + 5 + 4 + 3 + 6 + 8 + 4 + 8 + 21);

  rt::DecimalField<11, 2> amount;
  amount = rt::Decimal::fromText("-123456789.99");
  // Units count the last decimal place, so with two places the number is held times 100.
  EXPECT_EQ(amount.units(), -12345678999);
  EXPECT_EQ(rt::Decimal(amount).toText(), "-123456789.99");
  // 0.005 is half a unit at two places, and the half goes up to 1.
  amount = rt::Decimal::fromText("0.005");
  EXPECT_EQ(amount.units(), 1) << "rounded half away from zero";
  rt::PDecimalField<11, 0> whole;
  whole = 99999999999LL;
  EXPECT_EQ(whole.units(), 99999999999LL);
  // With its two decimal places this value needs 12 digits, one more than the field has; a direct
  // assignment then throws.
  EXPECT_THROW(amount = rt::Decimal::fromText("1234567890"), rt::DecimalError);
}

TEST(FieldTypes, GroupsReadAndAssignAsOneString) {
  ScheduleRecord record;
  record.CODE() = "AB";
  EXPECT_EQ(record.AREA, "AB");
  EXPECT_EQ(record.ROUTE, "");
  // The group is 3 + 3 bytes long, so the string is split after "NE1" and the last three
  // characters are dropped.
  record.CODE() = "NE1R12xyz";
  EXPECT_EQ(record.AREA, "NE1");
  EXPECT_EQ(record.ROUTE, "R12");
  EXPECT_EQ(std::string(record.CODE()), "NE1R12");
}

TEST(RecordMapping, CopiesSameNamedFieldsWithTheirConversions) {
  OldScheduleRecord old;
  old.SYSID = 42;
  old.NAME = "Christopher";
  old.RATE = 2.345;
  old.UNITS = 1234;
  // The old group splits this as 2 + 3, "NW" and "R07". Copied only as a string into the new 3 + 3
  // group it would give "NWR" and "07", which is why the parts have to be mapped after the group.
  old.CODE() = "NWR07";
  old.DAYS[0] = 1;
  old.DAYS[1] = -2;
  old.DAYS[2] = 70000;
  old.DROPPED = 5;
  ScheduleRecord current;
  // ADDED and LABEL have no source in the old record; they are filled here to show that mapping
  // clears the target first.
  current.ADDED = 9;
  current.LABEL = "left";

  // Of the 25 characters NOTES can take 20, its size less the terminator.
  rt::mapRecord(old, "NOTES", std::string(25, 'n'), current);
  EXPECT_EQ(current.SYSID, 42);
  EXPECT_EQ(current.NAME, "Chris") << "a string is cut to the new length";
  EXPECT_EQ(rt::Decimal(current.RATE).toText(), "2.35") << "a REAL into a DECIMAL is rounded to its places";
  EXPECT_EQ(rt::Decimal(current.UNITS).toText(), "1234.0");
  EXPECT_EQ(current.AREA, "NW") << "a group's fields take their own values after the group's string";
  EXPECT_EQ(current.ROUTE, "R07");
  EXPECT_EQ(current.DAYS[0], 1);
  EXPECT_EQ(current.DAYS[1], -2);
  EXPECT_EQ(current.DAYS[3], 0) << "elements the old array lacks stay cleared";
  EXPECT_EQ(current.ADDED, 0) << "new fields keep their cleared value";
  EXPECT_EQ(current.LABEL, "");
  EXPECT_EQ(current.NOTES, std::string(20, 'n')) << "the memo fills the CSTRING of its name";

  old.NAME = "Al";
  // With one decimal place this needs seven digits where the field has five. Unlike a direct
  // assignment, mapping does not throw but leaves zero.
  old.UNITS = 123456;  // beyond DECIMAL(5,1)
  rt::mapRecord(old, current);
  EXPECT_EQ(current.NAME.view(), "Al   ") << "a shorter string is padded with blanks";
  EXPECT_EQ(current.UNITS.units(), 0) << "a value that does not fit leaves the field cleared";
  EXPECT_EQ(current.NOTES, "");

  // The literal is in two pieces because a hex escape takes every hex digit that follows, and the
  // last "e" would become part of it.
  old.NAME =
      "Rene\xC3\xA9"
      "e";  // the cut at 5 bytes falls inside the two bytes of the accented e
  // The memo is 19 + 3 = 22 bytes long. A cut at 20 would keep one byte of the three-byte
  // character, so the whole character goes.
  rt::mapRecord(old, "NOTES", std::string(19, 'n') + "\xE2\x82\xAC", current);
  EXPECT_EQ(current.NAME.view(), "Rene ") << "a text is cut on a whole character";
  EXPECT_EQ(current.NOTES, std::string(19, 'n')) << "so is the memo";
}

TEST(RecordMapping, FieldsAreReachableByName) {
  ScheduleRecord record;
  const rt::Layout& layout = ScheduleRecord::layout();
  // Offsets in the layout count from the start of the record, so a field reference needs the
  // record's own address and writes straight into it.
  auto* bytes = reinterpret_cast<std::byte*>(&record);
  rt::FieldRef(*layout.find("SCH:RATE"), bytes).set(rt::Value::text("12.345"));
  EXPECT_EQ(record.RATE.units(), 1235);
  // The index counts from 0, so 2 is the third element.
  rt::FieldRef(*layout.find("days"), bytes, 2).set(rt::Value::number(7));
  EXPECT_EQ(record.DAYS[2], 7);
  EXPECT_EQ(rt::FieldRef(*layout.find("CODE"), bytes).get().asText(), "      ");
  EXPECT_EQ(layout.find("NOPE"), nullptr);

  // The binding is made from the field alone, without a layout or a name.
  std::shared_ptr<rt::BoundValue> units = rt::bindingOf(record.UNITS);
  units->set(rt::Value::number(rt::Decimal::fromText("2.25")));
  EXPECT_EQ(units->get().asText(), "2.3") << "bound by itself, a field converts as on assignment";
}

TEST(RecordMapping, AnOldSetKeepsItsMemoInTheFile) {
  fixture::ScratchFolder folder;
  OldScheduleRecord SCH_1;
  rt::Table table(OldScheduleDecl, SCH_1);
  table.create();
  table.open();
  SCH_1.SYSID = 1;
  table.memo = std::string(30, 'm');
  table.add();
  // The memo is not part of the record buffer, so each is cleared by itself; what is checked
  // afterwards can then only come from the read.
  SCH_1.clear();
  table.memo.clear();
  table.set();
  table.next();
  ASSERT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(table.memo, std::string(20, 'm')) << "a memo holds at most its declared length";
}

}  // namespace
