// The conversions that need rules only, as a user of `merlu` meets them: each old set's file
// converts, then opens in its current layout with every field its old set names alike, the
// values the rules give, the memo in the record and the result line in its table's form.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "conversion/converters/bank_account_conversions.h"
#include "conversion/converters/card_conversions.h"
#include "conversion/converters/contact_entry_conversions.h"
#include "conversion/converters/item_kit_image_conversions.h"
#include "conversion/converters/item_link_address_conversions.h"
#include "conversion/converters/ledger_conversions.h"
#include "conversion/converters/name_schedule_conversions.h"
#include "conversion/converters/names_companion_conversions.h"
#include "conversion/converters/names_conversions.h"
#include "conversion/converters/number_link_group_conversions.h"
#include "conversion/converters/order_line_conversions.h"
#include "conversion/converters/staff_conversions.h"
#include "conversion/converters/user_conversions.h"
#include "conversion/converters/web_email_conversions.h"
#include "conversion/tables/bkmst_table.h"
#include "conversion/tables/bksup_table.h"
#include "conversion/tables/bkvcg_table.h"
#include "conversion/tables/bkvtu_table.h"
#include "conversion/tables/bkvtz_table.h"
#include "conversion/tables/glacc_sets.h"
#include "conversion/tables/gltrn_sets.h"
#include "conversion/tables/keema_table.h"
#include "conversion/tables/keewa_table.h"
#include "conversion/tables/pbaha_table.h"
#include "conversion/tables/pbddv_table.h"
#include "conversion/tables/pbdpm_table.h"
#include "conversion/tables/pbdsv_table.h"
#include "conversion/tables/pbeam_table.h"
#include "conversion/tables/pbecm_table.h"
#include "conversion/tables/pbegl_table.h"
#include "conversion/tables/pbeil_table.h"
#include "conversion/tables/pbemv_table.h"
#include "conversion/tables/pbgid_table.h"
#include "conversion/tables/pbiii_table.h"
#include "conversion/tables/pblnk_sets.h"
#include "conversion/tables/pbnum_table.h"
#include "conversion/tables/pbsdv_table.h"
#include "conversion/tables/pbspm_table.h"
#include "conversion/tables/pbstf_table.h"
#include "conversion/tables/pwmodule_table.h"
#include "conversion/tables/pwproced_table.h"
#include "conversion/tables/pwuserid_table.h"
#include "runtime/base/date_time.h"
#include "tests/conversion/converters/rule_conversions_support.h"
#include "tests/support/file_contents.h"

namespace conv {
namespace {

using convtest::ConversionInstallation;
using convtest::OldRecord;

// A field of the current layout whose value is not its old namesake's: the same text for every
// record, one per record, or the value of another old field.
struct Differs {
  // Fields are matched by name: listing one here takes it out of the namesake comparison in
  // expectConverted and puts it under the check against `values` or `sameAs`.
  Field field;
  // A single entry holds for every record; otherwise entry r belongs to record r, so the list
  // needs as many entries as the test writes records. It is not read when `sameAs` is set.
  std::vector<std::string> values = {};
  // A field of the old layout, read from the old record's bytes. It takes precedence over
  // `values`, which is why the cases that use it pass {} before it.
  std::optional<Field> sameAs = {};
};

// How the result line reads for an empty old file.
enum class Empty { Form, Count };

// One conversion with what its result must look like. A field of the current layout that has no
// old namesake and is not listed in `differs` goes unchecked, so a value given by a rule has to be
// listed to be tested.
struct RowCase {
  const Conversion* row;
  // Matters only in the pass with no records. Form expects the line with the word "empty" and no
  // count; Count expects the usual line with a count of 0, such as "Converted PBiii: 0 records
  // from set 1."
  Empty empty;
  std::vector<Differs> differs = {};
};

// Numbers given in file order starting at 1, one for each of the three records the test writes.
// Raising that count means extending this list, as record 3 would index past its end.
const std::vector<std::string> kNumbered{"1", "2", "3"};
// One entry, so it is expected of every record whatever their number.
const std::vector<std::string> kActive{"1"};

// Built on each call because one expectation depends on the current day. The rows of a table may
// stand in any order, since rounds() spreads them by label.
std::vector<RowCase> rowCases() {
  // Dates are compared as plain day numbers, because shown() gives a field's value as digits, so
  // the expected text is today's number less one.
  const std::string yesterday = std::to_string(rt::today() - 1);
  return {
      {&ConvertPWUserIDSet1, Empty::Form, {{&PWUserIDRecord::PWDATE, {yesterday}}}},
      {&ConvertPWProcedSet1, Empty::Form, {{&PWProcedRecord::SYSID, kNumbered}}},
      {&ConvertPWModuleSet1, Empty::Form, {{&PWModuleRecord::SYSID, kNumbered}}},
      {&ConvertKEsttSet1, Empty::Count},
      {&ConvertKEstsSet1, Empty::Count},
      {&ConvertKEssvSet1, Empty::Count},
      {&ConvertCMeitSet1, Empty::Form},
      {&ConvertPBecmSet2, Empty::Form, {{&PBecmRecord::NAME, {}, Field(&PBecm_2Record::NAME_G)}}},
      {&ConvertPBecmSet1,
       Empty::Form,
       {{&PBecmRecord::NAME, {}, Field(&PBecm_1Record::NAME_G)}, {&PBecmRecord::ACTIVE, kActive}}},
      {&ConvertPBeglSet2, Empty::Form, {{&PBeglRecord::SYSID, kNumbered}, {&PBeglRecord::ACTIVE, kActive}}},
      {&ConvertPBeglSet1, Empty::Form, {{&PBeglRecord::SYSID, kNumbered}, {&PBeglRecord::ACTIVE, kActive}}},
      {&ConvertPBgglSet1, Empty::Form},
      {&ConvertPBgclSet1, Empty::Form},
      {&ConvertGLperSet1, Empty::Form},
      {&ConvertGLtrnSet5, Empty::Form},
      {&ConvertGLtrnSet4, Empty::Form, {{&GLtrnRecord::ORIGIN, {}, &GLtrn_4Record::FROM}}},
      {&ConvertGLtrnSet3, Empty::Form, {{&GLtrnRecord::ORIGIN, {}, &GLtrn_3Record::FROM}}},
      {&ConvertGLtrnSet2, Empty::Form, {{&GLtrnRecord::ORIGIN, {}, &GLtrn_2Record::FROM}}},
      {&ConvertGLtrnSet1, Empty::Form, {{&GLtrnRecord::ORIGIN, {}, &GLtrn_1Record::FROM}}},
      {&ConvertGLaccSet1, Empty::Form, {{&GLaccRecord::ACTIVE, kActive}}},
      {&ConvertBKvtzSet3,
       Empty::Form,
       {{&BKvtzRecord::EMV_FLAG, {"0"}}, {&BKvtzRecord::EMV_HOST, {"127.0.0.1"}}, {&BKvtzRecord::EMV_PORT, {"10009"}}}},
      {&ConvertBKvtzSet2,
       Empty::Form,
       {{&BKvtzRecord::EMV_FLAG, {"0"}}, {&BKvtzRecord::EMV_HOST, {""}}, {&BKvtzRecord::EMV_PORT, {"0"}}}},
      {&ConvertBKvtzSet1, Empty::Form},
      {&ConvertBKvtySet2, Empty::Form},
      {&ConvertBKvtySet1, Empty::Form},
      {&ConvertBKvcgSet1, Empty::Form},
      {&ConvertBKvtuSet2, Empty::Form, {{&BKvtuRecord::BKZ_SYSID_EMV, {"2"}}}},
      {&ConvertBKvtuSet1, Empty::Form},
      {&ConvertBKsupSet1, Empty::Form, {{&BKsupRecord::SYSID, kNumbered}}},
      {&ConvertBKmstSet4, Empty::Form, {{&BKmstRecord::ACTIVE, kActive}}},
      {&ConvertBKmstSet3, Empty::Form, {{&BKmstRecord::ACTIVE, kActive}}},
      {&ConvertBKmstSet2, Empty::Form, {{&BKmstRecord::ACTIVE, kActive}}},
      {&ConvertBKmstSet1, Empty::Form, {{&BKmstRecord::ACTIVE, kActive}}},
      {&ConvertKEewaSet2, Empty::Count},
      {&ConvertKEewaSet1, Empty::Count, {{&KEewaRecord::ACTIVE, kActive}}},
      {&ConvertKEemaSet1, Empty::Count, {{&KEemaRecord::ACTIVE, kActive}}},
      {&ConvertPBspmSet2, Empty::Form, {{&PBspmRecord::ACTIVE, kActive}}},
      {&ConvertPBspmSet1,
       Empty::Form,
       {{&PBspmRecord::SYSID, kNumbered},
        {&PBspmRecord::ACTIVE, kActive},
        {&PBspmRecord::ECM_CODE, {}, &PBspm_1Record::EEM_CODE}}},
      {&ConvertPBdpmSet2, Empty::Form, {{&PBdpmRecord::ACTIVE, kActive}}},
      {&ConvertPBdpmSet1, Empty::Form, {{&PBdpmRecord::SYSID, kNumbered}, {&PBdpmRecord::ACTIVE, kActive}}},
      {&ConvertPBeilSet2, Empty::Form, {{&PBeilRecord::SYSID, kNumbered}}},
      {&ConvertPBeilSet1, Empty::Form, {{&PBeilRecord::SYSID, kNumbered}}},
      {&ConvertPBeamSet2, Empty::Form, {{&PBeamRecord::ACTIVE, kActive}}},
      {&ConvertPBeamSet1, Empty::Form, {{&PBeamRecord::ACTIVE, kActive}}},
      {&ConvertPBooiSet1, Empty::Form},
      {&ConvertPBdriSet1, Empty::Form},
      {&ConvertPBstfSet1, Empty::Form, {{&PBstfRecord::SYSID, kNumbered}}},
      {&ConvertPBemvSet1, Empty::Form, {{&PBemvRecord::SYSID, kNumbered}}},
      {&ConvertPBdsvSet1, Empty::Form, {{&PBdsvRecord::SYSID, kNumbered}}},
      {&ConvertPBddvSet3, Empty::Form, {{&PBddvRecord::SYSID, kNumbered}}},
      {&ConvertPBddvSet2, Empty::Form, {{&PBddvRecord::SYSID, kNumbered}}},
      {&ConvertPBddvSet1,
       Empty::Form,
       {{&PBddvRecord::SYSID, kNumbered}, {&PBddvRecord::ACCT, {}, &PBddv_1Record::BANK}}},
      {&ConvertPBsdvSet2, Empty::Form, {{&PBsdvRecord::SYSID, kNumbered}}},
      {&ConvertPBsdvSet1, Empty::Form, {{&PBsdvRecord::SYSID, kNumbered}}},
      {&ConvertPBahaSet1, Empty::Form, {{&PBahaRecord::SYSID, kNumbered}}},
      {&ConvertPBnumSet3, Empty::Form, {{&PBnumRecord::SYSID, kNumbered}}},
      {&ConvertPBnumSet2,
       Empty::Form,
       {{&PBnumRecord::SYSID, kNumbered}, {&PBnumRecord::DATE3, {}, &PBnum_2Record::DATE1}}},
      {&ConvertPBnumSet1,
       Empty::Form,
       {{&PBnumRecord::SYSID, kNumbered}, {&PBnumRecord::DATE3, {}, &PBnum_1Record::DATE1}}},
      {&ConvertPBlnkSet2, Empty::Form, {{&PBlnkRecord::SYSID, kNumbered}}},
      {&ConvertPBlnkSet1, Empty::Form, {{&PBlnkRecord::SYSID, kNumbered}}},
      {&ConvertPBgidSet1, Empty::Form, {{&PBgidRecord::SYSID, kNumbered}, {&PBgidRecord::ACTIVE, kActive}}},
      {&ConvertPBkpmSet1, Empty::Count},
      {&ConvertPBkclSet1, Empty::Count},
      {&ConvertPBiiiSet1, Empty::Count},
  };
}

// Returned as a std::string so that it can be joined into the expected log lines and serve as the
// map key in rounds().
std::string label(const Conversion& row) { return std::string(row.to->label); }
std::string setOf(const Conversion& row) { return std::to_string(row.set); }

// The rows in rounds that one run each converts: every table at most once per round.
std::vector<std::vector<const RowCase*>> rounds(const std::vector<RowCase>& cases) {
  std::vector<std::vector<const RowCase*>> all;
  // How many rows of each table have been placed so far; a label seen for the first time starts at
  // 0.
  std::map<std::string, std::size_t> used;
  for (const RowCase& c : cases) {
    // The count before the increment is the row's round. The five GLtrn rows go to rounds 0 to 4,
    // while the GLacc row after them goes back to round 0. Two sets of one table cannot share a
    // run, because run() keeps one status per label and the second would overwrite the first.
    std::size_t round = used[label(*c.row)]++;
    // A table reaches round n only after one of its rows went into round n - 1, so this adds at
    // most one round at a time and leaves no empty one.
    if (all.size() <= round) all.resize(round + 1);
    // The rounds point into `cases`, so the caller must keep that vector alive and unchanged while
    // it uses them; passing a temporary would leave them dangling.
    all[round].push_back(&c);
  }
  return all;
}

// The order of the result carries no meaning for run(), which sets each status by the table's
// label.
std::vector<const Conversion*> rowsOf(const std::vector<const RowCase*>& round) {
  std::vector<const Conversion*> rows;
  for (const RowCase* c : round) rows.push_back(c->row);
  return rows;
}

// Every field of the converted record that the case does not list has its old namesake's value
// (the old memo for the field of its name); the listed fields have theirs.
void expectConverted(const RowCase& c, const OldRecord& old, const std::vector<std::byte>& converted, int record) {
  const rt::TableDecl& from = *c.row->from;
  std::set<std::string_view> listed;
  for (const Differs& d : c.differs) listed.insert(d.field.info().name);
  // The walk goes over the current layout, so an old field that has no namesake there is compared
  // only if a case names it in `sameAs`.
  for (const rt::FieldInfo& field : c.row->to->layout->fields) {
    if (field.isGroup() || listed.contains(field.name)) continue;
    SCOPED_TRACE(std::string(field.name));
    // This must come before the search for a namesake: the old memo is kept apart from the
    // record's bytes, so its expected text comes from `old.memo`.
    if (!from.memo.empty() && field.name == from.memo) {
      EXPECT_EQ(convtest::shown(field, converted.data()), old.memo);
    } else if (const rt::FieldInfo* namesake = from.layout->find(field.name)) {
      // Where an array has a different length in the two layouts, only the elements both have are
      // compared. With 3 old and 5 new elements, 0 to 2 are checked and the last two are not.
      for (std::uint32_t e = 0; e < std::min(field.count, namesake->count); ++e) {
        // Both sides are read through their own field description and compared as text, so a field
        // may move, widen or get longer and still match as long as its value is the same.
        EXPECT_EQ(convtest::shown(field, converted.data(), e), convtest::shown(*namesake, old.bytes.data(), e));
      }
    }
  }
  for (const Differs& d : c.differs) {
    SCOPED_TRACE(std::string(d.field.info().name));
    // For {"1", "2", "3"} record 2 must show "3"; for {"1"} each record must show "1". A case with
    // neither `sameAs` nor values would index an empty list here.
    std::string expected = d.sameAs               ? convtest::shown(d.sameAs->info(), old.bytes.data())
                           : d.values.size() == 1 ? d.values[0]
                                                  : d.values[static_cast<std::size_t>(record)];
    // Only element 0 of a listed field is checked, and `sameAs` is likewise read at element 0.
    EXPECT_EQ(convtest::shown(d.field.info(), converted.data()), expected);
  }
}

// Each old set goes through a run twice, once with three records and once with an empty file. Sets
// of different tables share a run to save time: with five sets for GLtrn, the most of any table,
// that makes five runs per pass.
TEST(RuleConversions, EveryOldSetConvertsAndOpensInItsCurrentLayout) {
  // Held in a local variable because the rounds and the map `written` keep pointers to its
  // elements.
  const std::vector<RowCase> cases = rowCases();
  // Guards against a row being lost from the list unnoticed; adding a set to rowCases() means
  // raising this number.
  ASSERT_EQ(cases.size(), 64u);
  for (int count : {3, 0}) {
    for (const std::vector<const RowCase*>& round : rounds(cases)) {
      // Each round starts from a fresh folder, so no file of an earlier set can be taken for this
      // round's. log() also depends on it, since it returns lines only when the folder holds
      // exactly one log.
      ConversionInstallation company;
      std::map<const RowCase*, std::vector<OldRecord>> written;
      for (const RowCase* c : round) {
        written[c] = convtest::generatedRecords(*c->row->from, count);
        company.writeOld(*c->row, written[c]);
      }
      // run() returns the message boxes shown, so an empty result means that the silent run asked
      // and reported nothing on screen.
      EXPECT_TRUE(company.run(rowsOf(round)).empty());
      EXPECT_EQ(ExitStatus, 0);
      for (const RowCase* c : round) {
        SCOPED_TRACE(label(*c->row) + " set " + setOf(*c->row) + ", records: " + std::to_string(count));
        EXPECT_TRUE(validRules(*c->row));
        std::string line = count == 0 && c->empty == Empty::Form
                               ? "Converted empty " + label(*c->row) + " from set " + setOf(*c->row) + "."
                               : "Converted " + label(*c->row) + ": " + std::to_string(count) + " records from set " +
                                     setOf(*c->row) + ".";
        // logHas() compares whole lines, so a wrong count or set number fails, as does a run that
        // left no log.
        EXPECT_TRUE(company.logHas(line)) << line;
        // Starts at a value other than 0, so the check below can pass only if converted() really
        // stored the result of the open.
        int openError = -1;
        std::vector<std::vector<std::byte>> converted = company.converted(*c->row, &openError);
        // converted() returns no records for a failed open as well, so in the empty pass the size
        // alone could not tell an empty table from one that does not open.
        EXPECT_EQ(openError, 0);
        // Has to stop the test on a mismatch, because the loop below indexes `converted` up to
        // `count`.
        ASSERT_EQ(converted.size(), static_cast<std::size_t>(count));
        // Old and converted records are paired by position, which requires the conversion to keep
        // the file's order.
        for (int r = 0; r < count; ++r) expectConverted(*c, written[c][r], converted[r], r);
      }
    }
  }
}

// An old record of type `Old` as `fill` leaves a cleared one, with its memo.
template <class Old, class Fill>
OldRecord oldRecord(Fill fill, std::string memo = {}) {
  Old record;
  fill(record);
  // The struct's memory is used as the record's image in the file, so its size must equal that of
  // the old layout. writeOld() joins the images end to end, and a wrong size would shift all the
  // records after the first.
  const auto* bytes = reinterpret_cast<const std::byte*>(&record);
  return {std::vector<std::byte>(bytes, bytes + sizeof(Old)), std::move(memo)};
}

// A converted record read as its typed record.
template <class Record>
Record typed(const std::vector<std::byte>& bytes) {
  Record record;
  // Requires at least sizeof(Record) bytes; converted() returns buffers of the current layout's
  // size. The cast to void* marks the overwriting of a class object as intended, which some
  // compilers warn about otherwise.
  std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof(Record));
  return record;
}

// Uses hand-made values instead of generated ones, so that each changed field can be checked
// against a known result through its typed record. The four tables are converted in a single run.
TEST(RuleConversions, ValuesThatMoveWidenOrJoinArriveWhole) {
  ConversionInstallation company;
  const std::string comment = fixture::generatedMemo(300, 7);
  company.writeOld(ConvertGLtrnSet3, {oldRecord<GLtrn_3Record>(
                                         [](GLtrn_3Record& r) {
                                           r.SYSID = 1;
                                           // 200 lies above 127, so a step that took it for a
                                           // signed byte would show up as -56.
                                           r.BKM_SYSID = 200;
                                           r.FROM = "APX";
                                         },
                                         comment)});
  company.writeOld(ConvertPBecmSet2, {oldRecord<PBecm_2Record>([](PBecm_2Record& r) {
                     r.SYSID = 1;
                     r.NAME = "ABCDE";
                     r.NAME_R = "XY";
                   })});
  company.writeOld(ConvertBKmstSet2, {oldRecord<BKmst_2Record>([](BKmst_2Record& r) {
                     r.SYSID = 200;
                     r.NXT_EFT = 77;
                     r.STMT_BAL = 12.5;
                   })});
  company.writeOld(ConvertPBiiiSet1, {oldRecord<PBiii_1Record>([](PBiii_1Record& r) {
                     r.SYSID = 1;
                     r.IIM_SYSID = rt::Decimal(12345);
                   })});
  EXPECT_TRUE(company.run({&ConvertGLtrnSet3, &ConvertPBecmSet2, &ConvertBKmstSet2, &ConvertPBiiiSet1}).empty());

  auto gltrn = company.converted(ConvertGLtrnSet3);
  ASSERT_EQ(gltrn.size(), 1u);
  EXPECT_EQ(typed<GLtrnRecord>(gltrn[0]).BKM_SYSID, 200);
  EXPECT_EQ(typed<GLtrnRecord>(gltrn[0]).ORIGIN.str(), "APX");
  EXPECT_EQ(std::string(typed<GLtrnRecord>(gltrn[0]).COMMENT.view()), comment);

  auto pbecm = company.converted(ConvertPBecmSet2);
  ASSERT_EQ(pbecm.size(), 1u);
  // Uses view() to see the blanks too: the first part is filled to 30 characters (5 + 25) and the
  // second to 10 (2 + 8), so "XY" must start at offset 30 and not directly after "ABCDE".
  EXPECT_EQ(typed<PBecmRecord>(pbecm[0]).NAME.view(), "ABCDE" + std::string(25, ' ') + "XY" + std::string(8, ' '));

  auto bkmst = company.converted(ConvertBKmstSet2);
  ASSERT_EQ(bkmst.size(), 1u);
  EXPECT_EQ(typed<BKmstRecord>(bkmst[0]).SYSID, 200);
  EXPECT_EQ(typed<BKmstRecord>(bkmst[0]).NXT_EFT, 77);
  EXPECT_EQ(typed<BKmstRecord>(bkmst[0]).STMT_BAL, 12.5);
  // Nothing above sets this field, so it must arrive as zero and not as leftover bytes.
  EXPECT_EQ(typed<BKmstRecord>(bkmst[0]).STMT_DATE, 0);

  auto pbiii = company.converted(ConvertPBiiiSet1);
  ASSERT_EQ(pbiii.size(), 1u);
  EXPECT_EQ(typed<PBiiiRecord>(pbiii[0]).IIM_SYSID, 12345);
}

// A record the new layout cannot hold is lost from the table, logged and counted, and the run
// then ends in "Errors occurred."; every numbering table starts again at 1.
TEST(RuleConversions, RefusedRecordsAreLoggedAndNumbersStartAgainForEveryTable) {
  ConversionInstallation company;
  auto image = [](std::int64_t item) {
    return oldRecord<PBiii_1Record>([&](PBiii_1Record& r) { r.IIM_SYSID = rt::Decimal(item); });
  };
  // The first number is above 2147483647, the largest 32-bit signed value, and is refused; the
  // second is the smallest such value and must still pass. With the refused one first, the test
  // also shows that the run goes on after it.
  company.writeOld(ConvertPBiiiSet1, {image(99999999999), image(-2147483648)});
  auto procedure = [](std::string_view name) {
    return oldRecord<PWProced_1Record>([&](PWProced_1Record& r) { r.PROC = name; });
  };
  // Deliberately not in alphabetical order: numbering by file order gives ZETA 1, whereas
  // numbering by name would give that to ALPHA.
  company.writeOld(ConvertPWProcedSet1, {procedure("ZETA"), procedure("ALPHA"), procedure("MIDDLE")});
  auto module = [](std::uint8_t number) {
    return oldRecord<PWModule_1Record>([&](PWModule_1Record& r) { r.NUM = number; });
  };
  company.writeOld(ConvertPWModuleSet1, {module(9), module(4)});

  std::vector<rt::ui::ShownMessage> messages =
      company.run({&ConvertPBiiiSet1, &ConvertPWProcedSet1, &ConvertPWModuleSet1});
  // Even with a refused record the silent run shows no message box; the error is visible in the
  // exit status, the error count and the log.
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ExitStatus, 1);
  EXPECT_EQ(conv::Run.recordErrors, 1);

  EXPECT_TRUE(company.logHas("Unable to add to PBiii.  Error: value out of range."));
  // The count is of the old records read, so it stays 2 although only one reached the new table.
  EXPECT_TRUE(company.logHas("Converted PBiii: 2 records from set 1."));
  auto images = company.converted(ConvertPBiiiSet1);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(typed<PBiiiRecord>(images[0]).IIM_SYSID, -2147483648);

  auto procedures = company.converted(ConvertPWProcedSet1);
  ASSERT_EQ(procedures.size(), 3u);
  for (std::size_t i = 0; i < procedures.size(); ++i) {
    EXPECT_EQ(typed<PWProcedRecord>(procedures[i]).SYSID, static_cast<std::int32_t>(i + 1));
  }
  // Together with the loop above this ties number 1 to the first record of the old file.
  EXPECT_EQ(typed<PWProcedRecord>(procedures[0]).PROC.str(), "ZETA");
  auto modules = company.converted(ConvertPWModuleSet1);
  ASSERT_EQ(modules.size(), 2u);
  // The procedures in the same run took 1 to 3, so a number carried over from another table would
  // show here.
  EXPECT_EQ(typed<PWModuleRecord>(modules[0]).SYSID, 1);
  EXPECT_EQ(typed<PWModuleRecord>(modules[1]).SYSID, 2);
}

// The texts of a record's STRING fields that are long enough to be found in a file's bytes.
std::vector<std::string> recordTexts(const rt::Layout& layout, const std::vector<std::byte>& record) {
  std::vector<std::string> texts;
  for (const rt::FieldInfo& field : layout.fields) {
    if (field.kind != rt::FieldKind::String) continue;
    std::string text = convtest::shown(field, record.data());
    // Very short texts could turn up by chance among encrypted bytes and make the search in the
    // converted file fail for no reason.
    if (text.size() >= 4) texts.push_back(text);
  }
  return texts;
}

// The tables kept encrypted with their owner password: the converted file shows none of the texts
// the old one held, opens with the password and not without it or with another.
TEST(RuleConversions, EncryptedTablesHideTheirRecordsAndOpenOnlyWithTheirPassword) {
  const std::vector<const Conversion*> rows{&ConvertPWUserIDSet1, &ConvertPWProcedSet1, &ConvertPWModuleSet1,
                                            &ConvertBKvcgSet1, &ConvertPBddvSet1};
  ConversionInstallation company;
  std::map<const Conversion*, std::vector<OldRecord>> written;
  for (const Conversion* row : rows) {
    written[row] = convtest::generatedRecords(*row->from, 3);
    company.writeOld(*row, written[row]);
  }
  std::map<const Conversion*, std::string> oldBytes;
  // Read before the run, so that the comparison uses the old file as it was written, whatever the
  // run does to it.
  for (const Conversion* row : rows) oldBytes[row] = fixture::fileBytes(company.fileOf(row->from->file));
  EXPECT_TRUE(company.run(rows).empty());
  for (const Conversion* row : rows) {
    SCOPED_TRACE(label(*row));
    std::string bytes = fixture::fileBytes(company.fileOf(row->to->file));
    for (const OldRecord& record : written[row]) {
      for (const std::string& text : recordTexts(*row->from->layout, record.bytes)) {
        // The counterpart to the next check: it proves that the text can be found in a plain file,
        // without which not finding it later would mean nothing.
        EXPECT_NE(oldBytes[row].find(text), std::string::npos) << text;
        EXPECT_EQ(bytes.find(text), std::string::npos) << text;
      }
    }
    int openError = -1;
    EXPECT_EQ(company.converted(*row, &openError).size(), 3u);
    EXPECT_EQ(openError, 0);
    for (std::string_view owner : {std::string_view{}, std::string_view{"another"}}) {
      // Works on copies, because the conversion and its declaration are shared with the other
      // tests. `decl` must live until converted() returns, as `other` only points to it.
      Conversion other = *row;
      rt::TableDecl decl = *row->to;
      decl.owner = owner;
      other.to = &decl;
      // Called only for the error of the open; the returned records are of no interest.
      company.converted(other, &openError);
      EXPECT_NE(openError, 0) << owner;
    }
  }
  auto transactions = company.converted(ConvertBKvcgSet1);
  ASSERT_EQ(transactions.size(), 3u);
  // For this table whole records are compared byte for byte, so the encryption must give back
  // exactly what was written, in the same order.
  for (std::size_t i = 0; i < transactions.size(); ++i) EXPECT_EQ(transactions[i], written[&ConvertBKvcgSet1][i].bytes);
}

}  // namespace
}  // namespace conv
