#include "conversion/converters/order_payment_conversions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion_log.h"
#include "conversion/conversion_run.h"
#include "conversion/payment_pass_mark.h"
#include "conversion/tables/bkrec_table.h"
#include "conversion/tables/conversion_names.h"
#include "conversion/tables/keoop_table.h"
#include "conversion/tables/pbdim_table.h"
#include "conversion/tables/pboom_table.h"
#include "runtime/base/decimal.h"
#include "runtime/data/errors.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/table_files.h"
#include "runtime/data/transaction.h"
#include "runtime/sys/file_services.h"

namespace conv {

const Conversion ConvertKEoopSet1{.from = &KEoop_1Decl, .to = &KEoopDecl, .set = 1, .removeOld = true};

namespace payments {
namespace {

constexpr std::string_view kOrdersDone = "Order Payments already converted.";
constexpr std::string_view kInvoicesDone = "Invoice Payments already converted.";

// The answers of a read the passes take as "no such record".
bool notFound() {
  int code = rt::errorCode();
  return code == rt::errEntryNotFound || code == rt::errRecordNotAvailable || code == rt::errRecordNotFound;
}

// "<text><code> <message>." for the last file operation; `text` ends in "Error: ".
std::string failure(std::string_view text) {
  return std::string(text) + std::to_string(rt::errorCode()) + " " + rt::error() + ".";
}

// Set by the first failure of the pass's storage: what the pass has not committed is rolled back
// and the run stops.
bool passFailed = false;

void logFailure(std::string_view text) {
  logLine(failure(text));
  passFailed = true;
}

// How long the pass waits for another station's writes before it begins a transaction.
constexpr int kWaitSeconds = 2;

// The four tables of the pass, closed however it ends.
struct PassTables {
  PassTables() = default;
  PassTables(const PassTables&) = delete;
  PassTables& operator=(const PassTables&) = delete;
  ~PassTables() {
    if (rt::inLogout()) rt::rollback();
    for (rt::Table* table : {&KEoop, &PBoom, &PBdim, &BKrec}) {
      if (table->isOpen()) table->close();
    }
  }
};

// Rewrites the KEoop record just read with its new link and counts it.
void relink() {
  KEoop.put();
  if (rt::errorCode() != 0) {
    logFailure("Unable to re-link payment.  Error: ");
    return;
  }
  ++L.COUNT;
  redrawProgress();
}

// Reads PBdim backwards from the newest invoice made from order `order` to the first one not
// posted; false when there is none (or the read failed, which is logged).
bool newestUnpostedInvoice(std::int32_t order) {
  DIM.fillHighest();
  DIM.ORIGIN = "O";
  DIM.ORIG_NUM = order;
  PBdim.setAt(DIM_K_ORIGIN);
  for (PBdim.previous(); rt::errorCode() == 0; PBdim.previous()) {
    if (DIM.ORIGIN.view() != "O" || DIM.ORIG_NUM != order) return false;
    if (DIM.POSTED == 0) return true;
  }
  if (!notFound()) logFailure("Unable to get PBdim for order payment.  Error: ");
  return false;
}

// A payment of an open order gets the newest unposted invoice made from the order.
void linkInvoiceOfOrderPayment() {
  OOM.SYSID = OOP.OOM_SYSID;
  PBoom.get(OOM_K__);
  if (rt::errorCode() != 0) {
    if (!notFound()) logFailure("Unable to get PBoom for order payment.  Error: ");
    return;
  }
  if (OOM.TYPE.view() != "O" || OOM.FLAG2 != 1) return;
  if (!newestUnpostedInvoice(OOM.NUM)) return;
  OOP.DIM_SYSID = DIM.SYSID;
  relink();
}

// A payment of an invoice made from an order gets that order: in history ("H") once the invoice
// is posted, else open ("O").
void linkOrderOfInvoicePayment() {
  DIM.SYSID = OOP.DIM_SYSID;
  PBdim.get(DIM_K__);
  if (rt::errorCode() != 0) {
    if (!notFound()) logFailure("Unable to get PBdim for invoice payment.  Error: ");
    return;
  }
  if (DIM.ORIGIN.view() != "O") return;
  OOM.NUM = DIM.ORIG_NUM;
  OOM.TYPE = DIM.POSTED != 0 ? "H" : "O";
  PBoom.get(OOM_K_NUM);
  if (rt::errorCode() != 0) {
    if (!notFound()) logFailure("Unable to get PBoom for invoice payment.  Error: ");
    return;
  }
  OOP.OOM_SYSID = OOM.SYSID;
  relink();
}

// The open order an old invoice payment's unposted invoice was made from, into OOP:OOM_SYSID.
void linkOrderOfOldInvoicePayment() {
  DIM.SYSID = BKR.TR_SYSID;
  PBdim.get(DIM_K__);
  if (rt::errorCode() != 0) {
    if (!notFound()) logFailure("Unable to get PBdim for old invoice payment.  Error: ");
    return;
  }
  if (DIM.ORIGIN.view() != "O" || DIM.ORIG_NUM == 0 || DIM.POSTED != 0) return;
  OOM.TYPE = "O";
  OOM.NUM = DIM.ORIG_NUM;
  PBoom.get(OOM_K_NUM);
  if (rt::errorCode() != 0) {
    if (!notFound()) logFailure("Unable to get PBoom for old invoice payment.  Error: ");
    return;
  }
  OOP.OOM_SYSID = OOM.SYSID;
}

// The first link number: one above the highest in KEoop, 1 for an empty table.
std::int32_t firstLinkNumber() {
  KEoop.set(OOP_K__);
  KEoop.previous();
  if (rt::errorCode() == 0) return OOP.SYSID + 1;
  if (rt::errorCode() != rt::errRecordNotAvailable)
    logFailure("Unable to prime KEoop for old invoice payments.  Error: ");
  return 1;
}

// Reads the first bank record in BKR:K_TR order from origin "I" on.
void readFirstOldInvoicePayment() {
  BKR.clear();
  BKR.ORIGIN = "I";
  BKrec.setAt(BKR_K_TR);
  BKrec.next();
}

// Whether the bank register still holds an old invoice payment (a failed read is logged).
bool oldInvoicePaymentsLeft() {
  readFirstOldInvoicePayment();
  if (rt::errorCode() == 0) return BKR.ORIGIN.view() == "I";
  if (!notFound()) logFailure("Unable to convert invoice payments.  Error: ");
  return false;
}

// Whether a link can hold a bank amount: a bank record whose amount it cannot is refused and
// stays as it was.
bool linkHolds(double amount) {
  decltype(OOP.AMOUNT) held;
  try {
    held = amount;
  } catch (const rt::DecimalError&) {
    return false;
  }
  return true;
}

// Whether the unfinished pass whose first link is `firstLink` left its bank rewrites uncommitted.
// They are one transaction, committed after the links: until then the bank register still holds,
// first in BKR:K_TR order among the payments a link can hold, the old invoice payment the first
// link was made for (and without that link nothing of the pass was committed). Bank records that
// point at links tell nothing: old data may hold such records with any link number.
bool bankRewritesPending(std::int32_t firstLink) {
  OOP.clear();
  OOP.SYSID = firstLink;
  KEoop.get(OOP_K__);
  if (rt::errorCode() != 0) {
    if (!notFound()) logFailure("Unable to convert invoice payments.  Error: ");
    return true;
  }
  const std::int32_t firstInvoice = OOP.DIM_SYSID;
  for (readFirstOldInvoicePayment(); rt::errorCode() == 0 && BKR.ORIGIN.view() == "I"; BKrec.next()) {
    if (linkHolds(BKR.AMT)) return BKR.TR_SYSID == firstInvoice;
  }
  if (rt::errorCode() != 0 && !notFound()) logFailure("Unable to convert invoice payments.  Error: ");
  return false;
}

// The links an unfinished pass made, from its first link number on.
void eraseLinksFrom(std::int32_t firstLink) {
  for (;;) {
    OOP.clear();
    OOP.SYSID = firstLink;
    KEoop.setAt(OOP_K__);
    KEoop.next();
    if (rt::errorCode() != 0) {
      if (!notFound()) logFailure("Unable to remove unfinished payment links.  Error: ");
      return;
    }
    KEoop.erase();
    if (rt::errorCode() != 0) {
      logFailure("Unable to remove unfinished payment links.  Error: ");
      return;
    }
  }
}

// The bank record just read, of origin "I", gets a KEoop record with the next link number; its
// own rewrite to that link waits in `rewrites`. False when the amount does not fit the link (the
// record stays as it was).
bool linkOldInvoicePayment(std::vector<BankRewrite>& rewrites) {
  OOP.clear();
  OOP.SYSID = L.NEXTID;
  OOP.BKR_SYSID = L.NEXTID;
  OOP.DIM_SYSID = BKR.TR_SYSID;
  if (!linkHolds(BKR.AMT)) {
    logRecordError("Unable to add KEoop for old invoice payment.  Error: value out of range.");
    return false;
  }
  OOP.AMOUNT = static_cast<double>(BKR.AMT);
  OOP.POSTINGSTATUS = "D";
  OOP.USEINVOICEDATE = static_cast<std::uint8_t>(BKR.DATE == 0 ? 1 : 0);
  linkOrderOfOldInvoicePayment();
  if (passFailed) return false;
  KEoop.add();
  if (rt::errorCode() != 0) {
    logFailure("Unable to add KEoop for old invoice payment.  Error: ");
    return false;
  }
  rewrites.push_back({BKrec.position(), OOP.SYSID});
  ++L.NEXTID;
  return true;
}

// The bank records of `rewrites` point at their links (origin "W"), all in one transaction.
std::uint8_t rewriteBankRecords(const std::vector<BankRewrite>& rewrites) {
  rt::logout(kWaitSeconds, {&BKrec});
  if (rt::errorCode() != 0) {
    logFailure("Unable to save BKrec for old invoice payment.  Error: ");
    return StopConversion();
  }
  for (const BankRewrite& rewrite : rewrites) {
    BKrec.reget(rewrite.position);
    if (rt::errorCode() == 0) {
      std::string type(BKR.TYPE.view());
      type[0] = 'W';
      BKR.TYPE = type;
      BKR.ORIGIN = "W";
      BKR.TR_SYSID = rewrite.link;
      BKrec.put();
    }
    if (rt::errorCode() != 0) {
      logFailure("Unable to save BKrec for old invoice payment.  Error: ");
      rt::rollback();
      return StopConversion();
    }
  }
  rt::commit();
  if (rt::errorCode() != 0) {
    logFailure("Unable to save BKrec for old invoice payment.  Error: ");
    return StopConversion();
  }
  return 0;
}

// Ends the pass after a failure of its storage: the uncommitted writes go, the run stops.
std::uint8_t stopPass() {
  if (rt::inLogout()) rt::rollback();
  return StopConversion();
}

}  // namespace

std::uint8_t MapKEoopOrderPayments() {
  KEoop.set(OOP_K_OOM);
  KEoop.next();
  if (rt::errorCode() != 0) {
    if (notFound()) {
      logLine(kOrdersDone);
    } else {
      logFailure("Unable to convert order payments.  Error: ");
    }
    return 0;
  }
  KEoop.set(OOP_K_DIM);
  KEoop.next();
  if (rt::errorCode() == 0) {
    logLine(kOrdersDone);
    return 0;
  }
  if (!notFound()) {
    logFailure("Unable to convert order payments.  Error: ");
    return 0;
  }
  L.COUNT = 0;
  L.RECCOUNT = static_cast<std::int32_t>(KEoop.records());
  redrawProgress();
  KEoop.set();
  for (KEoop.next(); rt::errorCode() == 0 && !passFailed; KEoop.next()) {
    if (OOP.OOM_SYSID != 0 && OOP.DIM_SYSID == 0) {
      linkInvoiceOfOrderPayment();
    } else if (OOP.DIM_SYSID != 0 && OOP.OOM_SYSID == 0) {
      linkOrderOfInvoicePayment();
    }
  }
  if (passFailed) return 0;
  if (!notFound()) logFailure("Unable to convert order payments.  Error: ");
  logLine(L.COUNT != 0 ? "Converted Order Payments: " + std::to_string(L.COUNT) + " records."
                       : std::string(kOrdersDone));
  return 0;
}

std::uint8_t MapKEoopInvoicePayments(std::int32_t firstLink, std::vector<BankRewrite>& rewrites) {
  if (!oldInvoicePaymentsLeft()) return 0;
  L.NEXTID = firstLink;
  L.COUNT = 0;
  L.RECCOUNT = static_cast<std::int32_t>(BKrec.records());
  redrawProgress();
  for (readFirstOldInvoicePayment(); rt::errorCode() == 0 && BKR.ORIGIN.view() == "I"; BKrec.next()) {
    if (linkOldInvoicePayment(rewrites)) {
      ++L.COUNT;
      redrawProgress();
    }
    if (passFailed) return 0;
  }
  if (rt::errorCode() != 0 && rt::errorCode() != rt::errRecordNotAvailable) {
    logFailure("Unable to access BKrec for old invoice payment.  Error: ");
  }
  return 0;
}

std::uint8_t ConvertKEoopPayments() {
  SOURCENAME = KEoop_1Decl.file;
  TARGETNAME = KEoopDecl.file;
  redrawProgress();
  PassTables closing;
  passFailed = false;
  struct Opening {
    rt::Table& table;
    std::string_view text;
  };
  for (const Opening& opening : {Opening{KEoop, "Opening old KEoop"}, Opening{PBoom, "Opening new PBoom"},
                                 Opening{PBdim, "Opening new PBdim"}, Opening{BKrec, "Opening new BKrec"}}) {
    TARGETNAME = opening.table.decl().file;
    if (opening.table.isOpen()) opening.table.close();
    opening.table.open(rt::accessReadWriteDenyWrite);
    if (ReportFileError(opening.text) != 0) return StopConversion();
  }
  showPathString(KEoop.name());

  // An unfinished pass named its first link: when its bank rewrites were never committed, its
  // links are made again under the same numbers.
  std::optional<std::int32_t> mark = paymentPassMark();
  bool redo = mark && *mark > 0 && bankRewritesPending(*mark);
  std::int32_t firstLink = redo ? *mark : firstLinkNumber();
  if (passFailed) return stopPass();
  if (!markPaymentPass(firstLink)) {
    logLine("Unable to mark the payment pass of KEoop.");
    return StopConversion();
  }

  rt::logout(kWaitSeconds, {&KEoop});
  if (rt::errorCode() != 0) {
    logFailure("Unable to convert order payments.  Error: ");
    return StopConversion();
  }
  if (redo) eraseLinksFrom(firstLink);
  if (!passFailed) MapKEoopOrderPayments();
  std::vector<BankRewrite> rewrites;
  if (!passFailed) MapKEoopInvoicePayments(firstLink, rewrites);
  if (passFailed) return stopPass();
  std::int32_t linked = static_cast<std::int32_t>(rewrites.size());
  rt::commit();
  if (rt::errorCode() != 0) {
    logFailure("Unable to add KEoop for old invoice payment.  Error: ");
    return StopConversion();
  }

  if (!rewrites.empty()) {
    if (std::uint8_t stop = rewriteBankRecords(rewrites); stop != 0) return stop;
  }
  logLine(linked != 0 ? "Converted Invoice Payments: " + std::to_string(linked) + " records."
                      : std::string(kInvoicesDone));
  // KEoop's old file, left by a run that ended after the new file replaced it, is converted: it
  // goes before the mark does.
  if (rt::fileExists(KEoop_1Decl.file)) rt::removeTableFile(KEoop_1Decl.file);
  removePaymentPassMark();
  return 0;
}

}  // namespace payments
}  // namespace conv
