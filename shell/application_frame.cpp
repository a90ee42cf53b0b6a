/*
 * Runs a program's main window from start to end: it joins the program's own menus to the standard
 * ones, signs the user on, takes events until the window closes and then closes what was opened.
 * Main() makes a Frame, whose run() goes through prepare(), open(), a loop of take() and close().
 * The company code in MEM is shared with other code: the timer compares it with the one last shown
 * and renews the title when they differ. Own menu items are tied to their procedures by their
 * position in threadItems(), so code that walks them must keep that order.
 */
#include "shell/application_frame.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/base/bindings.h"
#include "runtime/base/date_time.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dde_channel.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "shell/company_change.h"
#include "shell/folder_name.h"
#include "shell/font_scaling.h"
#include "shell/frame_clock.h"
#include "shell/guarded_open.h"
#include "shell/suite_settings.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnif32/windows_names.h"
#include "suite/varnis32/sign_on.h"
#include "suite/varnix32/central_table.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/location_table.h"
#include "suite/varnix32/login_table.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"

namespace shell {
namespace {

namespace ui = rt::ui;

constexpr std::string_view kProcedure = "Main";

// Raised to capitals so that the titles can test it without regard to case.
std::string compileFlag() { return rt::upper(fieldText(MEM.COMPILEFLAG)); }

constexpr std::int32_t kUserEvent = 1279;

// The request that brings the frame before the user.
constexpr std::string_view kComeForward = "[KELVO]";

// The program's own items, those of "&Edit" first, then those of its menus in order.
std::vector<const ThreadItem*> threadItems(const ShellProgram& program) {
  // The pointers lead into the program, which must outlive them. With 2 edit items and menus of 3
  // and 1 items, the positions are 0-1, 2-4 and 5.
  std::vector<const ThreadItem*> items;
  for (const ThreadItem& item : program.editItems) items.push_back(&item);
  for (const ProgramMenu& menu : program.menus) {
    for (const ThreadItem& item : menu.items) items.push_back(&item);
  }
  return items;
}

// The menu items the frame's own code works with, numbered when its window is made.
struct MenuNumbers {
  int openCompany = 0;
  std::vector<int> threadItems;  // one per item of threadItems(), in its order
};

// The program's own item `index` (of threadItems()), numbered into `numbers`.
ui::MenuDesc ownItem(const ThreadItem& item, std::size_t index, MenuNumbers& numbers) {
  // Works on a copy, as the program is const and the item has still to be tied to its number.
  ui::MenuDesc made = item.item;
  return made.numbered(numbers.threadItems[index]);
}

// The "&Edit" menu: the program's own items, then the clipboard's.
ui::MenuDesc editMenu(const ShellProgram& program, MenuNumbers& numbers) {
  ui::MenuDesc edit = ui::menu(
      "&Edit", {ui::item("?Cut", "Cu&t").tip("Remove item to Windows Clipboard").action(ui::MenuAction::Cut),
                ui::item("?Copy", "&Copy").tip("Copy item to Windows Clipboard").action(ui::MenuAction::Copy),
                ui::item("?Paste", "&Paste").tip("Paste contents of Windows Clipboard").action(ui::MenuAction::Paste)});
  std::vector<ui::MenuDesc> own;
  for (std::size_t i = 0; i < program.editItems.size(); ++i) own.push_back(ownItem(program.editItems[i], i, numbers));
  // Edit items lead threadItems(), so their index there is simply i.
  edit.items.insert(edit.items.begin(), own.begin(), own.end());
  return edit;
}

// The frames' zones, then zone 5 for the version.
std::vector<int> statusZones() {
  std::vector<int> zones = frameStatusZones();
  // open() writes the version to zone 5, so frameStatusZones() has to supply exactly four before
  // this one.
  zones.push_back(60);
  return zones;
}

ui::WindowDesc frameDesc(const ShellProgram& program, MenuNumbers& numbers) {
  // Sized in full before any item is tied to its slot; growing the vector afterwards could move
  // the slots away from the items that refer to them.
  numbers.threadItems.assign(threadItems(program).size(), 0);
  ui::WindowDesc desc =
      ui::window(std::string(program.caption), {0, 0, 460, 300})
          .frame()
          .resizable()
          .font("Arial", 8)
          .icon("KELVO.ICO")
          .status(statusZones())
          .menus({
              ui::menu(
                  "&File",
                  {ui::item("?OpenCompany", "&Open Company").numbered(numbers.openCompany),
                   ui::item("?PrintSetup", "P&rint Setup...").tip("Setup Printer").action(ui::MenuAction::PrinterSetup),
                   ui::item("?Exit", "E&xit").tip("Exit this application").action(ui::MenuAction::CloseWindow)}),
              editMenu(program, numbers),
              ui::menu("&Help", {ui::item("?HelpContents", "&Contents")
                                     .tip("View the contents of the help file")
                                     .action(ui::MenuAction::HelpContents),
                                 ui::item("?HelpSearch", "&Search for Help On...")
                                     .tip("Search for help on a subject")
                                     .action(ui::MenuAction::HelpSearch),
                                 ui::item("?HelpOnHelp", "&How to Use Help")
                                     .tip("How to use Windows Help")
                                     .action(ui::MenuAction::HelpOnHelp)}),
          });
  std::vector<ui::MenuDesc> own;
  // Counting goes on where the edit items stopped and runs through all the menus without a
  // restart, matching threadItems().
  std::size_t index = program.editItems.size();
  for (const ProgramMenu& menu : program.menus) {
    ui::MenuDesc m = ui::menu(menu.text, {});
    for (const ThreadItem& item : menu.items) m.items.push_back(ownItem(item, index++, numbers));
    own.push_back(std::move(m));
  }
  // The last menu is "&Help", so inserting one before the end puts the program's menus between
  // "&Edit" and "&Help".
  desc.menu_descs.insert(desc.menu_descs.end() - 1, own.begin(), own.end());
  desc.toolbar(program.toolbar);
  desc.control_descs = program.toolbarControls;
  return desc;
}

// One run of the frame. Flags record how far open() got, so that close() undoes just what was
// done.
class Frame {
 public:
  explicit Frame(const ShellProgram& program) : program_(program), window_(frameDesc(program, numbers_)) {}

  void run() {
    prepare();
    // A refused sign-on leaves tables and window open, so close() is needed on this path as well.
    if (!open()) return close();
    window_.setProp(0, ui::Prop::Timer, TimerPeriod(window_.propNumber(0, ui::Prop::Timer)));
    showDateAndTime(window_);
    while (window_.accept()) take();
    close();
  }

 private:
  void prepare() {
    GlobalRequest = 0;
    GlobalResponse = 0;
    refreshNames();
    MEM.DEBUGACTIVE = 0;
    MEM.DEBUGCOUNT = 0;
    MEM.DEBUGMAXCOUNT = 5;
    // A right click left over from before is dropped, so that code run from here does not take it
    // for a new one.
    if (ui::keycode() == ui::Key::MouseRight) ui::setKeycode(0);
  }

  // Today's date, the names of the company list and the sign-on table, and the user's and the
  // computer's names; the company shown is forgotten, so the title follows at the next timer.
  void refreshNames() {
    // Called from prepare() before the tables are opened, so that the file names are already in
    // place when open() needs them.
    MEM.DATE = rt::today();
    std::string dir = withBackslash(fieldText(KEL.WorkingDir));
    KLGFN_LOC_FileName = dir + std::string(kind_.companyListFile());
    shownCompany_ = "";
    MEM.COMPUTERNAME = "";
    MEM.USERNAME = "";
    KLGFN_LI_FileName = dir + std::string(signOnFile(rt::driverName(LoginDecl.driver)));
    MEM.COMPUTERNAME = KLGETWINCOMPUTERNAME();
    MEM.USERNAME = KLGETWINUSERNAME();
  }

  // Answers false when the frame is to close at once.
  bool open() {
    for (rt::Table* table : {&Central, &Location, &Login}) OpenTableForUse(*table, 0);
    for (rt::Table* table : {&Memory, &KELVO}) OpenTableForUse(*table, 1);
    filesOpened_ = true;
    // Names are bound before the window opens and sign-on runs, so both find them in place.
    bind();
    window_.open();
    windowOpened_ = true;
    // Made only now because the channel is given the window, which has to be open first.
    requests_.emplace(window_);
    instance_ = RegisterWindow(kProcedure);
    ScaleWindowFont();
    window_.setTitle(FrameTitle(kind_));
    window_.setStatus(5, fieldText(MEM.KLVERSIONNUM) + "." + fieldText(MEM.KLVERSIONEXTTEXT));
    ui::setProgramIcon("~kelvo.ico");
    window_.display();
    // Emptied just before sign-on, so a company left from earlier is not taken for the one chosen
    // now.
    MEM.CO_CODE = "";
    signOn_ = VALIDATION(program_.applicationCode, Location);
    if (signOn_ == 0) return false;
    if (program_.onSignOn) program_.onSignOn();
    clearMasterLogin();
    window_.setProp(0, static_cast<ui::Prop>(0x7900), 0);
    RestoreWindowPosition(kPositionIni, kProcedure);
    return true;
  }

  void bind() {
    rt::Bindings& names = rt::Bindings::current();
    names.bindGroup(std::make_shared<rt::RecordBinding>("CEN", CEN));
    names.bindGroup(std::make_shared<rt::RecordBinding>("LOC", LOC));
    names.bind("LOC:Code", rt::bindingOf(LOC.CODE));
    names.bind("LOC:Path", rt::bindingOf(LOC.PATH));
    names.bindGroup(std::make_shared<rt::RecordBinding>("LI", LI));
    names.bind("LI:User", rt::bindingOf(LI.User));
    names.bind("LI:Module", rt::bindingOf(LI.Module));
    names.bind("LI:Date", rt::bindingOf(LI.Date));
    names.bind("LI:Time", rt::bindingOf(LI.Time));
    names.bindGroup(std::make_shared<rt::RecordBinding>("MEM", MEM));
    names.bindGroup(std::make_shared<rt::RecordBinding>("KEL", KEL));
  }

  // Handles one event. The tests for a chosen menu item stand outside the switch, so they are made
  // whichever event came.
  void take() {
    switch (ui::event()) {
      case ui::Event::Rejected:
        ui::beep();
        window_.display(ui::field());
        window_.select(ui::field());
        break;
      case ui::Event::OpenWindow:
        // Either OpenWindow or GainFocus may come first; the flag lets whichever does set things
        // up, and only once.
        if (!initialised_) initialise();
        break;
      case ui::Event::GainFocus:
        if (!initialised_) {
          initialise();
        } else {
          refresh();
        }
        break;
      case ui::Event::Timer: onTimer(); break;
      case ui::Event::DdeCommand:
        if (ui::ddeValue() == kComeForward) comeForward();
        break;
      // Posted rather than called, so the redraw comes as an event of its own.
      case ui::Event::Sized: ui::post(ui::Event::Refresh); break;
      case ui::Event::Refresh: refresh(); break;
      case ui::Event::CloseWindow:
      case ui::Event::CloseDown: SaveWindowPosition(kPositionIni, kProcedure); break;
      default: break;
    }
    if (ui::accepted() == numbers_.openCompany) {
      if (program_.openCompanyRefreshes) {
        refreshNames();
      } else {
        changeCompany();
      }
    }
    startChosenItem();
    // onTimer() shows this name in zone 2, so an emptied one falls back to the main menu.
    if (fieldText(MEM.KLPROCEDURENAME).empty()) MEM.KLPROCEDURENAME = "Main Menu";
  }

  // The program's own item the user chose, if any, starts its procedure on a new thread.
  void startChosenItem() {
    int chosen = ui::accepted();
    // Menu items have negative numbers; zero or more is no menu item. This also keeps a slot still
    // at 0 from matching.
    if (chosen >= 0) return;
    std::vector<const ThreadItem*> items = threadItems(program_);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (numbers_.threadItems[i] == chosen) ui::start(items[i]->procedure, items[i]->stack);
    }
  }

  void initialise() {
    refresh();
    // Set before the start below, so a later GainFocus merely refreshes and does not start the
    // procedure again.
    initialised_ = true;
    if (program_.startOnOpen) {
      MEM.TCEVENT = kUserEvent;
      ui::start(program_.startOnOpen);
    }
  }

  void refresh() {
    // While AcceptAll is on, the refresh is dropped, not put off.
    if (window_.propNumber(0, ui::Prop::AcceptAll) != 0) return;
    window_.display();
  }

  void onTimer() {
    // After refreshNames() the shown code is empty, so any filled company code counts as a change;
    // if both are empty, the title stays as it is.
    if (shownCompany_ != MEM.CO_CODE) {
      LOC.CODE = MEM.CO_CODE;
      Location.setAt(LOC_K_CODE);
      Location.next();
      // next() reads on from the place set in the key, so a missing code can bring up the
      // following company: asked for "B2", it may give "B3". Hence the code is compared as well.
      bool found = rt::errorCode() == 0 && LOC.CODE == MEM.CO_CODE;
      // Recorded even when no company was found, so the lookup is not repeated at every timer.
      shownCompany_ = MEM.CO_CODE;
      window_.setTitle(CompanyTitle(program_.name, kind_, found ? std::optional(LOC.NAME.clipped()) : std::nullopt));
      window_.display();
    }
    showDateAndTime(window_);
    window_.setStatus(2, fieldText(MEM.KLPROCEDURENAME));
  }

  // Minimised and at once restored, the frame comes before the user.
  void comeForward() {
    window_.setProp(0, ui::Prop::Minimised, "1");
    // Shows the minimised state before it is undone; without this the two settings could cancel
    // out unseen.
    window_.displayNow();
    window_.setProp(0, ui::Prop::Minimised, "");
    window_.displayNow();
  }

  void changeCompany() {
    if (companyChangeRefused()) return;
    rt::String<10> savedOpenType = KEL.OpenType;
    // Serves as a marker: if sign-on leaves it alone, the first letter is still 'N' and the saved
    // type is put back below.
    KEL.OpenType = "None";
    if (VALIDATION(program_.applicationCode, Location) != 0 && program_.onSignOn) program_.onSignOn();
    // An empty type gives a zero character here, which also leads to the saved one being restored.
    char first = rt::upper(fieldText(KEL.OpenType).substr(0, 1)).c_str()[0];
    if (first != 'C' && first != 'U') KEL.OpenType = savedOpenType;
    clearMasterLogin();
  }

  static void clearMasterLogin() {
    if (KLGFN_ATR_FileName.str().find("Master Login") != std::string::npos) KLGFN_ATR_FileName = "";
  }

  void close() {
    if (filesOpened_) {
      // Comes while the tables are still open.
      WriteSuiteSettings();
      for (rt::Table* table : {&Central, &Location, &Login, &Memory, &KELVO}) CloseTableForUse(*table);
    }
    // The user may already have closed the window, in which case there is no place left to save.
    if (windowOpened_ && window_.isOpen()) {
      SaveWindowPosition(kPositionIni, kProcedure);
      window_.close();
    }
    UnregisterWindow(instance_);
    // Only a sign-on that answered 1 is logged off; open() goes on with any value but 0.
    if (signOn_ == 1 && LOGOFF(program_.applicationCode) == 1) signOn_ = 0;
    GlobalResponse = request::RequestCancelled;
  }

  const ShellProgram& program_;
  DatabaseKind kind_ = databaseKind();
  // Declared before the window and so destroyed after it.
  rt::BindScope bindings_;
  MenuNumbers numbers_;  // before the window, which numbers them
  ui::Window window_;
  // Declared after the window it was given, so it is destroyed first.
  std::optional<ui::DdeChannel> requests_;  // other programs' requests to the frame, while it is open
  std::uint16_t instance_ = 0;
  std::int32_t signOn_ = 0;
  rt::String<5> shownCompany_;
  bool initialised_ = false;
  bool filesOpened_ = false;
  bool windowOpened_ = false;
};

}  // namespace

std::string FrameTitle(const DatabaseKind& kind) {
  std::string word(kind.titleWord());
  return std::string(compileFlag().starts_with("QUASK") ? "QUASK" : "KELVO") + " Tarvin for " + word;
}

// With no company name the part after the dash is left out. For program "ledger" and company
// "North  " the title ends in " - North", and the program shows as "Ledger".
std::string CompanyTitle(std::string_view program, const DatabaseKind& kind,
                         std::optional<std::string_view> companyName) {
  std::string title;
  if (compileFlag().find("QUASK") != std::string::npos) {
    title = "QUASK Tarvin";
  } else {
    std::string name(program);
    // Just the first letter is raised; the test keeps an empty name from being indexed.
    if (!name.empty()) name[0] = rt::upper(name.substr(0, 1))[0];
    title = "KELVO " + name + " for " + std::string(kind.titleWord());
  }
  return companyName ? title + " - " + std::string(rt::clip(*companyName)) : title;
}

// Out-of-range periods do not go to the nearer bound: 50 stays 50, while 0, -5 and 250 all become
// 100.
int TimerPeriod(int declared) { return declared >= 1 && declared <= 100 ? declared : 100; }

// Returns when the frame has closed. The Frame keeps a reference to the program, which must live
// until then.
void Main(const ShellProgram& program) { Frame(program).run(); }

}  // namespace shell
