// KEoop as a user of `merlu` meets it: its old TopSpeed file moved into the Btrieve file, and the
// payment re-link pass over the company's orders, invoices and bank register, checked on disk.
#include "conversion/converters/order_payment_conversions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "conversion/converters/conversion_registry.h"
#include "conversion/tables/bkrec_table.h"
#include "conversion/tables/keoop_table.h"
#include "conversion/tables/pbdim_table.h"
#include "conversion/tables/pboom_table.h"
#include "runtime/base/decimal.h"
#include "runtime/data/errors.h"
#include "tests/conversion/conversion_test_support.h"
#include "tests/support/child_process.h"

namespace conv {
namespace {

namespace fs = std::filesystem;
namespace Button = rt::ui::Button;
using rt::ui::Headless;
using rt::ui::ShownMessage;

const LocationRecord kCompany = fixture::company("C1", "Demo Company", "O:\\DATA\\C1");

PBoomRecord order(std::int32_t sysId, const char* type, std::int32_t num, std::uint8_t flag2 = 1) {
  PBoomRecord r;
  r.SYSID = sysId;
  r.TYPE = type;
  r.NUM = num;
  r.FLAG2 = flag2;
  return r;
}

PBdimRecord invoice(std::int32_t sysId, const char* origin, std::int32_t orderNum, std::int32_t date,
                    std::uint8_t posted = 0) {
  PBdimRecord r;
  r.SYSID = sysId;
  r.ORIGIN = origin;
  r.ORIG_NUM = orderNum;
  r.DATE = date;
  r.POSTED = posted;
  return r;
}

BKrecRecord bank(std::int32_t sysId, const char* origin, std::int32_t trSysId, const char* type = "IP",
                 std::int32_t date = 80000, double amount = 10) {
  BKrecRecord r;
  r.SYSID = sysId;
  r.ORIGIN = origin;
  r.TR_SYSID = trSysId;
  r.TYPE = type;
  r.DATE = date;
  r.AMT = amount;
  return r;
}

KEoopRecord link(std::int32_t sysId, std::int32_t oomSysId, std::int32_t dimSysId, std::int32_t atmSysId = 0) {
  KEoopRecord r;
  r.SYSID = sysId;
  r.OOM_SYSID = oomSysId;
  r.DIM_SYSID = dimSysId;
  r.ATM_SYSID = atmSysId;
  r.AMOUNT = 25;
  r.POSTINGSTATUS = "P";
  return r;
}

// The declaration `decl` opening `file` itself, with its own owner password.
rt::TableDecl placed(const rt::TableDecl& decl, const fs::path& file) {
  static std::vector<std::string> names;  // the declarations keep views of their names
  names.push_back(file.string());
  rt::TableDecl at = decl;
  at.file = names.back();
  at.nameVariable = nullptr;
  return at;
}

struct OrderPaymentTest : ::testing::Test {
  shelltest::Installation installation;
  rt::DebugOutputCapture output;

  OrderPaymentTest() {
    convtest::resetConverter({"C1", "EXIT", "SILENT"});
    convtest::converterInstallation(installation.build(), std::span<const LocationRecord>(&kCompany, 1));
  }
  fs::path folder() const { return installation.folder() / "DATA/C1"; }

  template <class Record>
  void file(const rt::TableDecl& decl, const std::vector<Record>& rows) {
    installation.build().table(decl, "DATA\\C1\\" + std::string(decl.file), std::span<const Record>(rows));
  }
  // The company's orders, invoices and bank register in their current layouts, and KEoop.
  void company(const std::vector<PBoomRecord>& orders, const std::vector<PBdimRecord>& invoices,
               const std::vector<BKrecRecord>& register_, const std::vector<KEoopRecord>& links) {
    file(PBoomDecl, orders);
    file(PBdimDecl, invoices);
    file(BKrecDecl, register_);
    file(KEoopDecl, links);
  }

  // A run in which the checks find KEoop `status` ("OLD" or "CREATE"); every other table is
  // current; `answers` answer its message boxes in turn. Answers the messages it showed.
  std::vector<ShownMessage> convert(std::string status, std::vector<int> answers = {Button::No}) {
    convtest::resetConverter({"C1", "EXIT", "SILENT"});
    registerConversions();
    conversionPlan().checkAllFiles = [status] {
      ConversionStatus("KEoop") = status;
      return std::uint8_t{0};
    };
    // A sanitizer build runs a whole conversion slowly.
    Headless ui(shelltest::onPress(convtest::merlu()), std::chrono::minutes(5));
    for (int answer : answers) ui.answerMessage(answer);
    ui.press("?Go");
    return ui.messages();
  }

  std::vector<std::string> log() const {
    std::vector<fs::path> logs = convtest::logsIn(folder());
    std::sort(logs.begin(), logs.end());
    return logs.empty() ? std::vector<std::string>{} : convtest::fileLines(logs.back());
  }
  bool logHas(std::string_view line) const {
    std::vector<std::string> lines = log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool logHasStart(std::string_view start) const {
    std::vector<std::string> lines = log();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
  }

  // The records of a current table file in physical order (fails the test when it does not open).
  template <class Record>
  std::vector<Record> records(const rt::TableDecl& decl) {
    Record record;
    const rt::TableDecl at = placed(decl, folder() / std::string(decl.file));
    rt::Table table(at, record);
    table.open();
    EXPECT_EQ(rt::errorCode(), 0) << decl.file << ": " << rt::error();
    std::vector<Record> rows;
    if (rt::errorCode() != 0) return rows;
    table.set();
    for (table.next(); rt::errorCode() == 0; table.next()) rows.push_back(record);
    return rows;
  }
  // KEoop by link number.
  std::map<std::int32_t, KEoopRecord> links() {
    std::map<std::int32_t, KEoopRecord> bySysId;
    for (const KEoopRecord& r : records<KEoopRecord>(KEoopDecl)) bySysId[r.SYSID] = r;
    return bySysId;
  }
};

std::string amount(const KEoopRecord& r) { return static_cast<rt::Decimal>(r.AMOUNT).toText(); }

// Orders 10 (open), 11 (in history) and 12 (open, not flagged); invoices 200 from order 10 open,
// 201 from order 11 posted, 202 not from an order.
TEST_F(OrderPaymentTest, InvoicePaymentsOfTheBankRegisterBecomeLinksAndPointAtThem) {
  company({order(100, "O", 10), order(101, "H", 11)},
          {invoice(200, "O", 10, 80000), invoice(201, "O", 11, 80000, 1), invoice(202, "", 0, 80000)},
          {bank(1, "I", 201, "IR", 0, 12.345), bank(2, "W", 3, "DP"), bank(3, "I", 200, "I", 80100, -4.5),
           bank(4, "D", 0, "DP"), bank(5, "I", 202, "IP", 80200, 7)},
          {link(7, 0, 0, 55)});
  EXPECT_TRUE(convert("CREATE").empty());
  EXPECT_TRUE(logHas("Order Payments already converted."));
  EXPECT_TRUE(logHas("Converted Invoice Payments: 3 records."));
  EXPECT_FALSE(logHasStart("Unable to"));

  // Links 8, 9, 10 in BKR:K_TR order: invoices 200, 201, 202.
  std::map<std::int32_t, KEoopRecord> made = links();
  ASSERT_EQ(made.size(), 4u);
  struct Expected {
    std::int32_t sysId, dim, oom;
    std::string amount;
    int useInvoiceDate;
  } expected[] = {{8, 200, 100, "-4.50", 0}, {9, 201, 0, "12.35", 1}, {10, 202, 0, "7.00", 0}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.sysId);
    const KEoopRecord& r = made[e.sysId];
    EXPECT_EQ(r.BKR_SYSID, e.sysId);
    EXPECT_EQ(r.DIM_SYSID, e.dim);
    EXPECT_EQ(r.OOM_SYSID, e.oom);
    EXPECT_EQ(r.ATM_SYSID, 0);
    EXPECT_EQ(amount(r), e.amount);
    EXPECT_EQ(r.POSTINGSTATUS.view(), "D");
    EXPECT_EQ(r.USEINVOICEDATE, e.useInvoiceDate);
  }
  EXPECT_EQ(made[7].ATM_SYSID, 55);

  std::map<std::int32_t, std::string> after;
  for (const BKrecRecord& r : records<BKrecRecord>(BKrecDecl)) {
    after[r.SYSID] = std::string(r.TYPE.view()) + " " + std::string(r.ORIGIN.view()) + " " + std::to_string(r.TR_SYSID);
  }
  EXPECT_EQ(after, (std::map<std::int32_t, std::string>{
                       {1, "WR W 9"}, {2, "DP W 3"}, {3, "W  W 8"}, {4, "DP D 0"}, {5, "WP W 10"}}));

  // A second pass finds nothing to do and changes nothing.
  EXPECT_TRUE(convert("CREATE").empty());
  EXPECT_TRUE(logHas("Order Payments already converted."));
  EXPECT_TRUE(logHas("Invoice Payments already converted."));
  EXPECT_EQ(links().size(), 4u);
}

TEST_F(OrderPaymentTest, TheFirstLinkNumberIsOneAboveTheHighestOrOne) {
  struct Case {
    std::vector<KEoopRecord> links;
    std::int32_t first;
  } cases[] = {{{}, 1}, {{link(41, 0, 0, 3), link(0, 0, 0, 4), link(6, 0, 0, 5)}, 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    company({}, {}, {bank(1, "I", 500)}, c.links);
    EXPECT_TRUE(convert("CREATE").empty());
    std::vector<BKrecRecord> register_ = records<BKrecRecord>(BKrecDecl);
    ASSERT_EQ(register_.size(), 1u);
    EXPECT_EQ(register_[0].TR_SYSID, c.first);
    EXPECT_EQ(links().count(c.first), 1u);
  }
}

// Order 10 has invoices newest first 301 (posted), 302, 300; order 11's invoice 303 is newer than
// all of them; order 12's only invoice is posted, and reading backwards from it meets order 11's.
TEST_F(OrderPaymentTest, APaymentOfAnOpenOrderLinksToItsNewestUnpostedInvoice) {
  company({order(100, "O", 10), order(101, "O", 11, 0), order(102, "O", 12), order(103, "H", 13)},
          {invoice(300, "O", 10, 5), invoice(301, "O", 10, 9, 1), invoice(302, "O", 10, 7), invoice(303, "O", 11, 20),
           invoice(304, "O", 12, 3, 1), invoice(305, "O", 13, 3)},
          {bank(1, "D", 0, "DP")},
          {link(1, 100, 0), link(2, 101, 0), link(3, 102, 0), link(4, 103, 0), link(5, 999, 0), link(6, 0, 0, 8)});
  EXPECT_TRUE(convert("CREATE").empty());
  EXPECT_TRUE(logHas("Converted Order Payments: 1 records."));
  EXPECT_TRUE(logHas("Invoice Payments already converted."));
  std::map<std::int32_t, KEoopRecord> made = links();
  std::map<std::int32_t, std::int32_t> invoiceOf;
  for (const auto& [sysId, r] : made) invoiceOf[sysId] = r.DIM_SYSID;
  EXPECT_EQ(invoiceOf, (std::map<std::int32_t, std::int32_t>{{1, 302}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
  EXPECT_EQ(made[1].OOM_SYSID, 100);
  EXPECT_EQ(amount(made[1]), "25.00");

  // Some link names an invoice now: the order pass leaves every link as it is.
  EXPECT_TRUE(convert("CREATE").empty());
  EXPECT_TRUE(logHas("Order Payments already converted."));
  EXPECT_EQ(links().size(), 6u);
  EXPECT_EQ(links()[1].DIM_SYSID, 302);
}

TEST_F(OrderPaymentTest, ManyInvoicePaymentsAreEachLinkedOnceInKeyOrder) {
  constexpr int count = 300;
  std::vector<BKrecRecord> register_;
  for (int i = 0; i < count; ++i) {
    // Invoice numbers scattered over the physical order, each invoice paid twice.
    register_.push_back(bank(i + 1, "I", 1000 + (i * 37) % (count / 2)));
  }
  company({}, {}, register_, {});
  EXPECT_TRUE(convert("CREATE").empty());
  EXPECT_TRUE(logHas("Converted Invoice Payments: 300 records."));

  std::map<std::int32_t, KEoopRecord> made = links();
  ASSERT_EQ(made.size(), static_cast<std::size_t>(count));
  std::int32_t lastInvoice = 0;
  for (const auto& [sysId, r] : made) {
    EXPECT_GE(r.DIM_SYSID, lastInvoice) << sysId;  // numbered in BKR:K_TR order
    lastInvoice = r.DIM_SYSID;
  }
  std::vector<BKrecRecord> after = records<BKrecRecord>(BKrecDecl);
  ASSERT_EQ(after.size(), static_cast<std::size_t>(count));
  std::map<std::int32_t, int> pointedAt;
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].ORIGIN.view(), "W");
    ++pointedAt[after[i].TR_SYSID];
    EXPECT_EQ(made[after[i].TR_SYSID].DIM_SYSID, register_[i].TR_SYSID) << after[i].SYSID;
  }
  EXPECT_EQ(pointedAt.size(), static_cast<std::size_t>(count));
}

// Another station reads the bank register and holds its read lock, so the register cannot be
// rewritten: the records stay "I", the run stops, and its mark leaves the pass to the next run,
// which makes the links again under the same numbers. An older bank record pointing at link 500,
// long deleted and above KEoop's highest, changes nothing of that.
TEST_F(OrderPaymentTest, ABankRegisterThatCannotBeRewrittenLeavesThePassToTheNextRun) {
  company({}, {}, {bank(1, "I", 200), bank(2, "I", 201), bank(3, "W", 500, "WP")}, {link(3, 0, 0, 9)});
  const std::string file = (folder() / "BKREC.BTV").string();
  fixture::ChildProcess reader([&file](const std::function<void()>& ready) {
    int fd = ::open(file.c_str(), O_RDONLY);
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000002;  // the bytes a reader of the database file holds
    lock.l_len = 510;
    if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) return 1;
    ready();
    return 0;
  });
  reader.waitReady();
  EXPECT_TRUE(convert("CREATE").empty());
  EXPECT_EQ(reader.wait(), 0);
  EXPECT_TRUE(logHasStart("Unable to save BKrec for old invoice payment.  Error: "));
  EXPECT_FALSE(logHasStart("Converted Invoice Payments"));
  EXPECT_EQ(ExitStatus, 1);
  // The links are committed before the bank records: the mark keeps the pass owed, with its first
  // link number.
  std::map<std::int32_t, KEoopRecord> made = links();
  EXPECT_EQ(made.size(), 3u);
  std::vector<BKrecRecord> before = records<BKrecRecord>(BKrecDecl);
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(before[0].ORIGIN.view(), "I");
  EXPECT_EQ(before[1].ORIGIN.view(), "I");
  EXPECT_NE(fixture::fileBytes(folder() / "KEOOP.MRK").find("FirstLink=4"), std::string::npos);

  // Once the reader is gone, a run that finds every table current finishes the pass under the
  // same link numbers and removes the mark.
  EXPECT_TRUE(convert("NEW").empty());
  EXPECT_TRUE(logHas("Converted Invoice Payments: 2 records."));
  made = links();
  ASSERT_EQ(made.size(), 3u);
  std::vector<BKrecRecord> after = records<BKrecRecord>(BKrecDecl);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].ORIGIN.view(), "W");
  EXPECT_EQ(after[0].TR_SYSID, 4);
  EXPECT_EQ(made[4].DIM_SYSID, 200);
  EXPECT_EQ(after[1].TR_SYSID, 5);
  EXPECT_EQ(made[5].DIM_SYSID, 201);
  EXPECT_EQ(after[2].TR_SYSID, 500);
  EXPECT_FALSE(fs::exists(folder() / "KEOOP.MRK"));

  // A mark left after both tables were committed: the links stay, the mark goes.
  installation.build().file("DATA\\C1\\KEOOP.MRK", "[Payments]\r\nFirstLink=4\r\n");
  EXPECT_TRUE(convert("NEW").empty());
  EXPECT_TRUE(logHas("Invoice Payments already converted."));
  EXPECT_EQ(links().size(), 3u);
  EXPECT_EQ(records<BKrecRecord>(BKrecDecl)[1].TR_SYSID, 5);
  EXPECT_FALSE(fs::exists(folder() / "KEOOP.MRK"));
}

TEST_F(OrderPaymentTest, TheTopSpeedFileGoesOnlyOnceTheBtrieveFileReplacedIt) {
  file(KEoop_1Decl, std::vector<KEoopRecord>{link(1, 100, 0), link(2, 0, 200, 7)});
  company({order(100, "O", 10)}, {invoice(200, "O", 10, 80000)}, {}, {});
  const fs::path topSpeed = folder() / "KEOOP.TPS";

  // KEOOP.BTV held open elsewhere: it cannot be replaced, and the old file stays.
  {
    fixture::ChildProcess holder([this](const std::function<void()>& ready) {
      KEoopRecord record;
      const rt::TableDecl held = placed(KEoopDecl, folder() / "KEOOP.BTV");
      rt::Table table(held, record);
      table.open(rt::accessReadWriteDenyNone);
      ready();
      return rt::errorCode();
    });
    holder.waitReady();
    EXPECT_TRUE(convert("OLD").empty());
    EXPECT_EQ(holder.wait(), 0);
    EXPECT_TRUE(logHasStart("Opening old KEoop  Error: "));
    EXPECT_TRUE(logHasStart("Unable to replace old KEoop.  Error: "));
    EXPECT_TRUE(fs::exists(topSpeed));
    EXPECT_TRUE(links().empty());
  }

  EXPECT_TRUE(convert("OLD").empty());
  EXPECT_TRUE(logHas("Converted KEoop: 2 records from set 1."));
  EXPECT_FALSE(fs::exists(topSpeed));
  std::map<std::int32_t, KEoopRecord> moved = links();
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[2].DIM_SYSID, 200);
  EXPECT_EQ(moved[2].ATM_SYSID, 7);
  EXPECT_EQ(moved[1].OOM_SYSID, 100);
  EXPECT_EQ(moved[1].DIM_SYSID, 0) << "a link naming an invoice already: the order pass changes nothing";
  EXPECT_EQ(amount(moved[1]), "25.00");
  EXPECT_EQ(moved[1].POSTINGSTATUS.view(), "P");
}

}  // namespace
}  // namespace conv
