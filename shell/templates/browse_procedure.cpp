/*
 * Runs one browse window from its caller's request to its answer. RunBrowse builds the procedure
 * inside a binding scope, and run then opens tables and window, loops over events and closes. Each
 * event goes to take, which settles window events first, then the sheet of tabs, the list and last
 * the buttons. A button's action reaches its browse through the thread's running pointer; ending
 * only records the answer and posts a close event, so the window still closes through the same
 * loop.
 */
#include "shell/templates/browse_procedure.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/base/bindings.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/shared_globals.h"

namespace shell {
namespace {

namespace ui = rt::ui;

// The browse's one list, once its window was found to hold it and one tab per sort order (or no
// sheet of orders for a single order).
const ListParts& checked(const WindowParts& parts, const BrowseDesc& desc) {
  // Runs while the members are being built, before a table or window is opened, so a wrong
  // description stops the browse with nothing to undo. Three sort orders need a sheet with three
  // tabs; without a sheet there must be no tabs and exactly one order.
  if (parts.lists.size() != 1) throw std::logic_error(desc.procedure + ": a browse window shows one list of records");
  std::size_t tabs = parts.lists.front().locators.size();
  if (tabs != (parts.orders.empty() ? 0 : desc.list.orders.size()) || desc.list.orders.empty() ||
      (tabs == 0 && desc.list.orders.size() != 1)) {
    throw std::logic_error(desc.procedure + ": a browse window has one tab of its sheet of orders per sort order");
  }
  return parts.lists.front();
}

class BrowseProcedure final : public BrowseHost {
 public:
  explicit BrowseProcedure(BrowseDesc desc)
      : desc_(std::move(desc)),
        windowDesc_(desc_.window()),
        parts_(findParts(windowDesc_)),
        list_(desc_.list, checked(parts_, desc_), desc_.tables, *this) {}

  void run();

  bool selectMode() const override { return entryRequest_ == request::SelectRecord; }
  // Reads the highlighted record again, so that a button works on the record as it stands now and
  // can tell when it is gone.
  void prepareButton() override { list_.fetchHighlighted(); }
  void refreshWindow() override;
  void afterUpdate() override {
    response_ = request::RequestCancelled;
    refreshWindow();
  }
  // Does not close anything itself: closing_ makes take drop the events queued ahead of the posted
  // close, and run answers with response_ once the loop ends.
  void end(std::int32_t response) {
    response_ = response;
    closing_ = true;
    ui::post(ui::Event::CloseWindow);
  }
  void showRecord() { list_.showCurrentRecord(); }

 private:
  void open();
  void close();
  void take(int event, int field);
  bool hasIncrementalLocator() const;

  // The declaration order matters: windowDesc_ is made from desc_, parts_ from windowDesc_, and
  // list_ from all of them.
  BrowseDesc desc_;
  rt::ui::WindowDesc windowDesc_;
  WindowParts parts_;
  BrowseList list_;
  std::unique_ptr<ui::Window> window_;
  std::int32_t entryRequest_ = 0;
  std::int32_t response_ = request::RequestCancelled;
  // Makes the next refresh rebuild the list even if the order is unchanged; a completed refresh
  // clears it.
  bool forceRefresh_ = false;
  bool initialised_ = false;
  // Select or Close read the highlighted record for the caller and posted close window: the
  // list's events still queued before it must leave the record buffer alone.
  bool closing_ = false;
  std::uint16_t instance_ = 0;
  // Control numbers, looked up once the window is open; 0 stands for a control the window does not
  // have.
  int sheet_ = 0, select_ = 0, close_ = 0;
};

// The browse whose events this thread takes now (browses called from it stack on it).
thread_local BrowseProcedure* running = nullptr;

void BrowseProcedure::run() {
  // The calling browse, if any, is kept here and put back at the end, so EndBrowse and
  // ShowBrowseRecord reach the innermost one.
  BrowseProcedure* caller = std::exchange(running, this);
  // Must come before open, which shows or hides Select by this request; the global itself is
  // cleared by the call.
  entryRequest_ = takeCallerRequest();
  open();
  acceptEvents(*window_, " " + desc_.procedure, [this](int event, int field) { take(event, field); });
  close();
  running = caller;
}

bool BrowseProcedure::hasIncrementalLocator() const {
  return std::any_of(desc_.list.orders.begin(), desc_.list.orders.end(),
                     [](const BrowseOrder& o) { return o.locator == Locator::Incremental; });
}

void BrowseProcedure::open() {
  openTablesForUse(desc_.tables);
  list_.bindRangeValues();
  showRows(windowDesc_, 0, list_.rows());
  window_ = std::make_unique<ui::Window>(windowDesc_);
  ui::Window& w = *window_;
  w.open();
  list_.attach(w);
  auto number = [&w](const std::string& use) { return use.empty() ? 0 : w.number(use); };
  sheet_ = number(parts_.orders);
  select_ = number(parts_.lists.front().select);
  close_ = number(parts_.close);
  instance_ = RegisterWindow(desc_.procedure);
  ScaleWindowFont();
  if (desc_.afterOpen) desc_.afterOpen();
  if (select_ != 0) {
    if (selectMode()) {
      w.unhide(select_);
      w.setProp(select_, ui::Prop::Default, 1);
      w.enable(select_);
    } else {
      w.hide(select_);
      w.disable(select_);
    }
  }
  int list = list_.listControl();
  if (desc_.resizer) w.startResizer(list);
  RestoreWindowPosition(desc_.positionIni, desc_.procedure);
  for (int key : {ui::Key::MouseLeft2, ui::Key::Apps, ui::Key::MouseRight}) w.alert(key, list);
  // One incremental order is enough: the keys are alerted on the list once, whichever tab is
  // showing.
  if (hasIncrementalLocator()) {
    for (int key : {ui::Key::Backspace, ui::Key::Space}) w.alert(key, list);
  }
  if (!parts_.lists.front().insert.empty()) {
    for (int key : {ui::Key::Insert, ui::Key::Delete, ui::Key::CtrlEnter}) w.alert(key, list);
  }
}

void BrowseProcedure::close() {
  // The answer is written last, so it replaces whatever the steps before it left in
  // GlobalResponse.
  releaseTablesForUse(desc_.tables);
  window_->close();
  UnregisterWindow(instance_);
  answerCaller(response_);
}

void BrowseProcedure::refreshWindow() {
  ui::Window& w = *window_;
  // Nothing is refreshed while the window accepts all its fields; forceRefresh_ stays set for the
  // next refresh that does run.
  if (w.propNumber(0, ui::Prop::AcceptAll) != 0) return;
  int tabs = static_cast<int>(desc_.list.orders.size());
  // Tabs count from 1 and orders from 0: tab 3 gives order 2. No tab chosen gives -1, which falls
  // back to the first order.
  int order = sheet_ == 0 ? 0 : w.choice(sheet_) - 1;
  if (order < 0 || order >= tabs) order = 0;
  list_.choose(order, forceRefresh_);
  w.setProp(list_.listControl(), ui::Prop::Thumb, list_.thumb());
  list_.putLocatorText();
  if (desc_.afterRefresh) desc_.afterRefresh(w);
  w.display();
  forceRefresh_ = false;
}

void BrowseProcedure::take(int event, int field) {
  ui::Window& w = *window_;
  if (closing_ && event != ui::Event::CloseWindow && event != ui::Event::CloseDown) return;
  switch (event) {
    case ui::Event::Rejected:
      ui::beep();
      w.display(field);
      w.select(field);
      return;
    case ui::Event::OpenWindow:
      if (!initialised_) refreshWindow();
      initialised_ = true;
      w.select(list_.listControl());
      return;
    case ui::Event::GainFocus:
      // Forces a rebuild on a return to the window, but not when this event comes before the first
      // fill, which it then does in place of OpenWindow.
      forceRefresh_ = initialised_;
      refreshWindow();
      initialised_ = true;
      return;
    case ui::Event::CloseWindow:
    // Saved here because the window is still open; close() comes after the loop.
    case ui::Event::CloseDown: return SaveWindowPosition(desc_.positionIni, desc_.procedure);
    case ui::Event::Sized: ui::post(ui::Event::Refresh); return;
    case ui::Event::Refresh:
      forceRefresh_ = true;
      refreshWindow();
      return;
    default: break;
  }
  // The test for 0 keeps events without a field from matching a window that has no sheet.
  if (field != 0 && field == sheet_) {
    if (event == ui::Event::NewSelection) {
      refreshWindow();
      if (desc_.focusListOnTab) w.select(list_.listControl());
    } else if (event == ui::Event::Accepted || event == ui::Event::TabChanging || event == ui::Event::Selected ||
               event == ui::Event::Selecting) {
      refreshWindow();
    }
    return;
  }
  if (list_.handle(event, field) || event != ui::Event::Accepted || field == 0) return;
  if (field == select_) {
    prepareButton();
    // A record deleted meanwhile cannot be selected: the list says so and the browse stays open.
    if (list_.highlightedLost()) return list_.showLostRecord();
    return end(request::RequestCompleted);
  }
  if (field == close_) {
    prepareButton();
    return end(selectMode() ? request::RequestCancelled : request::RequestCompleted);
  }
  for (const Action& action : parts_.actions) {
    if (w.number(action.use) != field) continue;
    prepareButton();
    if (action.guarded && list_.highlightedLost()) return list_.showLostRecord();
    action.run();
    // The action ended the browse: a refresh now could replace the record left in the buffer for
    // the caller.
    if (closing_) return;
    refreshWindow();
    w.select(list_.listControl());
  }
}

}  // namespace

void RunBrowse(BrowseDesc desc) {
  // Declared before the browse so that it outlives it; the record names bound as the tables open
  // go with it.
  rt::BindScope scope;
  BrowseProcedure browse(std::move(desc));
  browse.run();
}

void EndBrowse(std::int32_t response) {
  if (running == nullptr) throw std::logic_error("EndBrowse: no browse runs on this thread");
  running->end(response);
}

void ShowBrowseRecord() {
  if (running == nullptr) throw std::logic_error("ShowBrowseRecord: no browse runs on this thread");
  running->showRecord();
}

}  // namespace shell
