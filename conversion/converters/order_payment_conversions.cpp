#include "conversion/converters/order_payment_conversions.h"

#include <string>
#include <string_view>

#include "conversion/conversion_log.h"
#include "conversion/conversion_run.h"
#include "conversion/tables/bkrec_table.h"
#include "conversion/tables/conversion_names.h"
#include "conversion/tables/keoop_table.h"
#include "conversion/tables/pbdim_table.h"
#include "conversion/tables/pboom_table.h"
#include "runtime/base/decimal.h"
#include "runtime/data/errors.h"
#include "runtime/data/share_lock.h"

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
void logFailure(std::string_view text) { logLine(failure(text)); }

// The four tables of the pass, closed however it ends.
struct PassTables {
  PassTables() = default;
  PassTables(const PassTables&) = delete;
  PassTables& operator=(const PassTables&) = delete;
  ~PassTables() {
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

enum class Handled { Linked, LeftAsWas, Stop };

// The bank record just read, of origin "I", becomes a KEoop record with the next link number,
// and the bank record points at it (origin "W"). Both are written or neither.
Handled linkOldInvoicePayment() {
  OOP.clear();
  OOP.SYSID = L.NEXTID;
  OOP.BKR_SYSID = L.NEXTID;
  OOP.DIM_SYSID = BKR.TR_SYSID;
  try {
    OOP.AMOUNT = static_cast<double>(BKR.AMT);
  } catch (const rt::DecimalError&) {
    logLine("Unable to add KEoop for old invoice payment.  Error: value out of range.");
    return Handled::LeftAsWas;
  }
  OOP.POSTINGSTATUS = "D";
  OOP.USEINVOICEDATE = static_cast<std::uint8_t>(BKR.DATE == 0 ? 1 : 0);
  linkOrderOfOldInvoicePayment();
  KEoop.add();
  if (rt::errorCode() != 0) {
    logFailure("Unable to add KEoop for old invoice payment.  Error: ");
    return Handled::LeftAsWas;
  }
  ++L.NEXTID;
  std::string type(BKR.TYPE.view());
  type[0] = 'W';
  BKR.TYPE = type;
  BKR.ORIGIN = "W";
  BKR.TR_SYSID = OOP.SYSID;
  BKrec.put();
  if (rt::errorCode() != 0) {
    std::string line = failure("Unable to save BKrec for old invoice payment.  Error: ");
    KEoop.erase();  // the link just added, so that no link names a bank record still "I"
    logRecordError(line);
    return Handled::Stop;
  }
  return Handled::Linked;
}

// Reads the first bank record of origin "I" in BKR:K_TR order not yet met: the first of all, or
// the one after `leftAsWas`, the key position of the last record the pass left unchanged (every
// record before it is "W" now or was left unchanged too).
void readFirstOldInvoicePayment(const std::string& leftAsWas) {
  if (leftAsWas.empty()) {
    BKR.clear();
    BKR.ORIGIN = "I";
    BKrec.setAt(BKR_K_TR);
    BKrec.next();
    return;
  }
  BKrec.reset(BKR_K_TR, leftAsWas);
  BKrec.next();
  if (rt::errorCode() == 0) BKrec.next();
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
  for (KEoop.next(); rt::errorCode() == 0; KEoop.next()) {
    if (OOP.OOM_SYSID != 0 && OOP.DIM_SYSID == 0) {
      linkInvoiceOfOrderPayment();
    } else if (OOP.DIM_SYSID != 0 && OOP.OOM_SYSID == 0) {
      linkOrderOfInvoicePayment();
    }
  }
  if (!notFound()) logFailure("Unable to convert order payments.  Error: ");
  logLine(L.COUNT != 0 ? "Converted Order Payments: " + std::to_string(L.COUNT) + " records."
                       : std::string(kOrdersDone));
  return 0;
}

std::uint8_t MapKEoopInvoicePayments() {
  BKR.clear();
  BKR.ORIGIN = "I";
  BKrec.setAt(BKR_K_TR);
  BKrec.next();
  if (rt::errorCode() != 0) {
    if (notFound()) {
      logLine(kInvoicesDone);
    } else {
      logFailure("Unable to convert invoice payments.  Error: ");
    }
    return 0;
  }
  if (BKR.ORIGIN.view() != "I") {
    logLine(kInvoicesDone);
    return 0;
  }
  L.NEXTID = firstLinkNumber();
  L.COUNT = 0;
  L.RECCOUNT = static_cast<std::int32_t>(BKrec.records());
  redrawProgress();
  std::string leftAsWas;
  for (readFirstOldInvoicePayment(leftAsWas);; readFirstOldInvoicePayment(leftAsWas)) {
    if (rt::errorCode() == rt::errRecordNotAvailable) break;
    if (rt::errorCode() != 0) {
      logFailure("Unable to access BKrec for old invoice payment.  Error: ");
      break;
    }
    if (BKR.ORIGIN.view() != "I") break;
    Handled handled = linkOldInvoicePayment();
    if (handled == Handled::Stop) break;
    if (handled == Handled::LeftAsWas) {
      leftAsWas = BKrec.position(BKR_K_TR);
    } else {
      ++L.COUNT;
      redrawProgress();
    }
  }
  logLine(L.COUNT != 0 ? "Converted Invoice Payments: " + std::to_string(L.COUNT) + " records."
                       : std::string(kInvoicesDone));
  return 0;
}

std::uint8_t ConvertKEoopPayments() {
  SOURCENAME = KEoop_1Decl.file;
  TARGETNAME = KEoopDecl.file;
  redrawProgress();
  PassTables closing;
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
  KEoop.stream();
  MapKEoopOrderPayments();
  MapKEoopInvoicePayments();
  // The new links are committed here; bank records already point at them, so a failed commit
  // must end the run in errors, never as complete.
  KEoop.flush();
  if (ReportFileError("Flushing new KEoop") != 0) return StopConversion();
  return 0;
}

}  // namespace payments
}  // namespace conv
