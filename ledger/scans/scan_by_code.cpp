/*
 * Totals one account's ledger transactions by code and logs the codes whose posted debits and
 * credits differ. A small window collects the parameters and runs the scan class, which reads the
 * account, then the posted transactions in timer cycles, and, when the progress window closes, the
 * unposted ones in one go. Both passes feed the same totals through `take`, and `report` weeds,
 * sorts and logs them. The passes share one view, told apart by a bound posted flag, and a failed
 * log write unwinds as an exception.
 */
#include "ledger/scans/scan_by_code.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ledger/scans/name_files.h"
#include "ledger/scans/progress_window.h"
#include "ledger/scans/scan_log.h"
#include "ledger/tables/glacc_table.h"
#include "ledger/tables/gltrn_table.h"
#include "runtime/base/bindings.h"
#include "runtime/base/fixed_string.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/read_span.h"
#include "runtime/data/record_binding.h"
#include "runtime/data/view.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/guarded_open.h"
#include "shell/standard_warning.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

constexpr int kCodeScanRecordsPerCycle = 25;
constexpr std::string_view kProcess = "GLTprScanByCode";
const std::string kCodeScanRule(80, '-');

// The sums of one code: debits and credits of its posted and of its unposted transactions.
struct LQHRow {
  double DEBIT_P = 0, CREDIT_P = 0, DEBIT_U = 0, CREDIT_U = 0;
};

// One transaction of a code, kept for the detail lines: credit positive, debit negative.
struct LQDRow {
  std::string GLT_CODE;
  std::string GLT_REF;
  std::int32_t GLT_SYSID = 0;
  double AMOUNT = 0;
  std::uint8_t POSTED = 0;
};

// Sums of binary fractions drift: 0.1 + 0.2 gives 0.30000000000000004, which this turns into 30,
// the same as a plain 0.30. Halves round away from zero.
std::int64_t amountCents(double amount) { return std::llround(amount * 100.0); }
double roundedCents(double amount) { return static_cast<double>(amountCents(amount)) / 100.0; }

std::string amountText(double amount, std::string_view picture) {
  return rt::format(rt::Value::number(rt::Decimal::fromReal(amount)), picture);
}
std::string numberText(std::int32_t value, std::string_view picture) {
  return rt::format(rt::Value::number(value), picture);
}
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}
std::string inQuotes(std::string_view text) { return "\"" + std::string(rt::clip(text)) + "\""; }

// Ends the process early: the reason is logged when it can be.
struct CodeScanAborted {};

// One object serves one run, since totals, rows and flags are not reset. `progress_` and `view_`
// point at locals of `scan`, so the methods that use them may run only while its event loop does.
class ScanByCode {
 public:
  ScanByCode(std::string_view account, std::string_view code, std::uint8_t showDetail, std::uint8_t oneCode)
      : account_(rt::clip(account)), code_(rt::clip(code)), detail_(showDetail != 0), oneCode_(oneCode != 0) {}

  void run() {
    rt::BindScope scope;
    bindNames();
    shell::OpenTableForUse(GLacc, 0);
    shell::OpenTableForUse(GLtrn, 0);
    if (CreateScanLog()) {
      logOpen_ = true;
      try {
        if (start()) scan();
      } catch (const CodeScanAborted&) {
        response_ = request::RequestCancelled;
      }
      // The flag is true once `finish` has run, even when pass 2 broke off, and false when the
      // account could not be read.
      CloseScanLog(reported_);
    }
    if (namesOpen_) {
      shell::CloseTableForUse(PBatm);
      shell::CloseTableForUse(PBegl);
    }
    shell::CloseTableForUse(GLtrn);
    shell::CloseTableForUse(GLacc);
    // A response still 0, as when the log cannot be created, is answered as cancelled.
    GlobalResponse = response_ == 0 ? request::RequestCancelled : response_;
  }

 private:
  void bindNames() {
    rt::Bindings& names = rt::Bindings::current();
    for (rt::Table* table : {&GLacc, &GLtrn, &PBatm, &PBegl}) {
      names.bindGroup(
          std::make_shared<rt::RecordBinding>(table->decl().prefix, *table->decl().layout, table->record()));
    }
    // The name stands for the member itself, so when `takeUnposted` changes it to 0 the same
    // filter selects the unposted transactions.
    names.bind("Process:Save::GLT:Posted", savedPosted_);
  }

  // A line of the log; a line that cannot be written ends the process.
  void log(std::string_view text, std::string_view failure = "Unable to add error record to log.||Log Error: ") {
    if (!AddLogLine(text, failure)) throw CodeScanAborted{};
  }
  void abort(const std::string& reason) {
    log("GL Scan aborted: " + reason);
    throw CodeScanAborted{};
  }

  // The header and the account; false when the account cannot be scanned.
  bool start() {
    std::string header = "Report of totals per GLT:CODE for GL Account = " + inQuotes(account_);
    if (oneCode_) header += " and GLT:Code = " + inQuotes(code_);
    constexpr std::string_view headerFailure = "Unable to add initial log header.  Error: ";
    if (!AddLogLine(header, headerFailure) || !AddLogLine(kCodeScanRule, headerFailure)) throw CodeScanAborted{};
    // The record found has to stay in the GLA buffer for the whole scan, because the view's filter
    // reads GLA:SysID from it. Another read of GLacc in between would change which transactions
    // are selected.
    GLA.CODE() = account_;
    GLacc.get(GLA_K_CODE);
    if (rt::errorCode() != 0) {
      std::string failure = rt::errorDetail();
      ui::message("GLACC error=" + failure);
      abort("GLACC error: " + failure);
    }
    // With id 0 the filter would select the transactions whose account id is 0.
    if (GLA.SYSID == 0) {
      ui::message("GLACC record has no sysid!");
      abort("GLACC record has no sysid!");
    }
    accountId_ = GLA.SYSID;
    return true;
  }

  void scan() {
    // Must be set before the view is opened and positioned, so that pass 1 covers the posted
    // transactions.
    savedPosted_ = 1;
    GLT.GLA_SYSID = accountId_;
    // The total is the whole file while the count takes just the records the view delivers, so the
    // percentage is a share of GLtrn: 500 delivered out of 20000 records show 2%.
    ProgressWindow progress(kProcess, GLtrn.records());
    progress_ = &progress;
    progress.open();
    progress.setTitle("Processing Records");
    progress.setPercentText("0% Completed");
    progress.setUserString("Scanning Posted Records");
    GLtrn.send("QUICKSCAN=on");
    rt::View view(GLtrn, GLT_K_GLA, "GLT:Posted = Process:Save::GLT:Posted AND GLT:GLA_SysID = GLA:SysID");
    if (detail_) {
      // The detail rows also need the reference and the record id. A field that `take` starts to
      // use has to be added to these lists.
      view.setFields(GLT.POSTED, GLT.CODE, GLT.SIGN, GLT.AMT, GLT.REF, GLT.SYSID);
    } else {
      view.setFields(GLT.POSTED, GLT.CODE, GLT.SIGN, GLT.AMT);
    }
    view_ = &view;
    // The transactions are read in spans of short read transactions, none held while the window waits.
    rt::ReadSpan reads{&GLtrn};
    ui::Window& w = progress.window();
    // Either close event leads to `finish`; this flag keeps pass 2 and the report from running
    // twice.
    bool finished = false;
    while (w.accept()) {
      switch (ui::event()) {
        case ui::Event::OpenWindow: openView(); break;
        case ui::Event::Timer:
          // A timer event posted earlier may still be queued after the close was requested, and
          // must not take more records.
          if (!closing_) takePosted();
          break;
        case ui::Event::CloseWindow:
        case ui::Event::CloseDown:
          progress.savePosition();
          if (!finished) {
            finished = true;
            finish();
          }
          break;
        default: break;
      }
      // Cancel ends pass 1 only. The close event it posts still runs `finish`, so the note in the
      // log is followed by pass 2 and a report that includes the posted transactions taken so far.
      if (ui::accepted() != 0 && ui::accepted() == progress.cancelButton() && !closing_) {
        log("  USER CANCELLED THE PROCESS", "Unable to add log record|(to indicate that user cancelled).||Log Error: ");
        log(kCodeScanRule, "Unable to add log record|(to indicate that user cancelled).||Log Error: ");
        response_ = request::RequestCancelled;
        closeWindow();
      }
      progress.nameInStatus();
    }
    GLtrn.send("QUICKSCAN=off");
  }

  void closeWindow() {
    // Raised before the event is posted, so that neither a timer cycle nor a second Cancel acts
    // while the close waits in the queue.
    closing_ = true;
    ui::post(ui::Event::CloseWindow);
  }

  // The view at the first posted transaction of the account, wherever this thread's GLtrn stood.
  void openView() {
    view_->open();
    if (rt::errorCode() == 0) view_->set();
    if (rt::errorCode() != 0) {
      shell::ShowWarning(36);
      closeWindow();
    }
  }

  // Pass 1: up to 25 posted transactions of the account a timer event.
  void takePosted() {
    for (int i = 0; i < kCodeScanRecordsPerCycle; ++i) {
      view_->next();
      if (rt::errorCode() != 0) {
        // Running out of records is the normal end of the range and brings no warning.
        if (rt::errorCode() != rt::errRecordNotAvailable) shell::ShowWarningWithName(35, "GLtrn");
        response_ = request::RequestCompleted;
        progress_->setPercentText("Process Completed");
        return closeWindow();
      }
      progress_->count();
      if (oneCode_ && rt::upper(code_) != rt::upper(GLT.CODE.clipped())) continue;
      take();
    }
    progress_->nextCycle();
  }

  // When the window closes, after pass 1 or "Cancel": pass 2 and the report. A lasting read error
  // in pass 2 ends the scan with its reason in the log and no report.
  void finish() {
    // The exception is caught here and not left to `run`, so that the event loop ends through the
    // window's own close and `scan` reaches its last line.
    try {
      takeUnposted();
      report();
    } catch (const CodeScanAborted&) {
      response_ = request::RequestCancelled;
    }
    reported_ = true;
  }

  // Pass 2: the unposted transactions of the account, in GLT:K_GLA from its first one on: the
  // view's range with the saved posted flag 0.
  void takeUnposted() {
    progress_->setUserString("Scanning Unposted Records");
    // The flag has to change before `set`, which starts the range again with the new value.
    savedPosted_ = 0;
    view_->set();
    // No window event is taken inside this loop, so Cancel has no effect during pass 2.
    for (;;) {
      view_->next();
      int error = rt::errorCode();
      // Each of these three codes is taken as the end of the range, which may also be empty.
      if (error == rt::errRecordNotAvailable || error == rt::errEntryNotFound || error == rt::errRecordNotFound) break;
      if (error != 0) {
        std::string failure = rt::errorDetail();
        log("  Unable to access GLtrn.  Error: " + failure);
        abort("Unable to access GLtrn.  Error: " + failure);
      }
      progress_->count();
      if (oneCode_ && GLT.CODE.clipped() != code_) continue;
      take();
    }
  }

  // One transaction into the totals of its code, the process totals and, with detail, the detail.
  void take() {
    ++count_;
    LQHRow& sums = LQH_[std::string(GLT.CODE.clipped())];
    // Any sign other than "C" counts as a debit.
    bool credit = GLT.SIGN.view() == "C";
    double amount = GLT.AMT;
    if (GLT.POSTED != 0) {
      (credit ? sums.CREDIT_P : sums.DEBIT_P) += amount;
      (credit ? postedCredit_ : postedDebit_) += amount;
    } else {
      (credit ? sums.CREDIT_U : sums.DEBIT_U) += amount;
      (credit ? unpostedCredit_ : unpostedDebit_) += amount;
    }
    if (detail_) {
      LQD_.push_back({std::string(GLT.CODE.clipped()), std::string(GLT.REF.clipped()), GLT.SYSID,
                      credit ? amount : -amount, GLT.POSTED});
    }
  }

  void report() {
    progress_->setUserString("Preprocessing Report");
    rt::releaseHeldReads();  // the sorting below makes no run-time call for a while
    log("There are " + std::to_string(count_) + " GLT records to process for account = " + account_);
    log(kCodeScanRule);
    if (!detail_) log("CODE         Posted Bal Unposted Bal ");
    // Weeding: a code whose posted debits and credits agree to the cent is in balance.
    std::erase_if(LQH_, [](const auto& entry) {
      // The unposted sums play no part: 100.10 posted on both sides drops the code even when 25.00
      // is still unposted.
      return amountCents(entry.second.DEBIT_P) == amountCents(entry.second.CREDIT_P);
    });
    // The detail of each code in the order it is listed: unposted before posted, then by reference
    // and record.
    std::stable_sort(LQD_.begin(), LQD_.end(), [](const LQDRow& a, const LQDRow& b) {
      // The code must stay first in this order, because `logDetail` finds its rows by binary
      // search and reads them as one unbroken run.
      return std::tie(a.GLT_CODE, a.POSTED, a.GLT_REF, a.GLT_SYSID) <
             std::tie(b.GLT_CODE, b.POSTED, b.GLT_REF, b.GLT_SYSID);
    });
    progress_->setUserString("Generating Report");
    for (const auto& [code, sums] : LQH_) {
      checkName(code);
      if (detail_) log(kCodeScanRule);
      // The balance is credit less debit: posted credits of 100.00 and debits of 120.50 print as
      // -20.50.
      log(padded(code, 20) + " " + amountText(sums.CREDIT_P - sums.DEBIT_P, "@n-12.2") + " " +
              amountText(sums.CREDIT_U - sums.DEBIT_U, "@n-12.2"),
          "Unable to add out-of-bal code to log.||Log Error: ");
      if (detail_) logDetail(code);
    }
    const std::string_view endFailure = "Unable to add log record|(to indicate end of process).||Log Error: ";
    // Tested after the weeding, so an account without transactions ends here as well as one in
    // balance, and no grand totals follow.
    if (LQH_.empty()) {
      log("Nothing to report.  All *posted* GLT:CODE totals are in balance for account = " + account_, endFailure);
      return;
    }
    log(kCodeScanRule);
    log("Total of all GLTRN (not just those listed in report):");
    log("   POSTED Debit   POSTED Credit  UNPOSTED Debit UNPOSTED Credit");
    // These were summed in `take`, before any code was weeded out, so codes in balance are
    // included.
    log(amountText(postedDebit_, "@n-15.2") + " " + amountText(postedCredit_, "@n-15.2") + " " +
        amountText(unpostedDebit_, "@n-15.2") + " " + amountText(unpostedCredit_, "@n-15.2"));
    log("");
    log("     POSTED Bal                    UNPOSTED Bal             Net");
    // For example, posted 200 less 250 is -50 and unposted 75 less 25 is 50, which gives a net of
    // 0.
    double posted = postedCredit_ - postedDebit_, unposted = unpostedCredit_ - unpostedDebit_;
    log(amountText(posted, "@n-15.2") + " " + std::string(16, ' ') + amountText(unposted, "@n-15.2") + " " +
        amountText(posted + unposted, "@n-15.2"));
    log(kCodeScanRule);
    log("Report complete", endFailure);
  }

  // The detail lines of one code, each transaction read again by its record number.
  void logDetail(const std::string& code) {
    log(kCodeScanRule);
    log("Code       Pst       Batch Reference              GLT:SysID Sgn       Amount    Sub-Total");
    auto first = std::lower_bound(LQD_.begin(), LQD_.end(), code,
                                  [](const LQDRow& row, const std::string& c) { return row.GLT_CODE < c; });
    double subTotal = 0;
    // The titles rely on unposted rows coming first. Two unposted rows and one posted row give the
    // unposted title, two lines, the posted title with the sub-total back at 0, and one line; a
    // code with posted rows alone gets no title.
    bool any = false, sawUnposted = false;
    for (auto row = first; row != LQD_.end() && row->GLT_CODE == code; ++row) {
      double amount = roundedCents(row->AMOUNT);
      if (!any && row->POSTED == 0) {
        log("  UNPOSTED detail:", "Unable to add \"unposted\" title record to log.||Log Error: ");
        sawUnposted = true;
      }
      if (row->POSTED != 0 && sawUnposted) {
        log("  POSTED detail:", "Unable to add \"posted\" title record to log.||Log Error: ");
        sawUnposted = false;
        subTotal = 0;
      }
      // Added before the record is read again, so a transaction that can no longer be read still
      // counts in the sub-totals of the lines after it.
      subTotal += amount;
      any = true;
      // Reading by record id brings back what the rows do not keep, such as the batch number. It
      // overwrites the GLT buffer, which is free by now because pass 2 has ended.
      GLT.SYSID = row->GLT_SYSID;
      GLtrn.get(GLT_K__);
      if (rt::errorCode() != 0) {
        bool missing = rt::errorCode() == rt::errRecordNotFound;
        log((missing ? "  Unable to find GLT (id=" + std::to_string(row->GLT_SYSID) + "). Error: "
                     : std::string("  Unable to access GLT file. Error: ")) +
            rt::errorDetail());
        continue;
      }
      log(padded(GLT.CODE.view(), 20) + " " + numberText(GLT.POSTED, "@n1") + "   " + numberText(GLT.BATCH, "@n-_11") +
              " " + padded(GLT.REF.view(), 20) + " " + numberText(GLT.SYSID, "@n-_11") + " " +
              std::string(GLT.SIGN.view()) + "   " + amountText(GLT.AMT, "@n-12.2") + " " +
              amountText(subTotal, "@n-12.2"),
          "Unable to add GLT details to log.||Log Error: ");
    }
  }

  // The name check of the payables and receivables accounts: the code's name ('S' for "2100", 'D'
  // for "1100") in PBegl, and its account transactions in PBatm. Only what cannot be read is logged.
  void checkName(const std::string& code) {
    std::string_view type = account_ == "2100" ? "S" : account_ == "1100" ? "D" : "";
    if (type.empty()) return;
    // Opened for the first code that needs them and kept open for the codes after it; `run` closes
    // them.
    if (!namesOpen_) {
      shell::OpenTableForUse(PBegl, 0);
      shell::OpenTableForUse(PBatm, 0);
      namesOpen_ = true;
    }
    EGL.PBS_C1 = type;
    // The lookup takes at most ten characters, so a longer code is searched for by its first ten.
    EGL.CODE = code.substr(0, std::min<std::size_t>(code.size(), 10));
    PBegl.get(EGL_K_CODE);
    int error = rt::errorCode();
    if (error == rt::errEntryNotFound || error == rt::errRecordNotAvailable || error == rt::errRecordNotFound) return;
    if (error != 0) {
      return log("  Unable to access PBEGL file. Error: " + rt::errorDetail(),
                 "Unable to add PBEGL error record to log.||Log Error: ");
    }
    ATM.PBS_C1 = type;
    ATM.ECM_SYSID = EGL.ECM_SYSID;
    // Date 0 puts the starting point ahead of the name's dated transactions, so the walk begins
    // with the first of them.
    ATM.DATE = 0;
    PBatm.setAt(ATM_K_ALL);
    for (;;) {
      PBatm.next();
      error = rt::errorCode();
      if (error == rt::errRecordNotAvailable) return;
      if (error != 0) {
        return log("  Unable to access PBATM file. Error: " + rt::errorDetail(),
                   "Unable to add PBATM error record to log.||Log Error: ");
      }
      // The first record of another type or name ends the walk. Nothing read is kept, so all the
      // walk can bring to light is a read error.
      if (rt::upper(ATM.PBS_C1.clipped()) != type || ATM.ECM_SYSID != EGL.ECM_SYSID) return;
    }
  }

  std::string account_;
  std::string code_;
  bool detail_;
  bool oneCode_;
  std::int32_t accountId_ = 0;
  std::uint8_t savedPosted_ = 1;
  std::map<std::string, LQHRow> LQH_;  // by code, in ascending order
  std::vector<LQDRow> LQD_;
  double postedDebit_ = 0, postedCredit_ = 0, unpostedDebit_ = 0, unpostedCredit_ = 0;
  std::int64_t count_ = 0;
  ProgressWindow* progress_ = nullptr;
  rt::View* view_ = nullptr;
  std::int32_t response_ = 0;
  bool closing_ = false;
  bool logOpen_ = false;
  bool reported_ = false;
  bool namesOpen_ = false;
};

struct CodeScanFields {
  rt::String<15> ACCTCODE;
  std::uint8_t SHOWDETAIL = 0;
  std::uint8_t USEONECODE = 0;
  // Has no effect on the scan unless the box for a specific code is ticked.
  rt::String<20> GLT_CODE;
};

ui::WindowDesc codeScanWindow(CodeScanFields& L, int& scan, int& close) {
  return ui::window("Scan GLT by GLT:code", {0, 0, 200, 100})
      .mdi()
      .font("MS Sans Serif", 8)
      .controls({
          ui::prompt("?L:ACCTCODE:Prompt", "GL Account:", {8, 10, 60, 10}),
          ui::entry("?L:ACCTCODE", "@s15", {72, 9, 70, 10}).use(L.ACCTCODE),
          ui::check("?L:SHOWDETAIL", "Log detail", {72, 25, 100, 10}).use(L.SHOWDETAIL),
          ui::check("?L:USEONECODE", "Scan for a specific code", {72, 39, 110, 10}).use(L.USEONECODE),
          ui::prompt("?L:GLT_CODE:Prompt", "GLT Code:", {8, 55, 60, 10}),
          ui::entry("?L:GLT_CODE", "@s20", {72, 54, 90, 10}).use(L.GLT_CODE),
          ui::button("?Scan", "Scan", {90, 78, 50, 14}).numbered(scan),
          ui::button("?Close", "Cl&ose", {144, 78, 50, 14}).numbered(close),
      });
}

}  // namespace

void GLTprScanByCode(std::string_view account, std::string_view code, std::uint8_t showDetail, std::uint8_t oneCode) {
  ScanByCode(account, code, showDetail, oneCode).run();
}

void GLTfpScanByCode() {
  constexpr std::string_view kProcedure = "GLTfpScanByCode";
  GlobalRequest = 0;
  GlobalResponse = 0;
  CodeScanFields L;
  int scan = 0, close = 0;
  std::int32_t response = 0;
  ui::Window w(codeScanWindow(L, scan, close));
  w.open();
  std::uint16_t instance = shell::RegisterWindow(kProcedure);
  shell::ScaleWindowFont();
  shell::RestoreWindowPosition(shell::kPositionIni, kProcedure);
  shell::acceptEvents(w, " " + std::string(kProcedure), [&](int event, int field) {
    switch (event) {
      case ui::Event::CloseWindow:
      case ui::Event::CloseDown: return shell::SaveWindowPosition(shell::kPositionIni, kProcedure);
      case ui::Event::Accepted: break;
      default: return;
    }
    if (field == scan) {
      // Runs on this thread and returns when the scan is over, so this window handles no input
      // meanwhile and is redrawn afterwards.
      GLTprScanByCode(L.ACCTCODE.view(), L.GLT_CODE.view(), L.SHOWDETAIL, L.USEONECODE);
      w.display();
    } else if (field == close) {
      response = request::RequestCompleted;
      ui::post(ui::Event::CloseWindow);
    }
  });
  shell::UnregisterWindow(instance);
  shell::answerCaller(response);
}

}  // namespace ledger
