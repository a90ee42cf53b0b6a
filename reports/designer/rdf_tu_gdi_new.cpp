/*
 * Runs the window from opening to closing in `run`, which hands the events of its loop to `take`.
 * The picker is not called from `run`: a posted Accepted event for the open item reaches
 * `openReport` once the loop is going. `openFieldList` then copies the source type from the RDF
 * buffer into the shared `AvailRFTSysID` and starts the list on another thread. That thread's
 * number and start value are kept as a pair, and `closeFieldList` needs both to match before it
 * posts a close to it.
 */
#include "reports/designer/rdf_tu_gdi_new.h"

#include <cstdint>
#include <string>

#include "reports/designer/available_fields.h"
#include "reports/designer/select_user_report.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/base/bindings.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/shared_globals.h"

namespace {

namespace ui = rt::ui;

constexpr std::string_view kNewFormatsProcedure = "RDFtuGDINew";
constexpr int kTestBoxSize = 100;
constexpr int kTestBoxColour = 16711680;

struct Items {
  // Control numbers, handed over through `numbered` in `describe`; `take` compares the field of an
  // event with them.
  int open = 0, onlyOne = 0, firstPage = 0, fieldsBox = 0, test = 0;
};

class SecondDesigner {
 public:
  void run() {
    GlobalRequest = 0;
    GlobalResponse = 0;
    rt::BindScope bindings;
    ui::Window window(describe());
    window_ = &window;
    window.open();
    std::uint16_t instance = shell::RegisterWindow(kNewFormatsProcedure);
    shell::ScaleWindowFont();
    // This must precede `drawTestBox`, which measures the window as it then stands and afterwards
    // sets X and Y to 0, whatever place was restored.
    shell::RestoreWindowPosition(shell::kPositionIni, kNewFormatsProcedure);
    AvailRFTSysID = 0;
    drawTestBox();
    ui::post(ui::Event::Accepted, items_.open);
    shell::acceptEvents(window, " " + std::string(kNewFormatsProcedure),
                        [&](int event, int field) { take(event, field); });
    closeFieldList();
    shell::UnregisterWindow(instance);
    shell::answerCaller(0);
  }

 private:
  ui::WindowDesc describe() {
    return ui::window("", {0, 0, 400, 260})
        .mdi()
        .resizable()
        .font("MS Sans Serif", 8)
        .menus({
            ui::item("?OPEN", "&Open").numbered(items_.open),
            ui::menu("&Option", {}),
            ui::menu("Page View", {ui::item("?ONLYONEPAGE", "&Only One Page").numbered(items_.onlyOne),
                                   ui::item("?FIRSTPAGE", "&First Page").numbered(items_.firstPage),
                                   ui::item("?INTERMEDIATEPAGES", "&Intermediate Pages"),
                                   ui::item("?LASTPAGE", "&Last Page"), ui::item("?ALLPAGES", "&All")}),
            ui::item("?FIELDSBOX", "Fields Box").numbered(items_.fieldsBox),
        })
        .controls({ui::button("?TEST", "Test", {8, 8, 45, 14}).numbered(items_.test)});
  }

  // The window moved to the corner, its size kept, and a blue box of 100 units in the
  // bottom-right corner of what its frame and menu bar leave.
  void drawTestBox() {
    ui::Window& w = *window_;
    // The 10 and 20 units taken off stand for the frame and the menu bar. A window 400 by 260
    // gives 390 and 240, so the box starts at 290, 140.
    int width = w.propNumber(0, ui::Prop::Width) - 10;
    int height = w.propNumber(0, ui::Prop::Height) - 20;
    w.setProp(0, ui::Prop::X, 0);
    w.setProp(0, ui::Prop::Y, 0);
    w.create(0, ui::box("?TESTBOX", {width - kTestBoxSize, height - kTestBoxSize, kTestBoxSize, kTestBoxSize})
                    .lineWidth(2)
                    .colour(kTestBoxColour));
  }

  void take(int event, int field) {
    ui::Window& w = *window_;
    switch (event) {
      case ui::Event::Rejected:
        ui::beep(150, 16);
        w.select(field);
        return;
      case ui::Event::GainFocus:
      case ui::Event::Sized:
      case ui::Event::Refresh: w.display(); return;
      case ui::Event::CloseWindow:
      case ui::Event::CloseDown: shell::SaveWindowPosition(shell::kPositionIni, kNewFormatsProcedure); return;
      case ui::Event::Accepted: break;
      default: return;
    }
    if (field == items_.open) openReport();
    if (field == items_.fieldsBox) fieldListOpen() ? closeFieldList() : openFieldList();
    if (field == items_.onlyOne) choosePageCheck(onlyOnePage_, items_.onlyOne, firstPage_, items_.firstPage);
    if (field == items_.firstPage) choosePageCheck(firstPage_, items_.firstPage, onlyOnePage_, items_.onlyOne);
  }

  void openReport() {
    closeFieldList();
    // Giving up the picker ends the window on a later "&Open" as well, when the earlier report's
    // field list has already been closed above.
    if (SelectUserReport() == 0) return ui::post(ui::Event::CloseWindow);
    openFieldList();
    // Only the first report chosen moves the focus to the button; later ones leave it where it is.
    if (!opened_) window_->select(items_.test);
    opened_ = true;
  }

  void openFieldList() {
    // Set before the start, so that the value is in place when the new thread begins to run.
    AvailRFTSysID = RDF.RFT_SysID;
    fieldList_ = ui::start(AvailableFields);
    fieldListStart_ = ui::threadStart(fieldList_);
  }

  // The field list started from here, still running: its thread's number alone may since belong
  // to another window, the launcher's own "Available Fields" among them.
  bool fieldListOpen() const { return fieldList_ != 0 && ui::threadStart(fieldList_) == fieldListStart_; }

  void closeFieldList() {
    // With no list started from here, `AvailRFTSysID` is left alone as well.
    if (fieldList_ == 0) return;
    // The close is only posted, and the thread ends in its own time. The fields below are cleared
    // without waiting for it, so a new list can be started at once.
    if (fieldListOpen()) ui::post(ui::Event::CloseWindow, 0, fieldList_);
    fieldList_ = 0;
    fieldListStart_ = 0;
    AvailRFTSysID = 0;
  }

  // The chosen check set, the other cleared; the chosen item disabled until the other is chosen.
  void choosePageCheck(std::uint8_t& chosen, int chosenItem, std::uint8_t& other, int otherItem) {
    ui::Window& w = *window_;
    // `chosen` and `other` refer to the two check fields of this object, both 0 at first with both
    // items enabled. After the first choice exactly one is 1, and as its item is disabled,
    // pressing it again cannot clear it.
    chosen = 1;
    other = 0;
    w.setProp(chosenItem, ui::Prop::Checked, chosen);
    w.setProp(otherItem, ui::Prop::Checked, other);
    w.enable(otherItem);
    w.disable(chosenItem);
  }

  // Points to the local window of `run`, so it is valid only while `run` is active.
  ui::Window* window_ = nullptr;
  Items items_;
  std::uint8_t onlyOnePage_ = 0;
  std::uint8_t firstPage_ = 0;
  int fieldList_ = 0;                 // the thread of the field list started from here
  std::uint64_t fieldListStart_ = 0;  // and which start gave it
  bool opened_ = false;
};

}  // namespace

void RDFtuGDINew() { SecondDesigner().run(); }
