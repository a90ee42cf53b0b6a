// The invoice headers and the account transactions with their item lines, converted in the run's
// order: invoices made from orders take their sales fields from the converted order master, a
// customer's invoices and credits theirs from the converted invoice headers; every other field
// arrives by name, and a look-up file that cannot be opened stops the run at its own text.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "conversion/converters/account_transaction_conversions.h"
#include "conversion/converters/conversion_registry.h"
#include "conversion/converters/invoice_header_conversions.h"
#include "conversion/tables/pbatm_table.h"
#include "conversion/tables/pbdim_table.h"
#include "conversion/tables/pbiit_table.h"
#include "conversion/tables/pboom_table.h"
#include "tests/conversion/check_run.h"
#include "tests/conversion/converters/rule_conversions_support.h"
#include "tools/fixture/generated_records.h"

namespace conv {
namespace {

namespace fs = std::filesystem;
using namespace rt::ui;

// The tests write old-layout tables into the company folder, run the converter with its file
// checks replaced by chosen statuses, and read the current tables back. Sales groups the four
// fields that come from a look-up, so one comparison covers them together. The row builders are
// templates over the record type, so one list of expected values serves several old sets. Within a
// round the order is fixed: file puts down the inputs and look-up tables, convert runs, then the
// log and the stored records are checked. The rounds of a test share one installation, so each
// round writes its inputs again.
struct Sales {
  std::string region, source, offerCode, jobType;
  bool operator==(const Sales&) const = default;
};
// Takes records of different tables as long as they carry these four names; here it reads
// converted invoice headers and transactions.
template <class Record>
Sales salesOf(const Record& r) {
  return {r.REGION.str(), r.SOURCE.str(), r.OFFERCODE.str(), r.JOBTYPE.str()};
}
template <class Record>
void setSales(Record& r, const Sales& s) {
  r.REGION = s.region, r.SOURCE = s.source, r.OFFERCODE = s.offerCode, r.JOBTYPE = s.jobType;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Sales; a
// failed comparison then prints the fields as text.
void PrintTo(const Sales& s, std::ostream* os) {
  *os << s.region << "/" << s.source << "/" << s.offerCode << "/" << s.jobType;
}

// Four empty strings: the expected result where the look-up yields no sales fields.
const Sales kNone{};

struct InvoiceConversionTest : convtest::CheckRun {
  InvoiceConversionTest() { registerConversions(); }

  template <class Record>
  void file(const rt::TableDecl& decl, const std::vector<Record>& records) {
    // The same folder that converted reads from, there reached through folder().
    installation.build().table(decl, "DATA\\C1\\" + std::string(decl.file), std::span<const Record>(records));
  }
  // The run with the checks finding these tables in these sets.
  void convert(std::map<std::string, std::string> statuses, std::vector<int> answers = {}) {
    // Logs of earlier rounds go first, or a line they left behind could satisfy a check on this
    // run.
    for (const auto& log : convtest::logsIn(folder())) fs::remove(log);
    // The statuses are captured by value because the plan still holds this function after convert
    // has returned. Only the labels passed in are set here.
    conversionPlan().checkAllFiles = [statuses] {
      for (const auto& [label, status] : statuses) ConversionStatus(label) = status;
      return std::uint8_t{0};
    };
    run(std::move(answers));
  }
  template <class Record>
  std::vector<Record> converted(const rt::TableDecl& decl, const rt::KeyDecl& key) {
    return fixture::stored<Record>(convtest::at(decl, folder() / std::string(decl.file)), key);
  }
};

template <class Invoice>
std::vector<Invoice> invoicesFromOrders() {
  // Only the first row is to find its order. Each other row differs from it in one respect: a type
  // of "C", an origin of "Q", or the number 6000, which no order has.
  struct Row {
    const char* type;
    const char* origin;
    int origNum;
  } rows[] = {{"", "O", 5012}, {"C", "O", 5012}, {"", "Q", 5012}, {"", "O", 6000}};
  std::vector<Invoice> invoices;
  for (const Row& row : rows) {
    Invoice& invoice = invoices.emplace_back();
    // Taken after emplace_back, so the numbers run from 1 to 4.
    invoice.SYSID = static_cast<std::int32_t>(invoices.size());
    invoice.TYPE = row.type;
    invoice.ORIGIN = row.origin;
    invoice.ORIG_NUM = row.origNum;
    invoice.ORDER = "ORD-123456";
    invoice.TAX_AREA = "ABC";
  }
  return invoices;
}

TEST_F(InvoiceConversionTest, InvoicesOfTheOldestSetsTakeTheirOrdersSalesFields) {
  std::vector<PBoomRecord> orders(3);
  orders[0].SYSID = 1, orders[0].TYPE = "O", orders[0].NUM = 5012;
  setSales(orders[0], {"NORTH", "WEB", "SPRING", "INST"});
  // Same type and number as the first order but other sales fields: invoice 1 must get NORTH, so
  // the first of two equal orders wins.
  orders[1].SYSID = 2, orders[1].TYPE = "O", orders[1].NUM = 5012;
  setSales(orders[1], {"SOUTH", "MAIL", "LATER", "SECND"});
  orders[2].SYSID = 3, orders[2].TYPE = "Q", orders[2].NUM = 5012;
  // Shares both "Q" and 5012 with the third invoice, whose sales fields must still stay blank.
  setSales(orders[2], {"QUOTE", "Q", "Q", "Q"});
  const std::vector<Sales> expected{{"NORTH", "WEB", "SPRING", "INST"}, kNone, kNone, kNone};
  for (int set : {2, 1}) {
    SCOPED_TRACE("set " + std::to_string(set));
    file(PBoomDecl, orders);
    if (set == 2) file(PBdim_2Decl, invoicesFromOrders<PBdim_2Record>());
    if (set == 1) file(PBdim_1Decl, invoicesFromOrders<PBdim_1Record>());
    // Set 1 is reported as plain "OLD"; higher sets carry their number, as in "OLD_2".
    convert({{"PBdim", set == 1 ? "OLD" : "OLD_2"}});
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(logHas("Converted PBdim: 4 records from set " + std::to_string(set) + "."));
    std::vector<PBdimRecord> invoices = converted<PBdimRecord>(PBdimDecl, DIM_K__);
    ASSERT_EQ(invoices.size(), 4u);
    for (std::size_t i = 0; i < invoices.size(); ++i) {
      SCOPED_TRACE("invoice " + std::to_string(i + 1));
      EXPECT_EQ(salesOf(invoices[i]), expected[i]);
      // view() includes the padding: 10 characters and 10 blanks fill 20, and the tax area's 3 and
      // 2 fill 5.
      EXPECT_EQ(invoices[i].ORDER.view(), "ORD-123456" + std::string(10, ' '));
      EXPECT_EQ(invoices[i].TAX_AREA.view(), "ABC  ");
    }
  }
}

template <class Entry>
std::vector<Entry> transactions() {
  // The first two rows find a header. The others must stay blank: a "P" entry and an "S" entry
  // although header 1001 exists, and an "I" entry whose number 7777 has no header.
  struct Row {
    const char* pbs;
    const char* type;
    int num;
    const char* code;
  } rows[] = {
      {"D", "I", 1001, ""}, {"D", "C", 1002, ""}, {"D", "P", 1001, "P"}, {"S", "I", 1001, ""}, {"D", "I", 7777, ""}};
  std::vector<Entry> entries;
  for (const Row& row : rows) {
    Entry& entry = entries.emplace_back();
    entry.SYSID = static_cast<std::int32_t>(entries.size());
    entry.PBS_C1 = row.pbs;
    entry.TYPE = row.type;
    entry.N_N = row.num;
    entry.N_C = row.code;
    entry.REF = "REF4567890";
    entry.DESC = "Twenty-five characters..";
  }
  return entries;
}

TEST_F(InvoiceConversionTest, CustomerInvoicesAndCreditsTakeTheSalesFieldsOfTheirInvoice) {
  std::vector<PBdimRecord> headers(3);
  headers[0].SYSID = 1, headers[0].NUM = 1001;
  setSales(headers[0], {"EAST", "E1", "OFFER1", "JOB1"});
  headers[1].SYSID = 2, headers[1].NUM = 1002;
  setSales(headers[1], {"WEST", "W2", "OFFER2", "JOB2"});
  // Shares number 1002 with the header before it but has type "C". The credit transaction 1002 is
  // expected to take WEST from the header without a type, not CREDIT from this one.
  headers[2].SYSID = 3, headers[2].TYPE = "C", headers[2].NUM = 1002;
  setSales(headers[2], {"CREDIT", "C3", "OFFER3", "JOB3"});
  const std::vector<Sales> expected{
      {"EAST", "E1", "OFFER1", "JOB1"}, {"WEST", "W2", "OFFER2", "JOB2"}, kNone, kNone, kNone};
  for (int set : {1, 4}) {
    SCOPED_TRACE("set " + std::to_string(set));
    // Written in the current layout, since the transactions look up converted headers; only PBatm
    // gets an old status in this run.
    file(PBdimDecl, headers);
    if (set == 1) file(PBatm_1Decl, transactions<PBatm_1Record>());
    if (set == 4) file(PBatm_4Decl, transactions<PBatm_4Record>());
    convert({{"PBatm", set == 1 ? "OLD" : "OLD_4"}});
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(logHas("Converted PBatm: 5 records from set " + std::to_string(set) + "."));
    std::vector<PBatmRecord> entries = converted<PBatmRecord>(PBatmDecl, ATM_K__);
    ASSERT_EQ(entries.size(), 5u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      SCOPED_TRACE("transaction " + std::to_string(i + 1));
      EXPECT_EQ(salesOf(entries[i]), expected[i]);
      EXPECT_EQ(entries[i].REF.view(), "REF4567890" + std::string(10, ' '));
      // The text has 24 characters, so 16 blanks fill the field to 40.
      EXPECT_EQ(entries[i].DESC.view(), "Twenty-five characters.." + std::string(16, ' '));
    }
  }
}

// The old record's fields by name: the current fields with a namesake have its value, the others
// are blank or 0.
void expectByName(const rt::Layout& current, const std::byte* converted, const rt::Layout& old,
                  const std::vector<std::byte>& oldRecord) {
  for (const rt::FieldInfo& field : current.fields) {
    if (field.isGroup()) continue;
    SCOPED_TRACE(std::string(field.name));
    const rt::FieldInfo* namesake = old.find(field.name);
    // Each side is read through its own field description, because the two layouts may hold the
    // field differently.
    std::string value = convtest::shown(field, converted);
    if (namesake != nullptr) {
      EXPECT_EQ(value, convtest::shown(*namesake, oldRecord.data()));
    } else {
      // The cast only satisfies FieldRef, which takes a mutable pointer; the record is just read.
      // A blank or 0 counts as false.
      EXPECT_FALSE(rt::FieldRef(field, const_cast<std::byte*>(converted)).get().truth()) << value;
    }
  }
}

TEST_F(InvoiceConversionTest, EverySetConvertsItsFieldsByNameAndEmptyFilesTheirLines) {
  struct Round {
    int set;
    std::vector<const Conversion*> rows;
  } rounds[] = {{4, {&ConvertPBdimSet4, &ConvertPBatmSet4}},
                {3, {&ConvertPBdimSet3, &ConvertPBatmSet3}},
                {2, {&ConvertPBdimSet2, &ConvertPBatmSet2, &ConvertPBiitSet2}},
                {1, {&ConvertPBdimSet1, &ConvertPBatmSet1, &ConvertPBiitSet1}}};
  for (int count : {3, 0}) {
    for (const Round& round : rounds) {
      SCOPED_TRACE("set " + std::to_string(round.set) + ", records: " + std::to_string(count));
      // The header conversion needs this file to open, but with no orders in it no sales fields
      // are looked up, which the comparison by name relies on.
      file(PBoomDecl, std::vector<PBoomRecord>{});
      std::map<std::string, std::string> statuses;
      for (const Conversion* row : round.rows) {
        std::vector<std::byte> bytes;
        for (int r = 0; r < count; ++r) {
          // The reading loop below calls the generator again with the same layout and index to get
          // the expected record, so its result must depend on these alone.
          std::vector<std::byte> record = fixture::generatedRecord(*row->from->layout, r);
          bytes.insert(bytes.end(), record.begin(), record.end());
        }
        installation.build().table(*row->from, "DATA\\C1\\" + std::string(row->from->file),
                                   std::span<const std::byte>(bytes), std::span<const std::string>());
        statuses[std::string(row->to->label)] = round.set == 1 ? "OLD" : "OLD_" + std::to_string(round.set);
      }
      convert(statuses);
      EXPECT_TRUE(shown.empty());
      for (const Conversion* row : round.rows) {
        std::string label(row->to->label);
        SCOPED_TRACE(label);
        std::string set = std::to_string(round.set);
        // An empty PBdim still logs a count, "Converted PBdim: 0 records from set 4.", while the
        // other tables log "Converted empty PBatm from set 4."
        EXPECT_TRUE(logHas(count == 0 && label != "PBdim" ? "Converted empty " + label + " from set " + set + "."
                                                          : "Converted " + label + ": " + std::to_string(count) +
                                                                " records from set " + set + "."));
        const rt::TableDecl placed = convtest::at(*row->to, folder() / std::string(row->to->file));
        // The record type varies with the row, so a raw buffer of the layout's size takes the
        // place of a typed record; each next() refills it.
        std::vector<std::byte> buffer(row->to->layout->size);
        rt::Table table(placed, buffer.data(), buffer.size());
        table.open();
        ASSERT_EQ(rt::errorCode(), 0) << rt::error();
        EXPECT_EQ(table.records(), count);
        table.set();
        int r = 0;
        // r follows the order in which the records were written, so the conversion must keep that
        // order. The end of the table sets an error code, which ends the loop.
        for (table.next(); rt::errorCode() == 0; table.next(), ++r) {
          expectByName(*row->to->layout, buffer.data(), *row->from->layout,
                       fixture::generatedRecord(*row->from->layout, r));
        }
      }
    }
  }
}

TEST_F(InvoiceConversionTest, ALookUpFileThatCannotBeOpenedStopsTheRun) {
  struct Case {
    std::string label;
    const rt::TableDecl* old;
    // PBatm comes first, before the second case puts a headers table into the shared folder.
    std::string text;
  } cases[] = {{"PBatm", &PBatm_4Decl, "Opening DIM for ATM"}, {"PBdim", &PBdim_4Decl, "Opening OOM for DIM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The old table has no records: the missing look-up file must stop the run even when there is
    // nothing to look up.
    installation.build().table(*c.old, "DATA\\C1\\" + std::string(c.old->file), std::span<const std::byte>(),
                               std::span<const std::string>());
    convert({{c.label, "OLD_4"}});
    EXPECT_TRUE(shown.empty());  // silent: the logs alone tell
    EXPECT_TRUE(logHas(c.text + "  Error: 2 File Not Found"));
    EXPECT_EQ(ExitStatus, 1);
    EXPECT_FALSE(logHas("Converted " + c.label + ": 0 records from set 4."));
    EXPECT_EQ(ExitStatus, 1);
  }
}

}  // namespace
}  // namespace conv
