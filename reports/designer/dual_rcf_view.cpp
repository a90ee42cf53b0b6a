/*
 * Shows one table in two browse lists within one window and runs until that window closes. run()
 * opens the table, builds the window from its description and hands each event to take(), which
 * deals with window events first, then offers the rest to the lists in turn, then looks for Close.
 * Each list keeps its own page, but both read through the one KErcf buffer, so the list that
 * fetched last decides which record stands there.
 */
#include "reports/designer/dual_rcf_view.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "reports/tables/kercf_table.h"
#include "runtime/base/bindings.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/templates/browse_list.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/shared_globals.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

constexpr const char* kDualViewProcedure = "DualRCFview";

// The columns are wide enough for the demo's values: "Offset" and "Field typ" as wide as the
// other numbers and the longest field type ("Constant"), "Field Nam" taking what the list has left.
ui::ControlDesc controlList(std::string use, ui::Rect at) {
  return ui::list(std::move(use), at,
                  {
                      ui::column(RCF.SysID, "35R(2)|M~sysid~C(0)@n-_11@"),
                      ui::column(RCF.ParentSysid, "35R(2)|M~Parent~C(0)@n-_11@"),
                      ui::column(RCF.RDF_SysID, "35R(2)|M~RDF~C(0)@n-_11@"),
                      ui::column(RCF.Sequence, "35R(2)|M~Sequence~C(0)@n-_11@"),
                      ui::column(RCF.Level, "25L(2)|M~Level~@s5@"),
                      ui::column(RCF.PAGETYPE, "40L(2)|M~Pg Typ~@s10@"),
                      ui::column(RCF.XPOS, "30R(2)|M~Xpos~C(0)@n_8@"),
                      ui::column(RCF.YPOS, "30R(2)|M~Ypos~C(0)@n_8@"),
                      ui::column(RCF.WIDTH, "30R(2)|M~Width~C(0)@n_8@"),
                      ui::column(RCF.HEIGHT, "32R(2)|M~Height~C(0)@n_8@"),
                      ui::column(RCF.ALIGNMENT, "20L(2)|M~Align~@s1@"),
                      ui::column(RCF.OFFSET, "35R(2)|M~Offset~C(0)@n-_11@"),
                      ui::column(RCF.FieldType, "40L(2)|M~Field typ~@s8@"),
                      ui::column(RCF.FieldNumber, "35R(2)|M~Field#~C(0)@n-_11@"),
                      ui::column(RCF.FieldName, "80L(2)|M~Field Nam~@s150@"),
                  })
      .tip("Browsing Records");
}

// DualView pairs its lists with those found in this description by index, and refreshing and
// closing go through them in that order, so adding or moving a list here affects both.
ui::WindowDesc dualWindow() {
  return ui::window("Dummy", {0, 0, 556, 186})
      .mdi()
      .centred()
      .resizable()
      .font("Arial", 8)
      .controls({
          controlList("?LIST", {8, 6, 540, 75}),
          controlList("?LIST:2", {8, 86, 540, 75}),
          ui::button("?CLOSE", "Cl&ose", {503, 166, 45, 14}).role(Role::Close),
      });
}

shell::BrowseListDesc wholeTable() {
  return {.table = &KErcf,
          .orders = {{&RCF_K_RDF_SysID, shell::Locator::Step}},
          .thumb = shell::ThumbKind::Ends,
          .popup = shell::PopupKind::Empty};
}

class DualView final : public shell::BrowseHost {
 public:
  DualView() : desc_(dualWindow()), parts_(shell::findParts(desc_)) {
    // The call to at() throws if the description holds fewer than two lists, so a mismatch shows
    // when the view is built.
    for (std::size_t l = 0; l < lists_.size(); ++l) {
      lists_[l] = std::make_unique<shell::BrowseList>(wholeTable(), parts_.lists.at(l), tables_, *this);
    }
  }

  void run();

  bool selectMode() const override { return request_ == request::SelectRecord; }
  void prepareButton() override {}
  void refreshWindow() override;
  void afterUpdate() override {}

 private:
  void take(int event, int field);

  rt::Table* tables_[1] = {&KErcf};
  ui::WindowDesc desc_;
  shell::WindowParts parts_;
  std::array<std::unique_ptr<shell::BrowseList>, 2> lists_;
  std::unique_ptr<ui::Window> window_;
  std::int32_t request_ = 0;
  // Starts as cancelled, so a window closed by other means than the Close button answers 2.
  std::int32_t response_ = request::RequestCancelled;
  // Set when the window gains focus or is resized, and cleared at the end of refreshWindow(). If
  // that returns early, the flag stays set and the next refresh does the reload.
  bool reload_ = false;
  int close_ = 0;
};

void DualView::run() {
  request_ = shell::takeCallerRequest();
  shell::openTablesForUse(tables_);
  // The rows go into the description before the window is built from it; attach() and the control
  // numbers need the opened window and come later.
  for (std::size_t l = 0; l < lists_.size(); ++l) shell::showRows(desc_, l, lists_[l]->rows());
  window_ = std::make_unique<ui::Window>(desc_);
  ui::Window& w = *window_;
  w.open();
  for (auto& list : lists_) list->attach(w);
  close_ = w.number(parts_.close);
  std::uint16_t instance = shell::RegisterWindow(kDualViewProcedure);
  shell::ScaleWindowFont();
  shell::RestoreWindowPosition("TarvinUtil.INI", kDualViewProcedure);
  for (auto& list : lists_) {
    for (int key : {ui::Key::MouseRight, ui::Key::Apps, ui::Key::MouseLeft2}) w.alert(key, list->listControl());
  }
  // Handles events until the window is done; the steps below then release the table, close and
  // unregister the window, and answer the caller last.
  shell::acceptEvents(w, std::string(" ") + kDualViewProcedure, [this](int event, int field) { take(event, field); });
  shell::releaseTablesForUse(tables_);
  w.close();
  shell::UnregisterWindow(instance);
  shell::answerCaller(response_);
}

// Both lists, the upper first; a reload reads each page again from its first row and keeps the
// highlighted row where it stands.
void DualView::refreshWindow() {
  ui::Window& w = *window_;
  if (w.propNumber(0, ui::Prop::AcceptAll) != 0) return;
  for (auto& list : lists_) {
    list->choose(0, false);
    if (reload_) list->refreshPage();
    w.setProp(list->listControl(), ui::Prop::Thumb, list->thumb());
  }
  w.display();
  reload_ = false;
}

void DualView::take(int event, int field) {
  switch (event) {
    case ui::Event::OpenWindow: refreshWindow(); return;
    case ui::Event::GainFocus:
    case ui::Event::Sized:
      reload_ = true;
      refreshWindow();
      return;
    case ui::Event::CloseWindow:
    // The position is saved here, while the window is still open; run() closes it only after the
    // event loop.
    case ui::Event::CloseDown: shell::SaveWindowPosition("TarvinUtil.INI", kDualViewProcedure); return;
    default: break;
  }
  for (auto& list : lists_) {
    if (list->handle(event, field)) return;
  }
  // Events without a control carry field 0, which the middle test keeps from matching a close_
  // that is still 0.
  if (event == ui::Event::Accepted && field != 0 && field == close_) {
    for (auto& list : lists_) list->fetchHighlighted();
    response_ = selectMode() ? request::RequestCancelled : request::RequestCompleted;
    // The posted event comes back to take(), so the Close button also saves the window position.
    ui::post(ui::Event::CloseWindow);
  }
}

}  // namespace

void DualRCFview() {
  // Declared before the view, so the scope ends only after the view and its lists are destroyed.
  rt::BindScope scope;
  DualView view;
  view.run();
}
