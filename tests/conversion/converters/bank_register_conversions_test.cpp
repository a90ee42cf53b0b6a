// The bank register's conversions as a user of `merlu` meets them: the records of every old set
// in the current layout, cheques linked to the voucher payments they made, the register types of
// the oldest sets, the result lines, and a current file kept under its owner password.
#include "conversion/converters/bank_register_conversions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "conversion/converters/numeric_text.h"
#include "conversion/tables/bkrec_table.h"
#include "conversion/tables/pbatm_table.h"
#include "conversion/tables/pbiit_table.h"
#include "tests/conversion/converters/rule_conversions_support.h"
#include "tests/support/file_contents.h"

namespace conv {
namespace {

using convtest::ConversionInstallation;
using convtest::OldRecord;

// The record is copied as it lies in memory, exactly sizeof(Record) bytes, so a row's "old" file
// holds the struct's own layout. The second member of the OldRecord stays empty.
template <class Record>
OldRecord bytesOf(const Record& record) {
  const auto* bytes = reinterpret_cast<const std::byte*>(&record);
  return {std::vector<std::byte>(bytes, bytes + sizeof(Record)), {}};
}

// The companions in their current layouts, written as a row's "old" file would be.
const Conversion kPayments{.from = &PBatmDecl, .to = &PBatmDecl};
const Conversion kItems{.from = &PBiitDecl, .to = &PBiitDecl};

// Voucher 567's payment, transaction 900 of 50.00 for the name code "ACME", and its items: a
// debit and a credit of another description first, then the credit the cheque links to (12); an
// item of the next transaction follows.
void writeVoucherPayment(ConversionInstallation& company) {
  // Every value here has its counterpart in the record that cheque() builds: REF is the same text,
  // ECM_CODE equals WHO, AMT 50.0 stands against -50.0, and N_N 567 is the number in "Payment vch#
  // 000567". Changing one side alone breaks the expected links.
  PBatmRecord payment;
  payment.SYSID = 900;
  payment.PBS_C1 = "S";
  payment.N_N = 567;
  payment.N_C = "Pmt";
  payment.TYPE = "P";
  payment.AMT = 50.0;
  payment.REF = "Chq#001234";
  payment.ECM_CODE = "ACME";
  payment.DESC = "Office supplies";
  company.writeOld(kPayments, {bytesOf(payment)});
  // The second argument ties an item to its payment, since ATM_SYSID holds the payment's SYSID,
  // here 900.
  auto item = [](std::int32_t sysid, std::int32_t transaction, std::int32_t trail, std::string_view type,
                 std::string_view desc) {
    PBiitRecord record;
    record.SYSID = sysid;
    record.ATM_SYSID = transaction;
    record.TRAIL = trail;
    record.TYPE = type;
    record.DESC = desc;
    return bytesOf(record);
  };
  // Each other item differs from item 12 in one respect: 10 is a debit, 11 has another
  // description, 13 belongs to transaction 901. A link that ignored type or description could stop
  // at 10 or 11, so the expected TR_SYSID of 12 shows that both count.
  company.writeOld(kItems, {item(10, 900, 1, "D", "Office supplies"), item(11, 900, 2, "C", "Other"),
                            item(12, 900, 3, "C", "Office supplies"), item(13, 901, 1, "C", "Office supplies")});
}

// A cheque of set `Old` paying voucher 567 as the example has it, changed by `change`.
template <class Old, class Change>
OldRecord cheque(Change change) {
  // The defaults describe a cheque that links; `change` runs last, so a case can override one
  // field and show what that field alone does to the link.
  Old record;
  record.TYPE = "RS";
  record.REF = "Chq#001234";
  record.DESC = "Payment vch# 000567";
  record.AMT = -50.0;
  record.WHO = "ACME";
  change(record);
  return bytesOf(record);
}

// Starts from a default-constructed record, so a case sets just the fields it is about and nothing
// in it refers to the voucher payment unless `fill` says so.
template <class Old, class Fill>
OldRecord entry(Fill fill) {
  Old record;
  fill(record);
  return bytesOf(record);
}

// A field of the converted record and the value a user reads in it.
using Expect = std::pair<Field, std::string>;

// `records` and `expected` run in parallel: expected[i] describes records[i] after conversion. It
// lists only the fields of interest, and a field left out is not checked.
struct SetCase {
  const Conversion* row;
  std::vector<OldRecord> records;
  std::vector<std::vector<Expect>> expected;  // per record
};

// What a record shows when no payment was found for it: a blank ORIGIN and a zero TR_SYSID. A
// linked one shows "S", the payment's PBS_C1, and the item's SYSID.
const Expect kUnlinked[] = {{&BKrecRecord::ORIGIN, ""}, {&BKrecRecord::TR_SYSID, "0"}};

// In set 3 the plain cheque links, while a REF in capitals, another WHO or the type "OD" each
// leave it unlinked. An ORIGIN of one zero byte still links in set 3 but not in set 1, where
// TR_SYSID stays 0. That byte needs the explicit length 1, because a string_view made from the
// bare literal would be empty.
std::vector<SetCase> setCases() {
  // Takes the case's own expectations by value and appends the two unlinked ones, so unlinked({})
  // checks just those two.
  const auto unlinked = [](std::vector<Expect> more) {
    more.insert(more.end(), std::begin(kUnlinked), std::end(kUnlinked));
    return more;
  };
  return {
      {&ConvertBKrecSet6,
       {entry<BKrec_6Record>([](auto& r) {
         r.SYSID = 5;
         // ORIG_BKM is expected as 0 although the old record holds 12, while BKM_SYSID beside it
         // keeps its 3.
         r.ORIG_BKM = 12;
         r.BKM_SYSID = 3;
         r.USER = "CLERK";
       })},
       {{{&BKrecRecord::SYSID, "5"},
         {&BKrecRecord::ORIG_BKM, "0"},
         {&BKrecRecord::BKM_SYSID, "3"},
         {&BKrecRecord::USER, "CLERK"}}}},
      {&ConvertBKrecSet4,
       {entry<BKrec_4Record>([](auto& r) {
         r.BKM_SYSID = 200;
         r.SECURITYCODE = "123";
       })},
       {{{&BKrecRecord::BKM_SYSID, "200"}, {&BKrecRecord::SECURITYCODE, "123"}, {&BKrecRecord::ORIG_BKM, "0"}}}},
      {&ConvertBKrecSet3,
       {cheque<BKrec_3Record>([](auto&) {}), cheque<BKrec_3Record>([](auto& r) { r.REF = "CHQ#001234"; }),
        cheque<BKrec_3Record>([](auto& r) { r.WHO = "OTHER"; }),
        cheque<BKrec_3Record>([](auto& r) { r.ORIGIN = std::string_view("\0", 1); }),
        cheque<BKrec_3Record>([](auto& r) { r.TYPE = "OD"; })},
       {{{&BKrecRecord::ORIGIN, "S"}, {&BKrecRecord::TR_SYSID, "12"}, {&BKrecRecord::DESC, "Payment vch# 000567"}},
        unlinked({{&BKrecRecord::REF, "CHQ#001234"}}),
        unlinked({}),
        {{&BKrecRecord::ORIGIN, "S"}, {&BKrecRecord::TR_SYSID, "12"}},
        unlinked({})}},
      {&ConvertBKrecSet2,
       {entry<BKrec_2Record>([](auto& r) {
          // The "RS" deposit of 100.00 becomes type D, and "dep 42" yields 42 for both REFNUM and
          // DEP_ID. ACCT is carried over, but BANKADDR, ABA_NUM and BILLINGZIP must arrive blank.
          // No SYSID is set in this set's records; they are expected numbered from 1 in file
          // order.
          r.TYPE = "RS";
          r.AMT = 100.0;
          r.REF = "dep 42";
          r.ACCT = "ACC-1";
          r.BANKADDR = "1 Main St";
          r.ABA_NUM = "021000021";
          r.BILLINGZIP = "10001";
        }),
        entry<BKrec_2Record>([](auto& r) {
          // A negative "OS" becomes type K, and REFNUM is the 991 after "chk". DEP_ID stays 0,
          // unlike for the deposit above.
          r.TYPE = "OS";
          r.AMT = -10.0;
          r.REF = "chk 991";
        }),
        entry<BKrec_2Record>([](auto& r) {
          // A REF of digits alone serves as REFNUM unchanged, and the negative "OS" is again type
          // K.
          r.TYPE = "OS";
          r.AMT = -10.0;
          r.REF = "12345";
          r.DESC = "Refund to customer";
        }),
        cheque<BKrec_2Record>([](auto&) {}), entry<BKrec_2Record>([](auto& r) {
          // REF "X" holds no number, so REFNUM comes from the description after "Chk#", with its
          // leading blank kept: " 4411". The type is D, yet DEP_ID stays 0.
          r.TYPE = "YO";
          r.AMT = 75.0;
          r.DESC = "Payment Made Chk# 4411";
          r.REF = "X";
        }),
        entry<BKrec_2Record>([](auto& r) {
          // The same "OS" with a positive amount becomes type E instead of K, and "INV 7" passes
          // whole into REFNUM.
          r.TYPE = "OS";
          r.AMT = 20.0;
          r.REF = "INV 7";
        })},
       {{{&BKrecRecord::SYSID, "1"},
         {&BKrecRecord::REG_TYPE, "D"},
         {&BKrecRecord::REFNUM, "42"},
         {&BKrecRecord::DEP_ID, "42"},
         {&BKrecRecord::REF, "dep 42"},
         {&BKrecRecord::ACCT, "ACC-1"},
         {&BKrecRecord::BANKADDR, ""},
         {&BKrecRecord::ABA_NUM, ""},
         {&BKrecRecord::BILLINGZIP, ""}},
        {{&BKrecRecord::SYSID, "2"},
         {&BKrecRecord::REG_TYPE, "K"},
         {&BKrecRecord::REFNUM, "991"},
         {&BKrecRecord::DEP_ID, "0"}},
        {{&BKrecRecord::SYSID, "3"}, {&BKrecRecord::REG_TYPE, "K"}, {&BKrecRecord::REFNUM, "12345"}},
        {{&BKrecRecord::SYSID, "4"},
         {&BKrecRecord::ORIGIN, "S"},
         {&BKrecRecord::TR_SYSID, "12"},
         {&BKrecRecord::REG_TYPE, "K"},
         {&BKrecRecord::REFNUM, "001234"}},
        {{&BKrecRecord::SYSID, "5"},
         {&BKrecRecord::REG_TYPE, "D"},
         {&BKrecRecord::REFNUM, " 4411"},
         {&BKrecRecord::DEP_ID, "0"}},
        {{&BKrecRecord::SYSID, "6"}, {&BKrecRecord::REG_TYPE, "E"}, {&BKrecRecord::REFNUM, "INV 7"}}}},
      {&ConvertBKrecSet1,
       {entry<BKrec_1Record>([](auto& r) {
          // A negative "CR" gets a blank REG_TYPE. REF " 77" loses its leading blank in REFNUM,
          // and BANK fills ACCT as well as keeping its own place.
          r.TYPE = "CR";
          r.AMT = -5.0;
          r.REF = " 77";
          r.BANK = "FIRST BANK";
        }),
        entry<BKrec_1Record>([](auto& r) {
          // A type code with no rule of its own ends as Z, with the whole REF as REFNUM.
          r.TYPE = "XX";
          r.REF = "misc";
        }),
        cheque<BKrec_1Record>([](auto& r) { r.ORIGIN = std::string_view("\0", 1); }),
        cheque<BKrec_1Record>([](auto&) {})},
       {{{&BKrecRecord::SYSID, "1"},
         {&BKrecRecord::REG_TYPE, ""},
         {&BKrecRecord::REFNUM, "77"},
         {&BKrecRecord::ACCT, "FIRST BANK"},
         {&BKrecRecord::BANK, "FIRST BANK"}},
        {{&BKrecRecord::SYSID, "2"}, {&BKrecRecord::REG_TYPE, "Z"}, {&BKrecRecord::REFNUM, "misc"}},
        {{&BKrecRecord::SYSID, "3"}, {&BKrecRecord::TR_SYSID, "0"}, {&BKrecRecord::REG_TYPE, "K"}},
        {{&BKrecRecord::SYSID, "4"}, {&BKrecRecord::ORIGIN, "S"}, {&BKrecRecord::TR_SYSID, "12"}}}},
  };
}

// The text also forms part of the log lines the tests look for, such as "Converted BKrec: 5
// records from set 3.", so its wording must match the converter's.
std::string setName(const Conversion& row) { return "set " + std::to_string(row.set); }

// Each old set in a run of its own, beside voucher 567's payment.
TEST(BankRegisterConversions, EveryOldSetArrivesLinkedNumberedAndTyped) {
  for (const SetCase& c : setCases()) {
    SCOPED_TRACE(setName(*c.row));
    // A fresh installation for each set keeps one set's files and log lines from satisfying the
    // checks of the next.
    ConversionInstallation company;
    writeVoucherPayment(company);
    company.writeOld(*c.row, c.records);
    // An empty result does not prove success by itself, as a run stopped by a missing companion
    // returns one too. The log line below tells the two apart.
    EXPECT_TRUE(company.run({c.row}).empty());
    EXPECT_TRUE(validRules(*c.row));
    EXPECT_TRUE(company.logHas("Converted BKrec: " + std::to_string(c.records.size()) + " records from " +
                               setName(*c.row) + "."));
    std::vector<std::vector<std::byte>> converted = company.converted(*c.row);
    // Must be an ASSERT: the loop indexes c.expected by the converted record's position and would
    // run past its end if more records arrived.
    ASSERT_EQ(converted.size(), c.expected.size());
    for (std::size_t r = 0; r < converted.size(); ++r) {
      for (const auto& [field, value] : c.expected[r]) {
        SCOPED_TRACE("record " + std::to_string(r + 1) + " " + std::string(field.info().name));
        EXPECT_EQ(convtest::shown(field.info(), converted[r].data()), value);
      }
    }
  }
}

TEST(BankRegisterConversions, EmptyFilesWriteTheirSetsResultLine) {
  for (const Conversion* row : {&ConvertBKrecSet7, &ConvertBKrecSet6, &ConvertBKrecSet5, &ConvertBKrecSet4,
                                &ConvertBKrecSet3, &ConvertBKrecSet2, &ConvertBKrecSet1}) {
    SCOPED_TRACE(setName(*row));
    ConversionInstallation company;
    // The companions are written even though they are empty, because a linking set stops when
    // either file is absent.
    company.writeOld(kPayments, {});
    company.writeOld(kItems, {});
    company.writeOld(*row, {});
    EXPECT_TRUE(company.run({row}).empty());
    // Set 7 has its own wording for an empty file; with records it logs the same form of line as
    // the other sets.
    EXPECT_TRUE(company.logHas(row->set == 7 ? "Converted empty BKrec from set 7."
                                             : "Converted BKrec: 0 records from " + setName(*row) + "."));
    EXPECT_TRUE(company.converted(*row).empty());
  }
}

// Without its payments or their items a linking set stops the run before the register is touched.
TEST(BankRegisterConversions, AMissingCompanionStopsTheRunAndLeavesTheOldFile) {
  for (const std::string_view missing : {"PBATM.BTV", "PBIIT.BTV"}) {
    SCOPED_TRACE(std::string(missing));
    ConversionInstallation company;
    writeVoucherPayment(company);
    company.writeOld(ConvertBKrecSet2, {cheque<BKrec_2Record>([](auto&) {})});
    // Both companions were written first, so exactly one is absent in each pass and the logged
    // error must name that one.
    std::filesystem::remove(company.fileOf(missing));
    // Taken before the run, so the comparison below shows that the register was left byte for byte
    // as it was.
    const std::string before = fixture::fileBytes(company.fileOf("BKREC.BTV"));
    EXPECT_TRUE(company.run({&ConvertBKrecSet2}).empty());
    const std::string text = missing == "PBATM.BTV" ? "Opening ATM for BKR" : "Opening IIT for BKR";
    EXPECT_TRUE(company.logHas(text + "  Error: 2 File Not Found"));
    EXPECT_EQ(ExitStatus, 1);
    EXPECT_FALSE(company.logHas("Converted BKrec: 1 records from set 2."));
    EXPECT_EQ(fixture::fileBytes(company.fileOf("BKREC.BTV")), before);
    // No new output file may be left behind by the stopped run.
    EXPECT_FALSE(std::filesystem::exists(company.fileOf("CONV0001.BTV")));
  }
}

// Set 7 has the current layout: the records arrive byte for byte, only the file is now encrypted
// under the owner password.
TEST(BankRegisterConversions, TheCurrentFileHidesItsRecordsAndOpensOnlyWithItsPassword) {
  ConversionInstallation company;
  const std::vector<OldRecord> written = convtest::generatedRecords(BKrec_7Decl, 3);
  company.writeOld(ConvertBKrecSet7, written);
  // Must be read before the run, since the converted file takes the same name.
  const std::string oldBytes = fixture::fileBytes(company.fileOf("BKREC.BTV"));
  EXPECT_TRUE(company.run({&ConvertBKrecSet7}).empty());
  EXPECT_TRUE(company.logHas("Converted BKrec: 3 records from set 7."));
  const std::string bytes = fixture::fileBytes(company.fileOf("BKREC.BTV"));
  for (const OldRecord& record : written) {
    for (const rt::FieldInfo& field : BKrec_7RecordLayout.fields) {
      if (field.kind != rt::FieldKind::String) continue;
      std::string text = convtest::shown(field, record.bytes.data());
      // Very short texts could turn up by chance among encrypted bytes and fail the check below.
      if (text.size() < 4) continue;
      // Finding the text in the old file shows that the search works; without this, its absence
      // from the new file would prove nothing.
      EXPECT_NE(oldBytes.find(text), std::string::npos) << text;
      EXPECT_EQ(bytes.find(text), std::string::npos) << text;
    }
  }
  // Starts at -1 so that an open that never reported its result could not pass for 0.
  int openError = -1;
  std::vector<std::vector<std::byte>> converted = company.converted(ConvertBKrecSet7, &openError);
  EXPECT_EQ(openError, 0);
  ASSERT_EQ(converted.size(), written.size());
  for (std::size_t r = 0; r < written.size(); ++r) EXPECT_EQ(converted[r], written[r].bytes);
  for (std::string_view owner : {std::string_view{}, std::string_view{"another"}}) {
    // Only a copy of the declaration gets the other owner, leaving the shared BKrecDecl alone.
    // `other` points at this local copy, so the copy has to live until converted() returns.
    rt::TableDecl decl = BKrecDecl;
    decl.owner = owner;
    Conversion other = ConvertBKrecSet7;
    other.to = &decl;
    company.converted(other, &openError);
    EXPECT_NE(openError, 0) << owner;
  }
}

TEST(BankRegisterConversions, NumericTextsAndTheirWholeNumbers) {
  struct Case {
    std::string_view text;
    bool numeric;
    std::int32_t whole;
  };
  // The two functions answer independently. wholeNumber skips leading blanks and reads digits up
  // to the first other character, so "12 3" gives 12 though it is not numeric, while "-3.5" and
  // "+7" are numeric but give 0 because the sign comes first. "99999999999" stops at the largest
  // 32-bit value, 2147483647.
  for (const Case& c : {Case{"1234  ", true, 1234}, Case{"  42", true, 42}, Case{"-3.5", true, 0}, Case{"+7", true, 0},
                        Case{"12.", true, 12}, Case{".5", true, 0}, Case{"", false, 0}, Case{"   ", false, 0},
                        Case{"1.2.3", false, 1}, Case{"12 3", false, 12}, Case{"4x", false, 4}, Case{"-", false, 0},
                        Case{".", false, 0}, Case{"99999999999", true, 2147483647}}) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(isNumeric(c.text), c.numeric);
    EXPECT_EQ(wholeNumber(c.text), c.whole);
  }
}

}  // namespace
}  // namespace conv
