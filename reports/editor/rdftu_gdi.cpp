/*
 * Runs the report editor's main window: it opens a report, turns events into calls on the page,
 * and saves. One PageWindow lives for one run; its model is shared by the page, the property
 * dialogs and the saving code, while a second thread shows the list of fields that can be dropped
 * on the page. Each event passes through take, which hands it to the key, pointer, button or
 * closing handlers. Moves made on the page reach the model through writeBack, which therefore
 * comes before a save or a properties dialog.
 */
#include "reports/editor/rdftu_gdi.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "reports/editor/available_fields.h"
#include "reports/editor/field_properties.h"
#include "reports/editor/listed_fields.h"
#include "reports/editor/page.h"
#include "reports/editor/procedure_window.h"
#include "reports/editor/report_saving.h"
#include "reports/editor/select_user_report.h"
#include "reports/editor/set_margins.h"
#include "reports/editor/thread_messages.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "runtime/base/bindings.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/thread.h"
#include "shell/guarded_open.h"
#include "shell/templates/procedure_steps.h"

namespace editor {
namespace {

namespace ui = rt::ui;

constexpr int kViewStep = 50;  // window units Up and Down shift the view
// The page-view filters of the page menu's five views.
constexpr const char* kViewFilters[] = {"1", " F", "  I", "   L", "1FIL"};
// Runs parallel to kViewFilters; both are indexed by the view choice less 1, so a view added to
// one needs its partner at the same place in the other.
constexpr const char* kViewNames[] = {"Only One Page", "First Page Only", "Intermediate Pages", "Last Page Only",
                                      "All Pages"};

// A popup item, checked ("+") when it is the current one.
std::string markedItem(std::string_view text, bool current) { return (current ? "+" : "-") + std::string(text) + "|"; }

class PageWindow {
 public:
  void run() {
    rt::BindScope bindings;
    rt::Table* const tables[] = {&KErcf, &KErdf, &KErfl, &KErfs};
    shell::openTablesForUse(tables);
    shell::OpenTableForUse(KLTC, 1);
    rt::Bindings& names = rt::Bindings::current();
    names.bind("RCF:Sequence", rt::bindingOf(RCF.Sequence));
    names.bind("RCF:Level", rt::bindingOf(RCF.Level));
    names.bind("RFL:Sequence", rt::bindingOf(RFL.Sequence));
    {
      // The inner block ends the page first, then the window, and only then are the tables
      // released. The page is built on the window and must not outlive it.
      ProcedureWindow procedure("RDFtuGDI", describe());
      Page page(procedure.window(), model_, {open_, save_, up_, down_});
      window_ = &procedure.window();
      page_ = &page;
      while (procedure.accept()) take();
      // The field list runs on its own thread and does not end with this window, so it is emptied
      // and then told to close.
      sendToFieldList(kEmptyList);
      if (fieldListThread_ != 0) ui::post(ui::Event::CloseWindow, 0, fieldListThread_);
      fieldListThread_ = 0;
    }
    shell::releaseTablesForUse(tables);
    shell::CloseTableForUse(KLTC);
  }

 private:
  ui::WindowDesc describe() {
    ui::WindowDesc desc = ui::window("", {0, 0, 560, 360}).mdi().resizable().font("MS Sans Serif", 8);
    for (int key : {ui::Key::Left, ui::Key::Up, ui::Key::Right, ui::Key::Down, ui::Key::CtrlLeft, ui::Key::CtrlUp,
                    ui::Key::CtrlRight, ui::Key::CtrlDown, ui::Key::Space, ui::Key::Esc, ui::Key::Delete}) {
      desc.alert(key);
    }
    return desc.controls({
        ui::button("?Open", "&Open", {506, 4, 50, 14}).numbered(open_),
        ui::button("?Save", "&Save", {506, 22, 50, 14}).numbered(save_),
        ui::button("?Up", "Up", {506, 40, 50, 14}).numbered(up_),
        ui::button("?Down", "Down", {506, 58, 50, 14}).numbered(down_),
    });
  }

  // The tests are not exclusive: one event may pass several of them, in this order.
  void take() {
    int event = ui::event();
    // The thread number doubles as a mark that the list was started, so a second OpenWindow starts
    // nothing. The posted press of Open makes the window begin with choosing a report.
    if (event == ui::Event::OpenWindow && fieldListThread_ == 0) {
      fieldListThread_ = ui::start(AvailableFields);
      window_->select(window_->firstControl());
      ui::post(ui::Event::Accepted, open_);
    }
    if (event == ui::Event::GainFocus || event == ui::Event::Sized) window_->display();
    if (event == ui::Event::LoseFocus) loseFocus();
    if (event == ui::Event::AlertKey) takeKey(ui::keycode());
    // Without the test for 0, an event that belongs to no field would match a page control whose
    // number is 0.
    if (ui::field() != 0 && (ui::field() == page_->regionControl() || ui::field() == page_->pointerControl())) {
      takePointer(event);
    }
    if (ui::accepted() == open_) openReport();
    if (ui::accepted() == save_) save();
    if (ui::accepted() == up_) page_->shiftView(-kViewStep);
    if (ui::accepted() == down_) page_->shiftView(kViewStep);
    if (event == ui::Event::CloseWindow || event == ui::Event::CloseDown) askSaveOnExit(event);
  }

  // Nothing is saved when the write-back fails, since the model would then lack the latest moves.
  // Callers test for Failed alone; every other outcome lets them go on.
  SaveResult::Outcome save() {
    if (!page_->writeBack()) return SaveResult::Failed;
    SaveResult saved = saveReport(model_);
    page_->forget(saved.notSaved);
    return saved.outcome;
  }

  // The focus passed to another thread's window (the field list, for a drop): the moves are
  // written back; a drag under way keeps its highlight.
  void loseFocus() {
    if (page_->dragging()) page_->highlight();
    page_->writeBack();
  }

  void takePointer(int event) {
    ui::Point at = ui::mouse();
    switch (event) {
      case ui::Event::MouseDown:
        if (ui::keycode() == ui::Key::MouseRight) {
          page_->clearNudge();
          // The hit test comes before the menu, which is built from the highlighted control and
          // the controls in MQ.
          page_->hitTest(at);
          if (at.x >= 0 && at.y >= 0) pageMenu(at);
        } else {
          page_->pressLeft(at);
        }
        return;
      case ui::Event::MouseMove: page_->dragTo(at); return;
      case ui::Event::MouseUp: page_->release(at); return;
      case ui::Event::Drop: dropField(at); return;
      default: return;
    }
  }

  void takeKey(int key) {
    page_->clearNudge();
    // A key the page takes as a nudge ends here; the others fall through to their own actions.
    if (page_->nudge(key)) return;
    if (key == ui::Key::Esc) page_->putBack();
    if (key == ui::Key::Space) page_->cycleDrag();
    if (key == ui::Key::Delete) page_->deleteHighlighted(true);
  }

  // The right-button menu of the page, again after a control of the pointer was picked.
  void pageMenu(ui::Point at) {
    for (;;) {
      std::string menu = "Insert|-|Page View{";
      for (int k = 1; k <= 5; ++k) menu += markedItem(kViewNames[k - 1], k == viewChoice_);
      // Turns the last view's trailing bar into the brace that closes the submenu.
      menu.back() = '}';
      menu += "|Margins|-|";
      if (page_->highlighted != 0) {
        menu += "Properties|Delete|-|";
        for (const MqEntry& mq : model_.MQ) {
          const FqEntry* fq = page_->drawnEntry(mq.CONTROL);
          menu += markedItem(fq == nullptr ? "" : fq->NAME.clipped(), mq.CONTROL == page_->current);
        }
        menu += "-|}";
      }
      // Separators and the submenu's heading take no number: Insert is 1, the views 2 to 6,
      // Margins 7, Properties 8, Delete 9, and the controls in MQ follow from 10. An item added
      // above shifts all the numbers tested below.
      int choice = window_->popup(menu, at);
      if (choice == 0) return;
      if (choice == 1) return insertMenu(at);
      if (choice >= 2 && choice <= 6) {
        viewChoice_ = choice - 1;
        page_->filter = kViewFilters[viewChoice_ - 1];
        page_->applyFilter();
        return;
      }
      if (choice == 7) return changeMargins();
      if (choice == 8) return properties();
      if (choice == 9) return page_->deleteHighlighted(false);
      // Choice 10 is the first record of MQ. Picking one makes it current and shows the menu again
      // with the mark moved.
      auto picked = static_cast<std::size_t>(choice - 9);
      if (page_->highlighted != 0 && picked <= model_.MQ.records()) {
        page_->current = model_.MQ.get(picked)->CONTROL;
        page_->highlight();
        continue;
      }
      ui::message("Invalid Menu Selection");
    }
  }

  void properties() {
    // Kept in a local so that the dialog and afterProperties work on the same control, whatever
    // the calls between do to the highlight.
    int control = page_->highlighted;
    page_->writeBack();
    window_->disable(page_->regionControl());
    FieldPropertiesByType(page_->counter, model_, control);
    window_->enable(page_->regionControl());
    page_->afterProperties(control);
  }

  void changeMargins() {
    SetMargins(model_.XPAGE);
    // Margins not confirmed, or a new page equal to the current one in every field, leave the
    // layout untouched.
    if (model_.XPAGE.A.MARGINSET != 1 || model_.XPAGE.N == model_.XPAGE.C) return;
    page_->changeMargins();
  }

  // The insert menu, again after every insertion, until Exit, Quit or closing it.
  void insertMenu(ui::Point at) {
    for (;;) {
      switch (window_->popup("Exit|Quit|-|Fields|Box|Line|Image|Constant|Group|", at)) {
        case 3:
          // Exit in a submenu returns true and steps back one menu; Quit, or closing it, returns
          // false and ends this one too.
          if (!sectionMenu(at)) return;
          break;
        case 4: insert(Page::Kind::Box, at); break;
        case 5: insert(Page::Kind::Line, at); break;
        case 6: ui::message("Make Image"); break;
        case 7: insert(Page::Kind::Constant, at); break;
        case 8: insert(Page::Kind::Group, at); break;
        default: return;
      }
    }
  }

  // The sections of the source type; false when the user quit the menus.
  bool sectionMenu(ui::Point at) {
    std::vector<std::size_t> sections;
    std::string menu = "Exit|Quit|-|";
    for (std::size_t i = 1; i <= model_.PFQ.records(); ++i) {
      if (model_.PFQ.get(i)->LEVEL != 1) continue;
      // Keeps positions in PFQ, not names, so sections of the same name stay apart. With levels 1,
      // 2, 2, 1 the list is 1 and 4, and choice 4, the second section, leads to record 4.
      sections.push_back(i);
      menu += std::string(model_.PFQ.get(i)->NAME.clipped()) + "|";
    }
    for (;;) {
      int choice = window_->popup(menu, at);
      if (choice == 1) return true;
      if (choice < 3 || static_cast<std::size_t>(choice - 2) > sections.size()) return false;
      if (!fieldMenu(sections[static_cast<std::size_t>(choice - 3)], at)) return false;
    }
  }

  // The fields of the section at `section` in PFQ; false when the user quit the menus.
  bool fieldMenu(std::size_t section, ui::Point at) {
    std::vector<std::int32_t> fields;
    std::string menu = "Exit|Quit|-|";
    // A section's fields are the records right after it up to the next one that is not level 2, so
    // the order of PFQ matters: with levels 1, 2, 2, 1 the first section has records 2 and 3, the
    // last has none.
    for (std::size_t i = section + 1; i <= model_.PFQ.records() && model_.PFQ.get(i)->LEVEL == 2; ++i) {
      fields.push_back(model_.PFQ.get(i)->SYSID);
      menu += std::string(model_.PFQ.get(i)->NAME.clipped()) + "|";
    }
    for (;;) {
      int choice = window_->popup(menu, at);
      if (choice == 1) return true;
      if (choice < 3 || static_cast<std::size_t>(choice - 2) > fields.size()) return false;
      // The field is read first, and nothing is inserted when that fails. The menu comes back
      // either way, so several fields can be added in a row.
      if (readListedField(model_, fields[static_cast<std::size_t>(choice - 3)])) insert(Page::Kind::Field, at);
    }
  }

  void insert(Page::Kind kind, ui::Point at) {
    int control = page_->insertControl(kind, at);
    // The new control's place is written to the model before the dialog, which works on the model,
    // opens.
    page_->writeBack();
    FieldPropertiesByType(page_->counter, model_, control);
    page_->afterProperties(control);
  }

  // A field dropped from the field list: "AF:" and its KErfl SysID.
  void dropField(ui::Point at) {
    std::string data = ui::dropId().substr(0, 20);
    if (!data.starts_with("AF:")) return;
    // The number starts after the three-character prefix: "AF:42" gives 42, and text without
    // digits gives 0.
    if (readListedField(model_, std::atoi(data.c_str() + 3))) insert(Page::Kind::Field, at);
  }

  // An empty report closes without a question. A failed save holds the window only for
  // CloseWindow; on CloseDown it closes all the same.
  void askSaveOnExit(int event) {
    if (model_.RQ.records() == 0) return;
    if (ui::message("Do you want to save report changes before exiting?", "SAVE ON EXIT", ui::Icon::Exclamation,
                    ui::Button::Yes | ui::Button::No, ui::Button::Yes) != ui::Button::Yes) {
      return;
    }
    // A report deleted elsewhere has nothing left to save: the window closes as after No.
    if (save() == SaveResult::Failed && event == ui::Event::CloseWindow) window_->keepOpen();
  }

  void sendToFieldList(std::int32_t code, std::int32_t fileType = 0) {
    // With no field list running the message is dropped.
    if (fieldListThread_ != 0) sendThreadMessage(fieldListThread_, code, fileType);
  }

  void openReport() {
    if (model_.RQ.records() != 0) {
      int answer =
          ui::message("Would you like to save the current report before opening another?", "SAVE REPORT",
                      ui::Icon::Exclamation, ui::Button::Yes | ui::Button::No | ui::Button::Cancel, ui::Button::Yes);
      if (answer == ui::Button::Cancel) return;
      if (answer == ui::Button::Yes && save() == SaveResult::Failed) return;
    }
    // Cancel and a failed save have returned by now, with the open report untouched. From here on
    // it is gone, so leaving the picker without a choice closes the window instead of going back
    // to it.
    page_->reset();
    viewChoice_ = 5;
    model_.reportId = 0;
    sendToFieldList(kEmptyList);
    if (SelectUserReport() == 0) {
      ui::post(ui::Event::CloseDown);
      return;
    }
    // The header the picker read, created or copied, read again where it stands: never a report
    // that took its SysID since.
    model_.reportStored = KErdf.position();
    KErdf.reget(model_.reportStored);
    if (rt::errorCode() != 0) {
      ui::post(ui::Event::CloseDown);
      return;
    }
    model_.reportId = RDF.SysID;
    model_.reportName = RDF.ReportName;
    listFields(model_, RDF.RFT_SysID);
    sendToFieldList(kShowFields, RDF.RFT_SysID);
    // The page size has to be in the model before layOut below. The orientation is not among the
    // values copied.
    model_.XPAGE.C.HEIGHT = RDF.PAGEHEIGHT;
    model_.XPAGE.C.WIDTH = RDF.PAGEWIDTH;
    model_.XPAGE.C.MARGINT = RDF.TOPMARGIN;
    model_.XPAGE.C.MARGINB = RDF.BOTTOMMARGIN;
    model_.XPAGE.C.MARGINL = RDF.LEFTMARGIN;
    model_.XPAGE.C.MARGINR = RDF.RIGHTMARGIN;
    page_->createPageControls();
    page_->zoom = 100;
    page_->layOut();
    page_->loadControls();
    // Cleared last, so that nothing done while loading counts as a change by the user.
    page_->dirty = false;
  }

  PageModel model_;
  // This and page_ point at locals of run and hold only inside its inner block.
  ui::Window* window_ = nullptr;
  Page* page_ = nullptr;
  int open_ = 0, save_ = 0, up_ = 0, down_ = 0;
  int viewChoice_ = 5;  // the page view of the menu, 1 ... 5
  int fieldListThread_ = 0;
};

}  // namespace

void RDFtuGDI() { PageWindow().run(); }

}  // namespace editor
