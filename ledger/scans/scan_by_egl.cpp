/*
 * Collects a name type, a code and two switches in a window, then hands them to a scanner object
 * made afresh for each run. The scanner walks the names when all are wanted, reads the
 * transactions of each code through the shared buffers EGL and GLT, and adds them up as it writes
 * the log. A failed read or log write is thrown as NameScanAborted, which leaves both loops at
 * once and still reaches the closing of the log and the tables.
 */
#include "ledger/scans/scan_by_egl.h"

#include <string>

#include "ledger/scans/name_files.h"
#include "ledger/scans/names_browse.h"
#include "ledger/scans/scan_log.h"
#include "ledger/tables/gltrn_table.h"
#include "runtime/base/fixed_string.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/guarded_open.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

constexpr std::string_view kNameScanProcedure = "GLTScanByEGL";
// Parentheses matter here: they give 40 dashes, whereas braces would make a two-character string
// from the code 40 and the dash.
const std::string kNameScanRule(40, '-');

struct NameScanFields {
  rt::String<1> nameType;
  rt::String<10> code;
  std::uint8_t allNames = 0;
  std::uint8_t logDetail = 0;
};

std::string nameScanAmountText(double amount) {
  return std::string(rt::trim(rt::format(rt::Value::number(rt::Decimal::fromReal(amount)), "@n-_14.2")));
}

// Ends the scan: its reason is logged when the log can take it.
struct NameScanAborted {};

class ScanByName {
 public:
  explicit ScanByName(const NameScanFields& fields)
      : type_(fields.nameType.clipped()),
        code_(fields.code.clipped()),
        all_(fields.allNames != 0),
        detail_(fields.logDetail != 0) {}

  // An abort is caught while the tables are still open, so the log, with whatever it holds by
  // then, is closed and shown and both tables are released. When no log can be made, the scan is
  // skipped but the tables are closed all the same.
  void run() {
    shell::OpenTableForUse(GLtrn, 0);
    shell::OpenTableForUse(PBegl, 0);
    if (CreateScanLog()) {
      try {
        scan();
      } catch (const NameScanAborted&) {
      }
      CloseScanLog(true);
    }
    shell::CloseTableForUse(PBegl);
    shell::CloseTableForUse(GLtrn);
  }

 private:
  // AddLogLine has already told the user of a failed write, so the exception carries no text.
  void log(std::string_view text) {
    if (!AddLogLine(text)) throw NameScanAborted{};
  }
  // If the reason itself cannot be logged, log throws the same exception, so the scan ends either
  // way.
  [[noreturn]] void abort(const std::string& reason) {
    log("GL Scan aborted: " + reason);
    throw NameScanAborted{};
  }

  void scan() {
    std::string names = type_ == "D" ? "customers" : "suppliers";
    log("Report of GLT totals per GLT:CODE for " + (all_ ? "all " + names : names + " code = \"" + code_ + "\""));
    log(kNameScanRule);
    EGL = PBeglRecord{};
    EGL.PBS_C1 = type_;
    if (!all_) {
      EGL.CODE = code_;
      PBegl.get(EGL_K_CODE);
      if (rt::errorCode() != 0) abort("PBEGL error: " + rt::errorDetail());
      return scanName(std::string(EGL.CODE.clipped()));
    }
    // Only the type is set in the cleared buffer, so reading starts at the first name of that
    // type. The loop relies on the key keeping a type's names together and stops at the first
    // other type.
    PBegl.setAt(EGL_K_CODE);
    for (;;) {
      PBegl.next();
      if (rt::errorCode() == rt::errRecordNotAvailable) break;
      if (rt::errorCode() != 0) abort("Unable to access PBEGL file. Error: " + rt::errorDetail());
      if (rt::upper(EGL.PBS_C1.clipped()) != type_) break;
      scanName(std::string(EGL.CODE.clipped()));
    }
    log("Report complete");
  }

  // The rows of one name's code in GLT:K_CODE order, then the code's total.
  void scanName(const std::string& code) {
    double total = 0;
    // Clearing the record first keeps values of an earlier row out of the key, so each code starts
    // from its first row.
    GLT = GLtrnRecord{};
    GLT.CODE = code;
    GLtrn.setAt(GLT_K_CODE);
    for (;;) {
      GLtrn.next();
      if (rt::errorCode() == rt::errRecordNotAvailable) break;
      if (rt::errorCode() != 0) abort("Unable to access GLtrn.  Error: " + rt::errorDetail());
      if (rt::upper(GLT.CODE.clipped()) != rt::upper(code)) break;
      double amount = GLT.AMT;
      // Any sign other than C counts as a debit: a C row of 100.00 followed by a D row of 30.00
      // logs A=-30.00 and Tot=70.00.
      if (GLT.SIGN.view() != "C") amount = -amount;
      total += amount;
      if (!detail_) continue;
      log(" Bat=" + std::to_string(GLT.BATCH) + " Ref=" + GLT.REF.str() + " Sys=" + std::to_string(GLT.SYSID) +
          " S=" + GLT.SIGN.str() + " A=" + nameScanAmountText(amount) + " Tot=" + nameScanAmountText(total));
    }
    // Reached for a code without rows too, which then shows a total of zero.
    log("Code=" + code + " total$=" + nameScanAmountText(total));
    log(kNameScanRule);
  }

  std::string type_;
  std::string code_;
  bool all_;
  bool detail_;
};

struct Controls {
  int lookup = 0, scan = 0, close = 0;
};

ui::WindowDesc nameScanWindow(NameScanFields& fields, Controls& controls) {
  return ui::window("GLT Scan by EGL", {0, 0, 200, 112})
      .mdi()
      .font("MS Sans Serif", 8)
      .controls({
          ui::option("?NameType", "Names", {8, 4, 184, 24},
                     {ui::radio("?NameType:Suppliers", "Suppliers", {16, 14, 60, 10}).value("S"),
                      ui::radio("?NameType:Customers", "Customers", {90, 14, 60, 10}).value("D")})
              .use(fields.nameType),
          ui::prompt("?CodePrompt", "Code:", {8, 36, 40, 10}),
          ui::entry("?Code", "@s10", {52, 35, 60, 10}).use(fields.code),
          ui::button("?Lookup", "...", {116, 34, 14, 12}).numbered(controls.lookup),
          ui::check("?AllNames", "All names", {52, 52, 100, 10}).use(fields.allNames),
          ui::check("?LogDetail", "Log detail", {52, 66, 100, 10}).use(fields.logDetail),
          ui::button("?Scan", "Scan", {88, 90, 50, 14}).numbered(controls.scan),
          ui::button("?Close", "Cl&ose", {142, 90, 50, 14}).numbered(controls.close),
      });
}

}  // namespace

void GLTScanByEGL() {
  GlobalRequest = 0;
  GlobalResponse = 0;
  NameScanFields fields;
  fields.nameType = "S";
  Controls controls;
  std::int32_t response = 0;
  ui::Window w(nameScanWindow(fields, controls));
  w.open();
  std::uint16_t instance = shell::RegisterWindow(kNameScanProcedure);
  shell::ScaleWindowFont();
  shell::RestoreWindowPosition(shell::kPositionIni, kNameScanProcedure);
  shell::acceptEvents(w, " " + std::string(kNameScanProcedure), [&](int event, int field) {
    switch (event) {
      case ui::Event::CloseWindow:
      case ui::Event::CloseDown: return shell::SaveWindowPosition(shell::kPositionIni, kNameScanProcedure);
      case ui::Event::Accepted: break;
      default: return;
    }
    if (field == controls.lookup) {
      // The lookup answers through the globals: only a completed selection replaces the typed
      // code, otherwise it stays as it was.
      EGL.CODE = fields.code;
      GlobalRequest = request::SelectRecord;
      EGLtlCod(fields.nameType.view());
      if (GlobalResponse == request::RequestCompleted) fields.code = EGL.CODE;
      w.display();
    } else if (field == controls.scan) {
      if (fields.allNames == 0 && fields.code.clipped().empty()) {
        ui::message("Choose a name, or check \"All names\".", "GLT Scan by EGL");
        return;
      }
      ScanByName(fields).run();
      w.display();
    } else if (field == controls.close) {
      response = request::RequestCompleted;
      // Posting the event instead of closing here lets the CloseWindow case above save the
      // position.
      ui::post(ui::Event::CloseWindow);
    }
  });
  shell::UnregisterWindow(instance);
  shell::answerCaller(response);
}

}  // namespace ledger
