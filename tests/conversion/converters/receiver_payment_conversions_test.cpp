// The receiver payment schedules as a user of `merlu` meets them: every old set of `KEdnx` and
// `KEdni` converts with its payer, customer code, serial numbers and original values; set 1 of
// `KEdnx` finds its converted `KEdni` record and its commission; look-ups that fail are reported
// and the run goes on, tables that do not open stop it.
#include "conversion/converters/receiver_payment_conversions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "conversion/tables/kednh_table.h"
#include "conversion/tables/kedni_table.h"
#include "conversion/tables/kednr_table.h"
#include "conversion/tables/kednx_table.h"
#include "conversion/tables/pbecm_table.h"
#include "conversion/tables/pbisl_table.h"
#include "conversion/tables/pbism_table.h"
#include "tests/conversion/converters/rule_conversions_support.h"
#include "tests/support/child_process.h"
#include "tests/support/file_contents.h"

namespace conv {
namespace {

using convtest::ConversionInstallation;
using convtest::OldRecord;
using convtest::shown;

// A field of the converted record whose value is not its old namesake's: computed from the old
// record's bytes.
struct Expect {
  // Its name, taken from info(), keeps the field out of the namesake comparison in
  // expectConverted, which then checks it against `value` instead.
  Field field;
  // Gives the expected text in the form shown() prints, since expectConverted compares two
  // strings.
  std::function<std::string(const std::byte* old)> value;
};

// The text ignores the old record. It has to be spelled as shown() prints the field: a zero number
// is "0", a blank text is "".
Expect is(Field field, std::string text) {
  return {field, [text](const std::byte*) { return text; }};
}
// For a value that moves to a field of another name, such as AMOUNT to ORIG_AMOUNT. The old field
// is read through its own layout, so its type and offset may differ from those of the new one.
Expect sameAs(Field field, Field old) {
  return {field, [old](const std::byte* bytes) { return shown(old.info(), bytes); }};
}

// The look-up records the fixture gives every old record: its customer "C<n>", its stock item
// <n> naming serial-number record <n> + 1000 ("S2-<n>", "S3-<n>"), its history record <n> with
// the commission <n>.25.
std::string customerCode(const std::string& customer) { return "C" + customer; }
// For which = 2 and item "61" this gives "S2-61". writeLookups stores the text and serialsOf
// expects it through this one function, so the two cannot drift apart.
std::string serial(int which, const std::string& item) { return "S" + std::to_string(which) + "-" + item; }

// Turns the customer number of the old record into the code expected after the look-up: 40 becomes
// "C40". This holds because writeLookups writes a customer of that number with a code from the
// same function.
Expect customerOf(Field old) {
  return {&KEdnxRecord::CUST_ECM_CODE,
          [old](const std::byte* bytes) { return customerCode(shown(old.info(), bytes)); }};
}
// `old` is the stock item number, not the number of the serial-number record: the texts are built
// from the item, although the conversion reaches them by way of the item's SYSID2. Works for both
// KEdnx and KEdni, which share the names SERIAL2 and SERIAL3.
template <class Record>
std::vector<Expect> serialsOf(Field old) {
  return {{&Record::SERIAL2, [old](const std::byte* bytes) { return serial(2, shown(old.info(), bytes)); }},
          {&Record::SERIAL3, [old](const std::byte* bytes) { return serial(3, shown(old.info(), bytes)); }}};
}
// The number and code must match the "DISH" record that writeLookups puts into KEdnr; the other
// payer there has number 8.
template <class Record>
std::vector<Expect> payer() {
  return {is(&Record::DNR_SYSID, "7"), is(&Record::DNR_CODE, "DISH")};
}

// The expectations shared by the five KEdnx sets. The ORIG_ fields copy values that the old record
// holds under shorter names. A field that `more` lists again is checked twice, so both entries
// would have to agree.
template <class Old>
std::vector<Expect> paymentBasics(std::vector<Expect> more) {
  std::vector<Expect> all{sameAs(&KEdnxRecord::ORIG_DNP_SYSID, &Old::DNP_SYSID),
                          sameAs(&KEdnxRecord::ORIG_DNP_CODE, &Old::DNP_CODE),
                          sameAs(&KEdnxRecord::ORIG_AMOUNT, &Old::AMOUNT),
                          sameAs(&KEdnxRecord::ORIG_EXPECTED_PMT_DATE, &Old::EXPECTED_PMT_DATE),
                          sameAs(&KEdnxRecord::ORIG_PERIODEND_DATE, &Old::PERIODEND_DATE),
                          sameAs(&KEdnxRecord::ORIG_ACTIVATION_DATE, &Old::ACTIVATION_DATE),
                          is(&KEdnxRecord::TR_SYSID, "0"),
                          is(&KEdnxRecord::TR_TYPE, "")};
  all.insert(all.end(), more.begin(), more.end());
  return all;
}
// For KEdnx sets 4 to 1, which get group "0" and look up the customer code. Set 5 goes to
// paymentBasics directly, with a blank customer code.
template <class Old>
std::vector<Expect> groupZeroAndCustomer(std::vector<Expect> more) {
  more.push_back(is(&KEdnxRecord::DNG_CODE, "0"));
  more.push_back(customerOf(&Old::CUST_ECM_SYSID));
  return paymentBasics<Old>(more);
}
// The fold appends the lists from left to right. A bare braced list cannot be deduced for the
// pack, so callers spell out std::vector<Expect> for a list written in place.
template <class... Lists>
std::vector<Expect> joined(std::vector<Expect> first, Lists... more) {
  (first.insert(first.end(), more.begin(), more.end()), ...);
  return first;
}

struct RowCase {
  const Conversion* row;
  // Tells how the log reports an old file without records: true for "Converted empty KEdni from
  // set 4.", false for "Converted KEdnx: 0 records from set 4.". It makes no difference once there
  // are records.
  bool emptyForm;
  // Left empty, the case compares each new field that has an old namesake, or is the memo, with
  // the old value.
  std::vector<Expect> expects = {};
};

// The order is part of the contract: the rounds of the test below pick cases by index, 0 to 4 for
// KEdnx sets 5 to 1 and 5 to 8 for KEdni sets 4 to 1. A case put in the middle shifts those
// indexes. Set 1 of KEdnx expects DNI_SYSID "0" even though its round converts KEdni as well: the
// generated payments are expected to match no receiver.
std::vector<RowCase> rowCases() {
  return {
      {&ConvertKEdnxSet5, true, paymentBasics<KEdnx_5Record>({is(&KEdnxRecord::CUST_ECM_CODE, "")})},
      {&ConvertKEdnxSet4, false, groupZeroAndCustomer<KEdnx_4Record>({})},
      {&ConvertKEdnxSet3, false, groupZeroAndCustomer<KEdnx_3Record>(payer<KEdnxRecord>())},
      {&ConvertKEdnxSet2, false, groupZeroAndCustomer<KEdnx_2Record>(payer<KEdnxRecord>())},
      {&ConvertKEdnxSet1, false,
       groupZeroAndCustomer<KEdnx_1Record>(joined(
           payer<KEdnxRecord>(), serialsOf<KEdnxRecord>(&KEdnx_1Record::ISL_SYSID),
           std::vector<Expect>{
               is(&KEdnxRecord::DNI_SYSID, "0"),
               sameAs(&KEdnxRecord::RECONCILE_DATE, &KEdnx_1Record::CUST_ATM_SYSID),
               is(&KEdnxRecord::PAID_FLAG, "1"),
               is(&KEdnxRecord::CANCEL_FLAG, "1"),
               {&KEdnxRecord::PAID_AMOUNT,
                [](const std::byte* bytes) { return shown(Field(&KEdnx_1Record::DNH_SYSID).info(), bytes) + ".25"; }},
           }))},
      {&ConvertKEdniSet4, true},
      {&ConvertKEdniSet3, true, payer<KEdniRecord>()},
      {&ConvertKEdniSet2, true, payer<KEdniRecord>()},
      {&ConvertKEdniSet1, true,
       joined(payer<KEdniRecord>(), serialsOf<KEdniRecord>(&KEdni_1Record::ISL_SYSID),
              std::vector<Expect>{is(&KEdniRecord::CANCEL_FLAG, "1")})},
  };
}

// A field of an old record as a number.
std::int32_t numberIn(const OldRecord& record, const rt::TableDecl& old, std::string_view name) {
  // A table without the field yields 0 instead of an error, so writeLookups can ask the same names
  // of both KEdnx and KEdni. A field that is found must print as a number, because std::stoi
  // throws on other text.
  const rt::FieldInfo* field = old.layout->find(name);
  return field == nullptr ? 0 : std::stoi(shown(*field, record.bytes.data()));
}

// The payers "DISH" (7) and "OTHER", and the look-up records every old record names.
void writeLookups(ConversionInstallation& company,
                  const std::vector<std::pair<const Conversion*, std::vector<OldRecord>>>& written) {
  // Keyed by the number the old records use, so two records naming the same customer or item
  // produce one look-up record rather than a duplicate.
  std::map<std::int32_t, PBecmRecord> customers;
  std::map<std::int32_t, PBislRecord> items;
  std::map<std::int32_t, PBismRecord> serials;
  std::map<std::int32_t, KEdnhRecord> history;
  for (const auto& [row, records] : written) {
    for (const OldRecord& record : records) {
      // Where the old table has no such field the number is 0, and a customer 0 with code "C0" is
      // written; it does no harm to the expectations, which go by the fields the old record has.
      std::int32_t customer = numberIn(record, *row->from, "CUST_ECM_SYSID");
      customers[customer].SYSID = customer;
      customers[customer].CODE = customerCode(std::to_string(customer));
      std::int32_t item = numberIn(record, *row->from, "ISL_SYSID");
      items[item].SYSID = item;
      // Links the item to its serial-number record: item 61 points to record 1061, which holds
      // "S2-61" and "S3-61". The offset keeps the two numbers of a pair apart, so a look-up by the
      // item's own number does not stand in for one through SYSID2.
      items[item].SYSID2 = item + 1000;
      serials[item].SYSID = item + 1000;
      serials[item].SERIAL2 = serial(2, std::to_string(item));
      serials[item].SERIAL3 = serial(3, std::to_string(item));
      std::int32_t paid = numberIn(record, *row->from, "DNH_SYSID");
      history[paid].SYSID = paid;
      // A quarter is exact in binary, so history 5 holds exactly 5.25 and prints as the number
      // followed by ".25", the text rowCases expects for PAID_AMOUNT.
      history[paid].COMMISSIONAMOUNT = paid + 0.25;
    }
  }
  // Drops the keys and yields the records in ascending number. The decay is needed because
  // decltype of the parameter is a const reference, which has no mapped_type.
  auto values = [](const auto& map) {
    std::vector<typename std::decay_t<decltype(map)>::mapped_type> list;
    for (const auto& [key, value] : map) list.push_back(value);
    return list;
  };
  KEdnrRecord dish;
  dish.SYSID = 7;
  dish.CODE = "DISH";
  KEdnrRecord other;
  other.SYSID = 8;
  other.CODE = "OTHER";
  // "OTHER" is written ahead of "DISH", so taking the first payer in the table would give 8 and
  // fail the expected 7.
  company.writeTable(KEdnrDecl, std::vector<KEdnrRecord>{other, dish});
  // The tables are written even when there are no old records: an empty table opens, whereas an
  // absent one is reported or stops the run.
  company.writeTable(PBecmDecl, values(customers));
  company.writeTable(PBislDecl, values(items));
  company.writeTable(PBismDecl, values(serials));
  company.writeTable(KEdnhDecl, values(history));
}

// Every field the case does not list has its old namesake's value (the memo for the notes).
void expectConverted(const RowCase& c, const OldRecord& old, const std::vector<std::byte>& converted) {
  const rt::TableDecl& from = *c.row->from;
  // Collected before the walk below, so that a field with a special expectation is not also held
  // against its old namesake.
  std::set<std::string_view> listed;
  for (const Expect& e : c.expects) listed.insert(e.field.info().name);
  // Walks the new layout. A field that is neither listed, nor the memo, nor present in the old
  // layout is passed over, so a new field needs an Expect in rowCases to be checked at all.
  for (const rt::FieldInfo& field : c.row->to->layout->fields) {
    if (listed.contains(field.name)) continue;
    SCOPED_TRACE(std::string(field.name));
    // The memo travels beside the fixed bytes in OldRecord, so its old value comes from there and
    // not from the old layout.
    if (!from.memo.empty() && field.name == from.memo) {
      EXPECT_EQ(shown(field, converted.data()), old.memo);
    } else if (const rt::FieldInfo* namesake = from.layout->find(field.name)) {
      // Both sides are compared as text, which lets a field change its offset or storage between
      // the sets as long as it prints the same.
      EXPECT_EQ(shown(field, converted.data()), shown(*namesake, old.bytes.data()));
    }
  }
  for (const Expect& e : c.expects) {
    SCOPED_TRACE(std::string(e.field.info().name));
    EXPECT_EQ(shown(e.field.info(), converted.data()), e.value(old.bytes.data()));
  }
}

TEST(ReceiverPaymentConversions, EveryOldSetConvertsWithItsPayerCustomerAndOriginalValues) {
  const std::vector<RowCase> cases = rowCases();
  // One run per round; KEdnx set 1 reads the KEdni converted before it in its run.
  const std::vector<std::vector<std::size_t>> rounds{{0, 5}, {1, 6}, {2, 7}, {3}, {4, 8}};
  // The second pass, with no records, checks the log line for an empty old file and that the new
  // table is empty too.
  for (int count : {2, 0}) {
    for (const std::vector<std::size_t>& round : rounds) {
      ConversionInstallation company;
      // Kept in the order of the round, so written[i] belongs to the case round[i] when the
      // results are compared.
      std::vector<std::pair<const Conversion*, std::vector<OldRecord>>> written;
      std::vector<const Conversion*> rows;
      for (std::size_t c : round) {
        written.emplace_back(cases[c].row, convtest::generatedRecords(*cases[c].row->from, count));
        company.writeOld(*cases[c].row, written.back().second);
        rows.push_back(cases[c].row);
      }
      // Comes after the loop because the look-up records are gathered from the old records of both
      // tables of the round.
      writeLookups(company, written);
      EXPECT_TRUE(company.run(rows).empty());
      EXPECT_EQ(ExitStatus, 0);
      for (std::size_t i = 0; i < round.size(); ++i) {
        const RowCase& c = cases[round[i]];
        const std::string label(c.row->to->label);
        const std::string set = std::to_string(c.row->set);
        SCOPED_TRACE(label + " set " + set + ", records: " + std::to_string(count));
        EXPECT_TRUE(validRules(*c.row));
        std::string line = count == 0 && c.emptyForm
                               ? "Converted empty " + label + " from set " + set + "."
                               : "Converted " + label + ": " + std::to_string(count) + " records from set " + set + ".";
        EXPECT_TRUE(company.logHas(line)) << line;
        std::vector<std::vector<std::byte>> converted = company.converted(*c.row);
        // Has to be an ASSERT: the loop below indexes `converted` up to count. It pairs the
        // records by position, so the conversion must keep the order in which they were written.
        ASSERT_EQ(converted.size(), static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r) expectConverted(c, written[i].second[r], converted[r]);
      }
    }
  }
}

// The bytes must hold at least sizeof(Record). Copying them avoids reading a byte buffer through a
// pointer of another type, with its alignment and aliasing trouble.
template <class Record>
Record typed(const std::vector<std::byte>& bytes) {
  Record record;
  std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof(Record));
  return record;
}

// Old is named by the caller and Fill deduced. `fill` sets just the fields a test cares about; the
// others keep what Old's default construction gives them, and the memo stays empty.
template <class Old, class Fill>
OldRecord oldRecord(Fill fill) {
  Old record;
  fill(record);
  const auto* bytes = reinterpret_cast<const std::byte*>(&record);
  return {std::vector<std::byte>(bytes, bytes + sizeof(Old)), {}};
}

// The promotion is "PROMO" here and in oldPayment, so serial, account and activation date are what
// tells these receivers apart.
OldRecord oldReceiver(std::int32_t sysId, std::string_view serial, std::string_view account, std::int32_t activated,
                      std::int32_t stockItem = 0) {
  return oldRecord<KEdni_1Record>([&](KEdni_1Record& r) {
    r.SYSID = sysId;
    r.ISM_SERIAL = serial;
    r.DNP_CODE = "PROMO";
    r.DNA_CODE = account;
    r.ACTIVATION_DATE = activated;
    r.ISL_SYSID = stockItem;
  });
}

// Filled by position in the test below, so the order of the members matters: {"R200", "ACC2",
// 80100, 62} sets the stock item and leaves the rest 0, which stands for no link or no date.
struct OldPayment {
  std::string_view serial;
  std::string_view account;
  std::int32_t activated;
  std::int32_t stockItem = 0;
  std::int32_t customer = 0;
  std::int32_t history = 0;
  std::int32_t paid = 0;
  std::int32_t cancelled = 0;
};

OldRecord oldPayment(std::int32_t sysId, const OldPayment& p) {
  return oldRecord<KEdnx_1Record>([&](KEdnx_1Record& r) {
    r.SYSID = sysId;
    r.ISM_SERIAL = p.serial;
    r.DNP_CODE = "PROMO";
    r.DNA_CODE = p.account;
    r.ACTIVATION_DATE = p.activated;
    r.ISL_SYSID = p.stockItem;
    r.CUST_ECM_SYSID = p.customer;
    // A different value for each payment, 701 for the first, which the test expects to find again
    // in RECONCILE_DATE.
    r.CUST_ATM_SYSID = 700 + sysId;
    r.DNH_SYSID = p.history;
    r.PAID_DATE = p.paid;
    r.CANCEL_DATE = p.cancelled;
  });
}

// Set 1 of both tables in one run: each payment finds the receiver of its payer, serial,
// promotion, account and activation date among several of the same serial; serials come through
// the stock item, a stock item or serial-number record that is missing is reported and its record
// converted all the same; the commission comes from the password-protected history.
TEST(ReceiverPaymentConversions, SetOnePaymentsFindTheirReceiverSerialsAndCommission) {
  ConversionInstallation company;
  // Receivers 11 and 12 differ in the account alone, 12 and 13 in the activation date alone. A
  // match that ignored either field could pick the wrong one.
  company.writeOld(ConvertKEdniSet1,
                   {oldReceiver(11, "R100", "ACC1", 80000), oldReceiver(12, "R100", "ACC2", 80000),
                    oldReceiver(13, "R100", "ACC2", 80100), oldReceiver(14, "R200", "ACC2", 80100, 61)});
  // Payment 1 matches receiver 13 and has a customer, a history record and a paid date. Payment 2
  // has an account no receiver has, and names customer 41 and history 99, which are not written.
  // Payment 3 names the absent stock item 62. Payment 4 names item 63, which exists but leads to
  // an absent serial-number record.
  company.writeOld(ConvertKEdnxSet1,
                   {oldPayment(1, {"R100", "ACC2", 80100, 0, 40, 5, 80200, 0}),
                    oldPayment(2, {"R100", "ACC9", 80000, 61, 41, 99, 0, 80300}),
                    oldPayment(3, {"R200", "ACC2", 80100, 62}), oldPayment(4, {"R100", "ACC1", 80000, 63})});
  KEdnrRecord dish;
  dish.SYSID = 7;
  dish.CODE = "DISH";
  company.writeTable(KEdnrDecl, std::vector<KEdnrRecord>{dish});
  PBecmRecord customer;
  customer.SYSID = 40;
  customer.CODE = "CUST40";
  company.writeTable(PBecmDecl, std::vector<PBecmRecord>{customer});
  PBislRecord item61;
  item61.SYSID = 61;
  // The good chain: item 61 leads to record 500, which carries "SN2-500" and "SN3-500".
  item61.SYSID2 = 500;
  PBislRecord item63;
  item63.SYSID = 63;
  // The broken chain: no serial-number record 501 is written, so the item is found and the next
  // step fails, logged under ISM and not ISL.
  item63.SYSID2 = 501;
  company.writeTable(PBislDecl, std::vector<PBislRecord>{item61, item63});
  PBismRecord serials;
  serials.SYSID = 500;
  serials.SERIAL2 = "SN2-500";
  serials.SERIAL3 = "SN3-500";
  company.writeTable(PBismDecl, std::vector<PBismRecord>{serials});
  KEdnhRecord paid;
  paid.SYSID = 5;
  paid.COMMISSIONAMOUNT = 12.5;
  company.writeTable(KEdnhDecl, std::vector<KEdnhRecord>{paid});

  // Silent: the failed look-ups are told in the logs alone.
  EXPECT_TRUE(company.run({&ConvertKEdniSet1, &ConvertKEdnxSet1}).empty());
  EXPECT_TRUE(company.logHas("Finding ISL for DNX|DNX:isl=62  Error: 35 Record Not Found"));
  EXPECT_TRUE(company.logHas("Finding ISM for DNX|ISL:ism=501  Error: 35 Record Not Found"));
  EXPECT_TRUE(company.logHas("Converted KEdni: 4 records from set 1."));
  EXPECT_TRUE(company.logHas("Converted KEdnx: 4 records from set 1."));
  EXPECT_EQ(ExitStatus, 0);

  auto receivers = company.converted(ConvertKEdniSet1);
  ASSERT_EQ(receivers.size(), 4u);
  // Receiver 14 is the one with stock item 61 and so gets serials; receiver 11, checked last, has
  // item 0 and stays blank.
  EXPECT_EQ(typed<KEdniRecord>(receivers[3]).DNR_SYSID, 7);
  EXPECT_EQ(typed<KEdniRecord>(receivers[3]).SERIAL2.str(), "SN2-500");
  EXPECT_EQ(typed<KEdniRecord>(receivers[0]).SERIAL2.str(), "");

  auto payments = company.converted(ConvertKEdnxSet1);
  ASSERT_EQ(payments.size(), 4u);
  struct Converted {
    std::int32_t receiver;
    std::string customer;
    double amount;
    int paidFlag;
    int cancelFlag;
    std::string serial2;
    std::string serial3;
  };
  // Row i belongs to payment i + 1. In the second row the paid date is 0 and the cancel date
  // 80300, hence flags 0 and 1, and the missing history leaves the amount at 0. Payments 3 and 4
  // still find receivers 14 and 11: a failed serial look-up does not keep the receiver from being
  // found.
  const std::vector<Converted> expected{{13, "CUST40", 12.5, 1, 0, "", ""},
                                        {0, "", 0, 0, 1, "SN2-500", "SN3-500"},
                                        {14, "", 0, 0, 0, "", ""},
                                        {11, "", 0, 0, 0, "", ""}};
  for (std::size_t i = 0; i < payments.size(); ++i) {
    SCOPED_TRACE("payment " + std::to_string(i + 1));
    KEdnxRecord payment = typed<KEdnxRecord>(payments[i]);
    EXPECT_EQ(payment.DNI_SYSID, expected[i].receiver);
    EXPECT_EQ(payment.CUST_ECM_CODE.str(), expected[i].customer);
    // Compared exactly, which works because 12.5 and 0 have exact binary forms.
    EXPECT_EQ(payment.PAID_AMOUNT, expected[i].amount);
    EXPECT_EQ(payment.PAID_FLAG, expected[i].paidFlag);
    EXPECT_EQ(payment.CANCEL_FLAG, expected[i].cancelFlag);
    EXPECT_EQ(payment.SERIAL2.str(), expected[i].serial2);
    EXPECT_EQ(payment.SERIAL3.str(), expected[i].serial3);
    EXPECT_EQ(payment.RECONCILE_DATE, static_cast<std::int32_t>(701 + i));
    EXPECT_EQ(payment.DNR_SYSID, 7);
    EXPECT_EQ(payment.DNG_CODE.str(), "0");
  }
}

// Without a payer "DISH" the records of sets 3 to 1 have none; a names master that does not open
// is reported and leaves the customer codes blank, and the run goes on.
TEST(ReceiverPaymentConversions, WithoutPayerOrNamesMasterRecordsKeepNoPayerAndNoCustomerCode) {
  ConversionInstallation company;
  company.writeOld(ConvertKEdniSet3, {oldRecord<KEdni_3Record>([](KEdni_3Record& r) { r.SYSID = 1; })});
  // The customer number is not 0, so there is a code to look up and the blank code checked below
  // is the result of the names master not opening.
  company.writeOld(ConvertKEdnxSet2, {oldRecord<KEdnx_2Record>([](KEdnx_2Record& r) {
                     r.SYSID = 1;
                     r.CUST_ECM_SYSID = 40;
                   })});
  KEdnrRecord other;
  other.SYSID = 8;
  other.CODE = "OTHER";
  // KEdnr has to exist, since a payer table that does not open stops the run. PBecm is not written
  // at all, which gives the File Not Found below.
  company.writeTable(KEdnrDecl, std::vector<KEdnrRecord>{other});

  EXPECT_TRUE(company.run({&ConvertKEdniSet3, &ConvertKEdnxSet2}).empty());
  EXPECT_TRUE(company.logHas("Opening ECM for DNX  Error: 2 File Not Found"));
  EXPECT_TRUE(company.logHas("Converted KEdnx: 1 records from set 2."));
  EXPECT_EQ(ExitStatus, 0);

  auto receivers = company.converted(ConvertKEdniSet3);
  ASSERT_EQ(receivers.size(), 1u);
  EXPECT_EQ(typed<KEdniRecord>(receivers[0]).DNR_SYSID, 0);
  EXPECT_EQ(typed<KEdniRecord>(receivers[0]).DNR_CODE.str(), "");
  auto payments = company.converted(ConvertKEdnxSet2);
  ASSERT_EQ(payments.size(), 1u);
  KEdnxRecord payment = typed<KEdnxRecord>(payments[0]);
  EXPECT_EQ(payment.DNR_SYSID, 0);
  EXPECT_EQ(payment.DNR_CODE.str(), "");
  EXPECT_EQ(payment.CUST_ECM_CODE.str(), "");
  // The group code does not depend on either look-up, so it is filled in as usual.
  EXPECT_EQ(payment.DNG_CODE.str(), "0");
}

// Recognises the table to leave out by the address of its declaration, so callers must pass the
// same object in both places. The one left out gets no file, which is different from an empty
// table: that one opens. Record cannot be deduced and must be the record type of `decl`.
template <class Record>
void writeEmpty(ConversionInstallation& company, const rt::TableDecl& decl, const rt::TableDecl* missing) {
  if (&decl != missing) company.writeTable(decl, std::vector<Record>{});
}

// The payer's table and the look-ups of set 1 must open: one that does not stops the run, the
// old file untouched.
TEST(ReceiverPaymentConversions, LookupTablesThatDoNotOpenStopTheRun) {
  struct Case {
    const Conversion* row;
    // The look-up table that writeEmpty leaves out for this case.
    const rt::TableDecl* missing;
    // The start of the expected log line; the test adds the error to it.
    std::string text;
  };
  const std::vector<Case> cases{{&ConvertKEdniSet3, &KEdnrDecl, "Opening KEdnr for KEdni"},
                                {&ConvertKEdnxSet1, &KEdnhDecl, "Opening DNH or DNX"},
                                {&ConvertKEdniSet1, &PBislDecl, "Opening ISL for DNI"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ConversionInstallation company;
    company.writeOld(*c.row, convtest::generatedRecords(*c.row->from, 1));
    writeEmpty<KEdnrRecord>(company, KEdnrDecl, c.missing);
    writeEmpty<PBislRecord>(company, PBislDecl, c.missing);
    writeEmpty<PBismRecord>(company, PBismDecl, c.missing);
    writeEmpty<KEdnhRecord>(company, KEdnhDecl, c.missing);
    writeEmpty<KEdniRecord>(company, KEdniDecl, c.missing);
    writeEmpty<PBecmRecord>(company, PBecmDecl, c.missing);
    // Read after the tables are written and just before the run, so a difference afterwards can
    // come from the run alone.
    const std::string oldBytes = fixture::fileBytes(company.fileOf(c.row->from->file));
    EXPECT_TRUE(company.run({c.row}).empty());
    EXPECT_TRUE(company.logHas(c.text + "  Error: 2 File Not Found"));
    // The stop shows in the exit status and the log; run() itself still returns nothing to print.
    EXPECT_EQ(ExitStatus, 1);
    EXPECT_EQ(fixture::fileBytes(company.fileOf(c.row->from->file)), oldBytes);
  }
}

// Damages the pages of every index of the plain table file `file`: it still opens, but a read by
// key fails with the storage's error.
void damageIndexes(const std::string& file) {
  // Read-only is enough, as SQLite is asked just for page numbers; the damage is done later on the
  // raw file. The ASSERT macros here require the function to return void.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::vector<std::int64_t> roots;
  sqlite3_stmt* statement = nullptr;
  // The root page is where a search in an index begins, so overwriting it is enough to make a read
  // by key fail. Pages of the tables themselves are left alone.
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) roots.push_back(sqlite3_column_int64(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  const std::int64_t pageSize = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  // Closed before the file is changed directly, so no connection of this function is open while
  // the pages are overwritten.
  sqlite3_close(db);
  // Without an index nothing would be damaged, and the caller would be testing a healthy file.
  ASSERT_FALSE(roots.empty());
  // Opening with both in and out keeps the existing content; out alone would truncate the file.
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  for (std::int64_t root : roots) {
    // SQLite numbers pages from 1, hence the minus one: with pages of 4096 bytes, root page 3
    // starts at byte 8192.
    bytes.seekp((root - 1) * pageSize);
    // A full page of 0xff has no valid b-tree page type, so SQLite reports the page as corrupt
    // when it reads it.
    bytes << std::string(static_cast<std::size_t>(pageSize), '\xff');
  }
}

// The customer codes of KEdnx come from the names master: one another station holds (an ordinary
// read-write open) or one that cannot be read stops the run before KEdnx is replaced, its old file
// as it was; once the names master is free again the run converts every code.
TEST(ReceiverPaymentConversions, ANamesMasterHeldElsewhereOrUnreadableStopsTheRunBeforeTheTableIsReplaced) {
  for (bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "unreadable");
    ConversionInstallation company;
    const std::vector<OldRecord> records = convtest::generatedRecords(KEdnx_4Decl, 2);
    company.writeOld(ConvertKEdnxSet4, records);
    writeLookups(company, {{&ConvertKEdnxSet4, records}});
    const std::string names = company.fileOf(PBecmDecl.file);
    // Taken before the damage, so the unreadable case can be put right for the second run.
    const std::string namesBytes = fixture::fileBytes(names);
    if (!held) damageIndexes(names);
    const std::string oldBytes = fixture::fileBytes(company.fileOf(KEdnx_4Decl.file));
    {
      // The child also runs in the unreadable case, where it opens nothing, so both cases share
      // the same steps. The table is local to the function and so still open when ready() is
      // called.
      fixture::ChildProcess holder([&](const std::function<void()>& ready) {
        PBecmRecord record;
        const rt::TableDecl at = convtest::atFile(PBecmDecl, names);
        rt::Table table(at, record);
        // Even this mode, which denies nothing to others, is enough to make the conversion's own
        // open fail with error 32.
        if (held) table.open(rt::accessReadWriteDenyNone);
        ready();
        return rt::errorCode();
      });
      // The run must not start before the child has the names master open; otherwise the open it
      // should collide with might come too late.
      holder.waitReady();
      EXPECT_TRUE(company.run({&ConvertKEdnxSet4}).empty());
      // Zero is the child's errorCode(), which shows that its open succeeded and that the refusal
      // below was not caused by a failed setup.
      EXPECT_EQ(holder.wait(), 0);
    }
    EXPECT_EQ(ExitStatus, 1);
    if (held) {
      // The two cases fail at different steps: a held file is refused on opening, whereas a
      // damaged one opens and fails at the first search by customer, with an error that starts
      // with 90.
      EXPECT_TRUE(company.logHas("Opening ECM for DNX  Error: 32 Record Is Already Locked"));
    } else {
      std::vector<std::string> log = company.log();
      EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.starts_with("Finding ECM for DNX  Error: 90");
      }));
    }
    EXPECT_FALSE(company.logHas("Converted KEdnx: 2 records from set 4."));
    EXPECT_EQ(fixture::fileBytes(company.fileOf(KEdnx_4Decl.file)), oldBytes);
    // No file of this name may be left behind by the stopped run.
    EXPECT_FALSE(std::filesystem::exists(company.fileOf("CONV0001.BTV")));

    // The held case needs no repair: the child has ended by now and its open with it.
    if (!held) fixture::writeFile(names, namesBytes);
    // The same company is converted again, which is possible because the stopped run left the old
    // file whole. The exit status is expected to return from 1 to 0.
    EXPECT_TRUE(company.run({&ConvertKEdnxSet4}).empty());
    EXPECT_EQ(ExitStatus, 0);
    std::vector<std::vector<std::byte>> converted = company.converted(ConvertKEdnxSet4);
    ASSERT_EQ(converted.size(), records.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
      // The number comes from the old record as written, so the code is checked against the source
      // and not against another converted field.
      const std::string customer = shown(Field(&KEdnx_4Record::CUST_ECM_SYSID).info(), records[r].bytes.data());
      EXPECT_EQ(typed<KEdnxRecord>(converted[r]).CUST_ECM_CODE.str(), customerCode(customer));
    }
  }
}

}  // namespace
}  // namespace conv
