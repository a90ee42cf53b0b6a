/*
 * Runs a small menu window whose buttons start the ledger reports and scans. The window
 * description binds the entry fields to one local structure and the button numbers to another; the
 * event handler compares the accepted field with those numbers and calls the matching routine. The
 * two batch reports and the scan by EGL run inside the handler and hold the window until they
 * return, while the scan by code is started on a thread of its own. Closing saves the window
 * position, and the caller is answered last.
 */
#include "ledger/scans/gl_scans.h"

#include <cstdint>
#include <string>

#include "ledger/scans/batch_integrity_report.h"
#include "ledger/scans/scan_by_code.h"
#include "ledger/scans/scan_by_egl.h"
#include "runtime/base/fixed_string.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

constexpr std::string_view kGlScansProcedure = "Test";

// The entries write straight into these members, which keep their values while the window is open,
// so a second report starts with the same parameters. The old report takes just the flag.
struct GlScansFields {
  std::uint8_t excludeMultiYear = 0;
  rt::String<1> startType;
  std::int32_t startNumber = 0;
};

struct Buttons {
  int yearReport = 0, scanByCode = 0, scanByEGL = 0, oldReport = 0, close = 0;
};

ui::WindowDesc scansWindow(GlScansFields& fields, Buttons& buttons) {
  return ui::window("GL Scans", {0, 0, 236, 152})
      .mdi()
      .font("MS Sans Serif", 8)
      .controls({
          ui::panel("?Panel1", {4, 4, 228, 80}),
          ui::button("?GLReport", "GL Report (Batch/Year)", {10, 10, 110, 14}).numbered(buttons.yearReport),
          ui::check("?ExcludeMultiYear", "Exclude Multi-Year Batch Anomalies", {10, 30, 160, 10})
              .use(fields.excludeMultiYear),
          ui::prompt("?StartTypePrompt", "Starting Batch Type:", {10, 47, 84, 10}),
          ui::entry("?StartType", "@s1", {98, 46, 14, 10}).use(fields.startType),
          ui::prompt("?StartTypeHint", "(G,S,P,T)", {118, 47, 40, 10}),
          ui::prompt("?StartNumberPrompt", "Starting Batch Number:", {10, 65, 84, 10}),
          ui::entry("?StartNumber", "@n_6", {98, 64, 34, 10}).use(fields.startNumber),
          ui::button("?ScanByCode", "GLtrn by Code", {10, 92, 110, 14}).numbered(buttons.scanByCode),
          ui::button("?ScanByEGL", "GLtrn by EGL (old)", {10, 110, 110, 14}).numbered(buttons.scanByEGL),
          ui::prompt("?ScanByEGLNote", "Note: cannot be cancelled.", {126, 112, 100, 10}),
          ui::button("?OldReport", "Old GLRpt (No Batch/Year)", {10, 132, 110, 14}).numbered(buttons.oldReport),
          ui::button("?Close", "Cl&ose", {182, 132, 50, 14}).numbered(buttons.close),
      });
}

}  // namespace

void Test() {
  GlobalRequest = 0;
  GlobalResponse = 0;
  GlScansFields fields;
  Buttons buttons;
  std::int32_t response = 0;
  // Declared after the fields and the button numbers, so the window is destroyed before the
  // variables it refers to.
  ui::Window w(scansWindow(fields, buttons));
  w.open();
  std::uint16_t instance = shell::RegisterWindow(kGlScansProcedure);
  shell::ScaleWindowFont();
  shell::RestoreWindowPosition(shell::kPositionIni, kGlScansProcedure);
  shell::acceptEvents(w, " " + std::string(kGlScansProcedure), [&](int event, int field) {
    switch (event) {
      case ui::Event::Rejected:
        ui::beep();
        w.select(field);
        return;
      case ui::Event::CloseWindow:
      case ui::Event::CloseDown: return shell::SaveWindowPosition(shell::kPositionIni, kGlScansProcedure);
      case ui::Event::Accepted: break;
      default: return;
    }
    if (field == buttons.yearReport) {
      GLTrpBatchYrOOBReport(fields.excludeMultiYear, fields.startType.view(), fields.startNumber);
    } else if (field == buttons.scanByCode) {
      // The names tables and their buffers exist once per thread, so a scan on its own thread does
      // not disturb the records of a report running here.
      ui::start(GLTfpScanByCode, 25000);
      w.display();
    } else if (field == buttons.scanByEGL) {
      GLTScanByEGL();
      w.display();
    } else if (field == buttons.oldReport) {
      GLTrpBatchTestReport(fields.excludeMultiYear);
    } else if (field == buttons.close) {
      // Set here alone: closing the window in another way leaves 0 for `answerCaller`.
      response = request::RequestCompleted;
      ui::post(ui::Event::CloseWindow);
    }
  });
  shell::UnregisterWindow(instance);
  shell::answerCaller(response);
}

}  // namespace ledger
