/*
 * Runs the margins window over the page record itself: the entries and check boxes are bound to
 * XPAGE.N and XPAGE.A, so typed values land there and Cancel does not take them back. The caller
 * has to test A.MARGINSET before using N.
 */
#include "reports/editor/set_margins.h"

#include "reports/editor/printable_area.h"
#include "reports/editor/procedure_window.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"

namespace editor {

namespace ui = rt::ui;

void SetMargins(PageRecord& XPAGE) {
  // Brings the page size along with the margins; the check at OK needs N.HEIGHT and N.WIDTH, which
  // have no entry here.
  XPAGE.N = XPAGE.C;
  XPAGE.A = MarginFlags();
  int top = 0, bottom = 0, left = 0, right = 0, ok = 0, cancel = 0;
  ProcedureWindow procedure(
      "SetMargins",
      ui::window("Margins", {0, 0, 200, 96})
          .font("MS Sans Serif", 8)
          .centred()
          .controls({
              ui::prompt("?MoveControls", "Move Controls in relation to margin", {110, 4, 86, 18}),
              ui::prompt("?XPAGE:N:MARGINT:Prompt", "Top Margin:", {6, 26, 50, 10}),
              ui::entry("?XPAGE:N:MARGINT", "@n-14", {60, 26, 60, 10}).use(XPAGE.N.MARGINT).numbered(top),
              ui::check("?XPAGE:A:MARGINTM", "", {150, 26, 12, 10}).use(XPAGE.A.MARGINTM),
              ui::prompt("?XPAGE:N:MARGINB:Prompt", "Bottom Margin:", {6, 40, 50, 10}),
              ui::entry("?XPAGE:N:MARGINB", "@n-14", {60, 40, 60, 10}).use(XPAGE.N.MARGINB).numbered(bottom),
              ui::check("?XPAGE:A:MARGINBM", "", {150, 40, 12, 10}).use(XPAGE.A.MARGINBM),
              ui::prompt("?XPAGE:N:MARGINL:Prompt", "Left Margin:", {6, 54, 50, 10}),
              ui::entry("?XPAGE:N:MARGINL", "@n-14", {60, 54, 60, 10}).use(XPAGE.N.MARGINL).numbered(left),
              ui::check("?XPAGE:A:MARGINLM", "", {150, 54, 12, 10}).use(XPAGE.A.MARGINLM),
              ui::prompt("?XPAGE:N:MARGINR:Prompt", "Right Margin:", {6, 68, 50, 10}),
              ui::entry("?XPAGE:N:MARGINR", "@n-14", {60, 68, 60, 10}).use(XPAGE.N.MARGINR).numbered(right),
              ui::check("?XPAGE:A:MARGINRM", "", {150, 68, 12, 10}).use(XPAGE.A.MARGINRM),
              ui::button("?OK", "OK", {90, 80, 50, 14}).defaultButton().numbered(ok),
              ui::button("?Cancel", "Cancel", {144, 80, 50, 14}).numbered(cancel),
          }));
  ui::Window& w = procedure.window();
  // Copies the control numbers, so it must come after the window is built, when they have been
  // filled in.
  const int margins[] = {top, bottom, left, right};  // in the order of Margin
  while (procedure.accept()) {
    if (ui::accepted() == cancel) ui::post(ui::Event::CloseWindow);
    if (ui::accepted() != ok) continue;
    const PageSize& n = XPAGE.N;
    // The typed values stay in N after a refusal, so the user corrects them rather than starting
    // again; MARGINSET is still 0 then.
    if (auto refused = refusedMargins(n.HEIGHT, n.WIDTH, n.MARGINT, n.MARGINB, n.MARGINL, n.MARGINR)) {
      refuseMargins(*refused);
      w.select(margins[static_cast<std::size_t>(refused->margin)]);
      continue;
    }
    // Reached only with margins that passed the check.
    XPAGE.A.MARGINSET = 1;
    ui::post(ui::Event::CloseWindow);
  }
}

}  // namespace editor
