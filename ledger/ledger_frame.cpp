/*
 * Runs the main window of a ledger tool from opening to closing. `Main` builds a LedgerFrame,
 * whose `run` settles the directory and opens the tables before the window, then hands every event
 * to `take` until the window closes. The first OpenWindow event leads to the company selection and
 * the login, which report through the shared GlobalResponse; a refusal posts a close instead of
 * leaving directly, so the normal closing steps still run. The thread's LOC record holds the
 * company in use and supplies the title.
 */
#include "ledger/ledger_frame.h"

#include <memory>
#include <string>
#include <vector>

#include "ledger/ask_for_password.h"
#include "ledger/location_file.h"
#include "ledger/select_company.h"
#include "runtime/base/bindings.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "shell/application_frame.h"
#include "shell/company_change.h"
#include "shell/font_scaling.h"
#include "shell/frame_clock.h"
#include "shell/frame_toolbar.h"
#include "shell/guarded_open.h"
#include "shell/program_startup.h"
#include "shell/suite_settings.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/location_table.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

constexpr std::string_view kFrameProcedure = "Main";

// The menu items the frame's own code works with, numbered when the window is made.
struct MenuNumbers {
  int openCompany = 0;
  std::vector<int> editItems;  // one per tool item, in order
};

ui::MenuDesc editMenu(const LedgerTool& tool, MenuNumbers& numbers) {
  // Sized before the loop, because each item refers to its own element and a later growth of the
  // vector would move the elements away from those references.
  numbers.editItems.assign(tool.editItems.size(), 0);
  ui::MenuDesc edit = ui::menu("&Edit", {});
  for (std::size_t i = 0; i < tool.editItems.size(); ++i) {
    const ToolItem& item = tool.editItems[i];
    edit.items.push_back(ui::item(item.use, item.text).key(item.key).numbered(numbers.editItems[i]));
  }
  edit.items.push_back(ui::separator());
  edit.items.push_back(ui::item("?Cut", "Cu&t").action(ui::MenuAction::Cut));
  edit.items.push_back(ui::item("?Copy", "&Copy").action(ui::MenuAction::Copy));
  edit.items.push_back(ui::item("?Paste", "&Paste").action(ui::MenuAction::Paste));
  return edit;
}

ui::WindowDesc frameWindow(const LedgerTool& tool, MenuNumbers& numbers) {
  ui::WindowDesc desc =
      ui::window("KELVO for Windows", {0, 0, 460, 300})
          .frame()
          .resizable()
          .font("Arial", 8)
          .icon("KELVO.ICO")
          .status(shell::frameStatusZones())
          .menus({
              ui::menu("&File", {ui::item("?OpenCompany", "&Open Company").numbered(numbers.openCompany),
                                 ui::item("?PrintSetup", "P&rint Setup...").action(ui::MenuAction::PrinterSetup),
                                 ui::separator(), ui::item("?Exit", "E&xit").action(ui::MenuAction::CloseWindow)}),
          });
  // Menus appear in the order they are added, so Edit goes in after File and before the Help menu
  // added below.
  desc.menu_descs.push_back(editMenu(tool, numbers));
  desc.toolbar(shell::recordToolbar(shell::HistoryButton::With));
  desc.menu_descs.push_back(
      ui::menu("&Help", {ui::item("?HelpContents", "&Contents").action(ui::MenuAction::HelpContents),
                         ui::item("?HelpSearch", "&Search for Help On...").action(ui::MenuAction::HelpSearch),
                         ui::item("?HelpOnHelp", "&How to Use Help").action(ui::MenuAction::HelpOnHelp)}));
  return desc;
}

// KEL:Diagnostics stops here: the user sees the company list's name and may go on or end.
void stopWithLocationName(const std::string& name) {
  std::string text = "KLGFN:Loc:FileName=" + name + "\nKEL:WD=" + shell::fieldText(KEL.WorkingDir);
  if (ui::message(text, "", ui::Icon::Hand, ui::Button::Ok | ui::Button::Cancel) == ui::Button::Cancel) ui::halt("");
}

class LedgerFrame {
 public:
  // `numbers_` is declared before `desc_` and must stay so: members are initialised in declaration
  // order, and frameWindow resizes a vector inside `numbers_`. As `desc_` then refers to
  // `numbers_`, a LedgerFrame must not be copied or moved.
  explicit LedgerFrame(const LedgerTool& tool) : tool_(tool), desc_(frameWindow(tool, numbers_)) {}

  void run() {
    // Cleared so that no answer left from earlier work can be taken for one given in this run.
    GlobalRequest = 0;
    GlobalResponse = 0;
    LedgerFrameOpen();
    ui::Window& w = *window_;
    w.setProp(0, ui::Prop::Timer, shell::TimerPeriod(w.propNumber(0, ui::Prop::Timer)));
    shell::showDateAndTime(w);
    while (w.accept()) take();
    LedgerFrameClose();
  }

 private:
  // Every failure to open a table ends the program in the guarded open, so the frame always opens.
  void LedgerFrameOpen() {
    // The order matters: the list's name is built from the working directory, and Location is
    // opened under that name.
    shell::repairWorkingDirectory(shell::TarvinIniDirectory::KeptWhenFromPath);
    std::string name = nameLocationFile();
    if (KEL.Diagnostics == 1) stopWithLocationName(name);
    shell::OpenTableForUse(Location, 0);
    shell::OpenTableForUse(Memory, 1);
    shell::OpenTableForUse(KELVO, 1);
    // Set only after all three opens, because LedgerFrameClose takes it as leave to write the
    // settings and close every one of the tables.
    filesOpened_ = true;
    BindLocationFields();
    window_ = std::make_unique<ui::Window>(desc_);
    window_->open();
    instance_ = shell::RegisterWindow(kFrameProcedure);
    shell::ScaleWindowFont();
    shell::RestoreWindowPosition(shell::kPositionIni, kFrameProcedure);
  }

  void BindLocationFields() {
    rt::Bindings& names = rt::Bindings::current();
    names.bindGroup(std::make_shared<rt::RecordBinding>("LOC", LOC));
    names.bind("LOC:Code", rt::bindingOf(LOC.CODE));
    names.bind("LOC:Path", rt::bindingOf(LOC.PATH));
    names.bindGroup(std::make_shared<rt::RecordBinding>("KEL", KEL));
    names.bindGroup(std::make_shared<rt::RecordBinding>("MEM", MEM));
  }

  void take() {
    ui::Window& w = *window_;
    switch (ui::event()) {
      // A refused entry is shown again and selected, so the user is brought back to the field to
      // correct it.
      case ui::Event::Rejected:
        ui::beep();
        w.display(ui::field());
        w.select(ui::field());
        break;
      case ui::Event::OpenWindow: startWork(); break;
      // Focus may arrive before or after startWork, so whichever comes first does the initialising
      // and `initialised_` keeps the other from repeating it.
      case ui::Event::GainFocus: initialised_ ? LedgerFrameRefresh() : LedgerFrameInit(); break;
      case ui::Event::Timer:
        shell::showDateAndTime(w);
        w.setStatus(2, shell::fieldText(MEM.KLPROCEDURENAME));
        break;
      // Posted rather than redrawn here; the redraw happens when the loop takes the Refresh event.
      case ui::Event::Sized: ui::post(ui::Event::Refresh); break;
      case ui::Event::Refresh: LedgerFrameRefresh(); break;
      case ui::Event::CloseWindow:
      case ui::Event::CloseDown: shell::SaveWindowPosition(shell::kPositionIni, kFrameProcedure); break;
      default: break;
    }
    // Menu choices are looked at after the event switch, whatever the event was; 0 means that
    // nothing was accepted.
    int item = ui::accepted();
    if (item == 0) return;
    if (item == numbers_.openCompany) return openCompany();
    for (std::size_t i = 0; i < tool_.editItems.size(); ++i) {
      const ToolItem& tool = tool_.editItems[i];
      // An item without a procedure holds an empty std::function, which tests false, so choosing
      // it starts nothing.
      if (item == numbers_.editItems[i] && tool.procedure) ui::start(tool.procedure, tool.stack);
    }
  }

  // The company and the login, once the frame shows; either refused ends the program.
  void startWork() {
    // Marked before the dialogs run, so a further OpenWindow event cannot ask for the company and
    // login again.
    if (started_) return;
    started_ = true;
    SelectCompany();
    if (GlobalResponse == request::RequestCompleted) AskForPassword(tool_);
    // This test covers both steps: a refused selection skips the login and leaves its own answer
    // in GlobalResponse, while a login that ran has left its answer there.
    if (GlobalResponse != request::RequestCompleted) return ui::post(ui::Event::CloseWindow);
    if (!initialised_) LedgerFrameInit();
    if (tool_.utilityCaption) SetUtilityCaption();
  }

  // A selection that does not complete leaves the company in use: the selection moves the
  // Location record to the highlighted company whatever it answers, so the record in use comes
  // back before the title is made from it.
  void openCompany() {
    if (shell::companyChangeRefused()) return;
    // A full copy, taken before the selection can move LOC; a reference would follow the change
    // and restore nothing.
    const LocationRecord inUse = LOC;
    SelectCompany();
    if (GlobalResponse != request::RequestCompleted) LOC = inUse;
    if (tool_.utilityCaption) SetUtilityCaption();
  }

  void LedgerFrameInit() {
    LedgerFrameRefresh();
    initialised_ = true;
  }

  void LedgerFrameRefresh() {
    // No redraw while the window's AcceptAll property is set.
    if (window_->propNumber(0, ui::Prop::AcceptAll) != 0) return;
    window_->display();
  }

  void LedgerFrameClose() {
    if (filesOpened_) {
      shell::WriteSuiteSettings();
      for (rt::Table* table : {&Location, &Memory, &KELVO}) shell::CloseTableForUse(*table);
    }
    // The position can only be saved from a window that is still open, so saving comes before
    // closing.
    if (window_ && window_->isOpen()) {
      shell::SaveWindowPosition(shell::kPositionIni, kFrameProcedure);
      window_->close();
    }
    shell::UnregisterWindow(instance_);
    GlobalResponse = request::RequestCancelled;
  }

  // Held by reference, so the tool passed to `Main` must live until `run` returns.
  const LedgerTool& tool_;
  MenuNumbers numbers_;
  ui::WindowDesc desc_;
  rt::BindScope bindings_;
  // Declared after `numbers_`, `desc_` and `bindings_`, so it is destroyed before them.
  std::unique_ptr<ui::Window> window_;
  std::uint16_t instance_ = 0;
  bool filesOpened_ = false;
  bool initialised_ = false;
  bool started_ = false;
};

}  // namespace

// Acts on the current window, so the frame must be current when this is called. Trailing blanks
// are dropped: a CODE of "AB" and a PATH of "C:\GL" give "GL Utility - AB - C:\GL".
void SetUtilityCaption() {
  ui::Window& frame = ui::currentWindow();
  frame.setTitle("GL Utility - " + std::string(LOC.CODE.clipped()) + " - " + std::string(LOC.PATH.clipped()));
  frame.display();
}

void Main(const LedgerTool& tool) { LedgerFrame(tool).run(); }

}  // namespace ledger
