#include "reports/designer/rdf_tu_gdi.h"

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reports/designer/canvas_entry.h"
#include "reports/designer/canvas_scale.h"
#include "reports/designer/canvas_store.h"
#include "reports/designer/field_properties.h"
#include "reports/designer/rpt_toolbox.h"
#include "reports/designer/save_report_as.h"
#include "reports/designer/select_report.h"
#include "reports/tables/drop_log.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/bindings.h"
#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/prop.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/standard_warning.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/shared_globals.h"

namespace {

namespace ui = rt::ui;
using designer::CanvasEntry;

constexpr std::string_view kProcedure = "RDFtuGDI";
constexpr std::string_view kPositionIni = "TarvinUtil.INI";
constexpr int kFirstDrawn = 50001;  // entry n of PF is drawn by control 50000 + n
// The sheet's and the page region's widths as described, and narrowed for the field box.
constexpr int kSheetWide = 313, kRegionWide = 286, kSheetNarrow = 198, kRegionNarrow = 171;
constexpr int kThin = 2;  // a control drawn thinner than this is hit within this many units of it

// The canvas's window controls, numbered as the window is made.
struct Controls {
  int sheet = 0, region = 0, fields = 0, open = 0, save = 0, saveAs = 0, cancel = 0, close = 0;
  int showToolbox = 0, showFieldBox = 0, transparent = 0;
};

class Canvas {
 public:
  void run();

 private:
  ui::WindowDesc describe();
  void take(int event, int field);
  void takeDrop();
  void refreshCanvas();
  void fixScale();
  void loadReport();
  void buildFieldList();
  void rebuildCanvas();
  void hitTest();
  void dropNewField();
  void moveField();
  designer::SaveResult saveCanvas();
  void saveCanvasAs();
  void saveAsReportOfTheSameName();
  void showNewReport(std::int32_t id);
  void openReport();
  bool askSaveChanges();
  void closeDown();
  void showToolbox();
  bool toolboxOpen() const;
  void showFieldBox();
  bool reportLoaded() const { return loaded_ != 0; }

  std::vector<rt::Table*> tables_{&KErcf, &KErdf, &KErfl, &KErfs, &KErft};
  designer::CanvasStore store_;
  designer::FieldQueue fields_ = designer::fieldQueue();
  designer::FieldRow dragged_;  // the field list's row of the last drag
  bool draggedField_ = false;
  std::uint8_t showToolbox_ = 0, showFieldBox_ = 0, transparent_ = 0;
  Controls c_;
  std::unique_ptr<ui::Window> window_;
  int sheetWidth_ = 0;  // the sheet's width at opening
  int highestDrawn_ = 0;
  std::size_t grabbed_ = 0;  // the PF entry the last left press hit, 0 none
  ui::Point grab_;
  bool propertiesMark_ = false;
  int toolboxThread_ = 0;
  std::int32_t response_ = request::RequestCancelled;
  std::int32_t callerRequest_ = 0;
  std::int32_t loaded_ = 0;  // the report on the page, 0 none
  bool answered_ = false;    // "Save changes?" answered for this close
};

ui::WindowDesc Canvas::describe() {
  return ui::window("User Defined Report Designer", {0, 0, 462, 420})
      .mdi()
      .font("MS Sans Serif", 8)
      .alert(ui::Key::MouseRight)
      .controls({
          ui::sheet("?SHEET1", {4, 4, kSheetWide, 412},
                    {ui::tab("?TAB1", "Only one page"), ui::tab("?TAB2", "First of Multiple"),
                     ui::tab("?TAB3", "Multiple"), ui::tab("?TAB4", "Last of Multiple")})
              .numbered(c_.sheet),
          ui::box("?BOX3", {10, 22, 298, 386}),
          ui::region("?REGION1", {16, 28, kRegionWide, 370})
              .fill(0xFFFFFF)
              .drag("MoveField")
              .drop("MoveField")
              .drop("NewField")
              .drop("NewBox")
              .drop("NewLine")
              .drop("NewImage")
              .numbered(c_.region),
          ui::box("?BOX1", {320, 4, 138, 262}),
          ui::box("?BOX2", {320, 270, 138, 146}),
          ui::list("?LIST1", {324, 8, 130, 254}, "120L(1)T~Available Field Names~@s30@")
              .from(fields_)
              .drag("NewField")
              .numbered(c_.fields),
          ui::panel("?PNLCONTROL", {324, 274, 130, 138}),
          ui::button("?OPENBUTTON", "Open", {330, 280, 56, 14}).numbered(c_.open),
          ui::button("?BUTTON1", "Save", {392, 280, 56, 14}).numbered(c_.save),
          ui::button("?BUTTON5", "Save As", {330, 298, 56, 14}).numbered(c_.saveAs),
          ui::button("?CANCEL", "Cancel", {392, 298, 56, 14}).numbered(c_.cancel),
          ui::button("?CLOSE", "Close", {330, 316, 118, 14}).numbered(c_.close),
          ui::check("?L:SHOWTOOLBOX", "Show Toolbox", {330, 340, 118, 10}).use(showToolbox_).numbered(c_.showToolbox),
          ui::check("?L:SHOWFIELDBOX", "Show FieldBox", {330, 354, 118, 10})
              .use(showFieldBox_)
              .numbered(c_.showFieldBox),
          ui::list("?LIST2", {4, 420, 454, 60}, designer::canvasListFormat("PF")).from(store_.PF).hide(),
          ui::list("?LIST3", {4, 420, 454, 60}, designer::canvasListFormat("PFT")).from(store_.PFT).hide(),
          ui::check("?L:TRANSPARENT", "Transparent Display Fields", {330, 368, 118, 10})
              .use(transparent_)
              .numbered(c_.transparent),
      });
}

void Canvas::run() {
  rt::BindScope bindings;
  callerRequest_ = shell::takeCallerRequest();
  shell::openTablesForUse(tables_);
  reports::removeDeadDrops();
  window_ = std::make_unique<ui::Window>(describe());
  window_->open();
  std::uint16_t instance = shell::RegisterWindow(kProcedure);
  shell::ScaleWindowFont();
  fixScale();
  RDF.SysID = SelectReport();
  response_ = GlobalResponse;
  if (response_ == request::RequestCompleted) loadReport();
  shell::RestoreWindowPosition(kPositionIni, kProcedure);
  shell::acceptEvents(*window_, "RAPTIQ - " + std::string(kProcedure),
                      [this](int event, int field) { take(event, field); });
  shell::releaseTablesForUse(tables_);
  shell::UnregisterWindow(instance);
  store_.clear();
  shell::answerCaller(response_);
}

void Canvas::take(int event, int field) {
  ui::Window& w = *window_;
  switch (event) {
    case ui::Event::Rejected:
      ui::beep(150, 16);
      w.display();
      w.select(field);
      return;
    case ui::Event::OpenWindow:
    case ui::Event::GainFocus:
    case ui::Event::Sized:
    case ui::Event::Refresh: refreshCanvas(); return;
    case ui::Event::AlertKey:
      if (ui::keycode() != ui::Key::MouseRight) return;
      propertiesMark_ = true;
      hitTest();
      return;
    case ui::Event::CloseWindow:
      // The close box asks as Close does; Cancel, or a save that failed, keeps the window.
      if (!answered_ && !askSaveChanges()) {
        w.keepOpen();
        return;
      }
      shell::SaveWindowPosition(kPositionIni, kProcedure);
      return;
    case ui::Event::CloseDown:
      closeDown();
      shell::SaveWindowPosition(kPositionIni, kProcedure);
      return;
    default: break;
  }
  if (field == c_.sheet) return refreshCanvas();
  if (field == c_.region && event == ui::Event::Accepted) return hitTest();
  if (field == c_.region && event == ui::Event::Drop) return takeDrop();
  if (field == c_.fields && event == ui::Event::Drag) {
    // The row under the list's selection is what the drop places; a section row places nothing.
    const designer::FieldRow* row = fields_.get(static_cast<std::size_t>(w.choice(c_.fields)));
    draggedField_ = !ui::dragId().empty() && row && row->LEVEL == 2;
    if (row) dragged_ = *row;
    return;
  }
  if (event != ui::Event::Accepted) return;
  if (field == c_.open) return openReport();
  if (field == c_.save) {
    saveCanvas();
    return;
  }
  if (field == c_.saveAs) return saveCanvasAs();
  if (field == c_.cancel) {
    store_.removeTempRecords();
    response_ = request::RequestCancelled;
    answered_ = true;
    ui::post(ui::Event::CloseWindow);
    return;
  }
  if (field == c_.close) {
    if (askSaveChanges()) {
      answered_ = true;
      ui::post(ui::Event::CloseWindow);
    }
    return;
  }
  if (field == c_.showToolbox) return showToolbox();
  if (field == c_.showFieldBox) return showFieldBox();
  if (field == c_.transparent) return rebuildCanvas();
}

// "Save changes?": Yes saves, No drops the temporary controls; true when the window may close.
// A save that failed or was refused keeps it open with the page as it was, for Save As.
bool Canvas::askSaveChanges() {
  int answer = ui::message("Save changes?", "", ui::Icon::Question,
                           ui::Button::Yes + ui::Button::No + ui::Button::Cancel, ui::Button::Yes);
  if (answer == ui::Button::Cancel) return false;
  if (answer == ui::Button::Yes && saveCanvas() != designer::SaveResult::Saved) return false;
  if (answer == ui::Button::No) store_.removeTempRecords();
  response_ = callerRequest_ == request::SelectRecord ? request::RequestCancelled : request::RequestCompleted;
  return true;
}

// The program is closing and cannot be stopped: unsaved changes are saved or given up, and
// unsaved drops never stay behind as ordinary controls. A save that fails or is refused has said
// why; the page can then still be saved as a new report before its drops are removed.
void Canvas::closeDown() {
  if (!store_.hasUnsavedChanges()) return;
  int answer = ui::message("Save changes?", "", ui::Icon::Question, ui::Button::Yes + ui::Button::No, ui::Button::Yes);
  if (answer == ui::Button::Yes && saveCanvas() != designer::SaveResult::Saved &&
      ui::message("The changes could not be saved to this report. Save them as a new report \"" +
                      std::string(RDF.ReportName.clipped()) + "\"?",
                  "Save changes?", ui::Icon::Question, ui::Button::Yes + ui::Button::No,
                  ui::Button::Yes) == ui::Button::Yes) {
    saveAsReportOfTheSameName();
  }
  store_.removeTempRecords();
}

void Canvas::refreshCanvas() {
  if (window_->propNumber(0, ui::Prop::AcceptAll) == 0) window_->display();
}

// The canvas's one scale: the page region as it opened, the window's font scaling included. The
// field box narrows what is shown of the page, never the scale.
void Canvas::fixScale() {
  store_.scale.regionWidth = window_->propNumber(c_.region, ui::Prop::Width);
  store_.scale.regionHeight = window_->propNumber(c_.region, ui::Prop::Height);
  sheetWidth_ = window_->propNumber(c_.sheet, ui::Prop::Width);
}

void Canvas::loadReport() {
  store_.clear();
  KErdf.get(RDF_K__);
  loaded_ = rt::errorCode() == 0 ? static_cast<std::int32_t>(RDF.SysID) : 0;
  window_->setTitle("User Defined Report Designer - (" + std::string(RDF.ReportName.clipped()) + ") " +
                    std::to_string(RDF.SysID));
  buildFieldList();
  store_.scale.pageWidth = RDF.PAGEWIDTH;
  store_.scale.pageHeight = RDF.PAGEHEIGHT;
  if (loaded_ != 0) store_.load(RDF);
  rebuildCanvas();
}

void Canvas::buildFieldList() {
  fields_.free();
  RFT.SysID = RDF.RFT_SysID;
  KErft.get(RFT_K__);
  if (rt::errorCode() != 0) {
    ui::message(std::to_string(rt::errorCode()) + " " + rt::error(), "Getting RFT");
  }
  KErfs.decl().layout->clear(KErfs.record());
  RFS.RFT_SysID = RFT.SysID;
  KErfs.setAt(RFS_K_RFT);
  std::vector<KErfsRecord> sections;
  for (KErfs.next(); rt::errorCode() == 0 && RFS.RFT_SysID == RFT.SysID; KErfs.next()) sections.push_back(RFS);
  for (const KErfsRecord& section : sections) {
    designer::FieldRow head;
    head.FIELDNAME = section.SectionName.str();
    head.LEVEL = 1;
    fields_.add(head);
    std::size_t headAt = fields_.records();
    KErfl.decl().layout->clear(KErfl.record());
    RFL.RFT_SysID = RFT.SysID;
    RFL.RFS_SysID = section.SysID;
    RFL.Sequence = 0;
    KErfl.setAt(RFL_K_Sequence);
    for (KErfl.next(); rt::errorCode() == 0 && RFL.RFS_SysID == section.SysID; KErfl.next()) {
      fields_.get(headAt)->LEVEL = -1;
      designer::FieldRow row;
      row.FIELDNAME = RFL.FieldName.str();
      row.LEVEL = 2;
      row.FIELDNUMBER = RFL.FieldNumber;
      row.ALLOWEDUSE = RFL.AllowedUse.str();
      row.FIELDPICTURE = RFL.FieldPicture.str();
      row.OFFSET = RFL.Offset;
      row.ALIGNMENT = RFL.Alignment.str();
      fields_.add(row);
    }
  }
}

ui::Align alignmentOf(std::string_view code) {
  switch (code.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])))) {
    case 'C': return ui::Align::Centre;
    case 'R': return ui::Align::Right;
    case 'L': return ui::Align::Left;
    case 'D': return ui::Align::Decimal;
    default: return ui::Align::None;
  }
}

void Canvas::rebuildCanvas() {
  ui::Window& w = *window_;
  if (highestDrawn_ >= kFirstDrawn) w.destroy(kFirstDrawn, highestDrawn_);
  int regionX = w.propNumber(c_.region, ui::Prop::X);
  int regionY = w.propNumber(c_.region, ui::Prop::Y);
  std::size_t n = 0;
  for (const CanvasEntry& e : store_.PF) {
    ++n;
    ui::ControlDesc text =
        ui::string("", std::string(e.FIELDNAME.clipped()), {regionX + e.XPOS, regionY + e.YPOS, e.WIDTH, e.HEIGHT})
            .align(alignmentOf(e.ALIGNMENT.str()))
            .font(e.TYPEFACE.clipped(), store_.scale.canvasFontSize(e.FONTSIZE), e.FONTCOLOR, e.FONTSTYLE);
    if (transparent_ == 1) text.transparent();
    w.create(kFirstDrawn - 1 + static_cast<int>(n), text);
  }
  highestDrawn_ = kFirstDrawn - 1 + static_cast<int>(n);
  w.display();
}

// Strictly inside the control along one axis; within kThin units of a control thinner than that.
bool hitAlong(int at, int from, int size) {
  if (size < kThin) return from - kThin <= at && at <= from + size + kThin;
  return from < at && at < from + size;
}

void Canvas::hitTest() {
  ui::Window& w = *window_;
  bool properties = propertiesMark_;
  propertiesMark_ = false;
  int x = ui::mouse().x - w.propNumber(c_.region, ui::Prop::X);
  int y = ui::mouse().y - w.propNumber(c_.region, ui::Prop::Y);
  std::size_t hit = 0;
  for (std::size_t n = store_.PF.records(); n >= 1 && hit == 0; --n) {
    const CanvasEntry& e = *store_.PF.get(n);
    if (hitAlong(x, e.XPOS, e.WIDTH) && hitAlong(y, e.YPOS, e.HEIGHT)) hit = n;
  }
  if (!properties) {
    grabbed_ = hit;
    if (hit != 0) grab_ = {x - store_.PF.get(hit)->XPOS, y - store_.PF.get(hit)->YPOS};
    return;
  }
  if (hit == 0) return;
  CanvasEntry entry = *store_.PF.get(hit);
  if (designer::EditFieldProperties(entry, store_.scale)) store_.edit(hit, entry);
  rebuildCanvas();
}

void Canvas::takeDrop() {
  std::string id = ui::dragId();
  if (id == "NewField") return dropNewField();
  if (id == "MoveField") return moveField();
}

void Canvas::dropNewField() {
  if (!reportLoaded() || !draggedField_) return;
  draggedField_ = false;
  ui::Window& w = *window_;
  CanvasEntry e;
  e.LEVEL = "F";
  e.FIELDTYPE = "Variable";
  e.FIELDNAME = dragged_.FIELDNAME.str();
  e.FIELDNUMBER = dragged_.FIELDNUMBER;
  e.FIELDPICTURE = dragged_.FIELDPICTURE.str();
  e.ALIGNMENT = dragged_.ALIGNMENT.str();
  e.OFFSET = dragged_.OFFSET;
  e.TYPEFACE = RDF.TYPEFACE.str();
  e.FONTSIZE = RDF.FONTSIZE;
  e.FONTCOLOR = RDF.FONTCOLOR;
  e.FONTSTYLE = RDF.FONTSTYLE;
  e.XPOS = ui::mouse().x - w.propNumber(c_.region, ui::Prop::X);
  e.YPOS = ui::mouse().y - w.propNumber(c_.region, ui::Prop::Y);
  e.HEIGHT = store_.scale.newFieldHeight(RDF.FONTSIZE);
  e.WIDTH = store_.scale.newFieldWidth(designer::PictureCharCount(e.FIELDPICTURE.str()), RDF.FONTSIZE);
  e.REPORTXPOS = store_.scale.toStoredX(e.XPOS);
  e.REPORTYPOS = store_.scale.toStoredY(e.YPOS);
  e.REPORTWIDTH = store_.scale.toStoredX(e.WIDTH);
  e.REPORTHEIGHT = store_.scale.toStoredY(e.HEIGHT);
  e.TEMP = 1;
  if (store_.addDropped(e, loaded_)) rebuildCanvas();
}

void Canvas::moveField() {
  if (!store_.PF.get(grabbed_)) return;
  ui::Window& w = *window_;
  store_.move(grabbed_, ui::mouse().x - w.propNumber(c_.region, ui::Prop::X) - grab_.x,
              ui::mouse().y - w.propNumber(c_.region, ui::Prop::Y) - grab_.y);
  rebuildCanvas();
}

designer::SaveResult Canvas::saveCanvas() {
  if (!reportLoaded()) return designer::SaveResult::Saved;
  designer::SaveResult result = store_.save();
  if (result == designer::SaveResult::Saved) rebuildCanvas();  // what was not stored has left the page
  return result;
}

void Canvas::saveCanvasAs() {
  if (!reportLoaded()) return;
  KErdfRecord current = RDF;
  GlobalRequest = request::InsertRecord;
  std::int32_t id = SaveReportAs(RDF.RFT_SysID, RDF.PAGEHEIGHT, RDF.PAGEWIDTH, RDF.FONTSIZE, RDF.FONTSTYLE,
                                 RDF.FONTCOLOR, RDF.REPORTTYPE.str(), RDF.PAGEORIENTATION.str(),
                                 RDF.FILEKEYSTRUCTURE.str(), RDF.TYPEFACE.str(), [this] { return store_.addReport(); });
  if (GlobalResponse != request::RequestCompleted) {
    RDF = current;  // the canvas goes on with its report as it was, temporary controls included
    return;
  }
  response_ = request::RequestCompleted;
  showNewReport(id);
}

// The page was stored as the new report `id`, which the canvas then shows; the old report keeps
// what it last saved.
void Canvas::showNewReport(std::int32_t id) {
  store_.removeTempRecords();
  RDF.SysID = id;
  loadReport();
}

// Save As while the program closes, when no form can be shown any more: a new report with the
// header and the name of the canvas's report, under the next Sys ID.
void Canvas::saveAsReportOfTheSameName() {
  KErdfRecord current = RDF;
  if (store_.addReport()) return showNewReport(RDF.SysID);
  RDF = current;
  shell::ShowWarningWithName(14, "KErdf");
}

void Canvas::openReport() {
  if (store_.hasUnsavedChanges() && !askSaveChanges()) return;
  KErdfRecord current = RDF;
  std::int32_t chosen = SelectReport();
  if (GlobalResponse == request::RequestCompleted) {
    RDF.SysID = chosen;
    response_ = request::RequestCompleted;
    loadReport();
    return;
  }
  RDF = current;
}

void Canvas::showToolbox() {
  if (showToolbox_ == 1) {
    toolboxThread_ = ui::start(RPTToolbox);
  } else if (toolboxOpen()) {
    ui::post(ui::Event::CloseWindow, 0, toolboxThread_);
  }
}

// The palette may have been closed by the user, and its thread's number given to another window
// since: only the palette itself is closed.
bool Canvas::toolboxOpen() const {
  for (const shell::ThreadEntry& entry : shell::G_THREAD) {
    if (entry.THREADNUMBER == toolboxThread_ && entry.PROCEDURENAME.clipped() == "RPTToolbox") return true;
  }
  return false;
}

// `width` narrowed as `narrow` is to `wide`, rounded.
int narrowed(int width, int narrow, int wide) { return (2 * width * narrow + wide) / (2 * wide); }

void Canvas::showFieldBox() {
  ui::Window& w = *window_;
  bool narrow = showFieldBox_ == 1;
  int region = store_.scale.regionWidth;
  w.setProp(c_.sheet, ui::Prop::Width, narrow ? narrowed(sheetWidth_, kSheetNarrow, kSheetWide) : sheetWidth_);
  w.setProp(c_.region, ui::Prop::Width, narrow ? narrowed(region, kRegionNarrow, kRegionWide) : region);
  w.display();
}

}  // namespace

void RDFtuGDI() {
  Canvas canvas;
  canvas.run();
}
