/*
 * Turns a description of a report control's form into a window and runs it through the shared
 * update form template, editing the global RCF buffer directly. WindowMaker sizes the panels from
 * the rows, then lays out the controls and has the numbers of those the form works with written
 * into Controls. ControlForm passes the template its callbacks: one primes a new record, one sets
 * up the window, and one handles events by comparing the field with those numbers. A number of 0
 * means the window lacks that control, so the rules test for it before touching the window.
 */
#include "reports/designer/control_form.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "reports/designer/designer_writers.h"
#include "reports/designer/field_look_up.h"
#include "reports/designer/report_format_box.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"
#include "shell/templates/update_form.h"
#include "suite/varnix32/shared_globals.h"

namespace designer {
namespace {

namespace ui = rt::ui;
using ui::Rect;

// The controls the form's own code works with, numbered as the window is made (0: not there).
struct Controls {
  // The zeros matter in take(): it turns away a field of 0 before comparing, so a control the
  // window lacks cannot match an event.
  int level = 0, multiLine = 0, useMaxHeight = 0, stack = 0, fieldType = 0;
  int namePrompt = 0, yPrompt = 0, heightPrompt = 0;
  int repeat = 0, horizontal = 0, vertical = 0, angle = 0;
  int fontButton = 0, sample = 0, number = 0, lookUp = 0, lineColour = 0, fillColour = 0;
  // Views of the rows' dialog titles, not copies; the texts behind the kind must last as long as
  // the form runs.
  std::string_view lineDialog, fillDialog;
};

// The window's geometry: the main panel on the left, the font and position panels on the right,
// rows of 13 dialog units.
constexpr int kRow = 13;
constexpr int kPanelWidth = 206;
constexpr int kPromptWidth = 66;
// A prompt of 66 units and a value at 74 leave a gap of 8 between them.
constexpr int kValueAt = 74;
constexpr int kPanelTop = 4;

// The font and position panels share the right column at 220; the main panel ends at 4 + 206 =
// 210, which leaves 10 units between the columns.
int panelX(Panel panel) { return panel == Panel::Main ? 4 : 14 + kPanelWidth; }

// The rows a part takes.
int height(Part part) {
  // Counted in rows, not units: the first pass of make() sums these for the panel heights and
  // place() multiplies them by kRow, so both passes must use the same figures.
  switch (part) {
    case Part::FieldTypeOption:
    case Part::RepeatDirection:
    case Part::TextAngle:
    case Part::Font: return 2;
    case Part::Notes: return 4;
    default: return 1;
  }
}

// An entry's width for its picture: four units a character, at most 120.
int entryWidth(std::string_view picture) {
  // The first run of digits is the length: "n-13" gives 13 * 4 + 8 = 60, "n-_11" gives 52, and
  // "s255" is cut from 1028 to 120. A picture without digits counts as 10 characters, so 48.
  std::size_t digits = picture.find_first_of("0123456789");
  int chars = digits == std::string_view::npos ? 10 : std::atoi(std::string(picture.substr(digits)).c_str());
  return std::clamp(chars * 4 + 8, 24, 120);
}

// Rows and defaults hold pictures without the "@"; entryWidth() takes them that way and the entry
// gets it added here.
std::string pictureOf(std::string_view picture) { return "@" + std::string(picture); }

// Good for one window: make() moves the controls out and the layout state is not reset, so each
// window needs a new maker.
class WindowMaker {
 public:
  WindowMaker(const ControlFormKind& kind, ReportFormatBox& box, Controls& named)
      : kind_(kind), box_(box), named_(named) {}

  // Two passes over the rows: the first counts them per panel, so that the panels can be sized and
  // added before the controls standing on them; the second places the controls.
  ui::WindowDesc make() {
    int top[3] = {kPanelTop, kPanelTop, kPanelTop};
    int rows[3] = {0, 0, 0};
    // rowsOf() remembers that it has counted the angle pair, so it must run exactly once for each
    // row, in row order.
    for (const Row& row : kind_.rows) rows[static_cast<int>(row.panel)] += rowsOf(row.part);
    // The position panel stands below the font panel, when there is one.
    if (rows[static_cast<int>(Panel::Font)] > 0) {
      // With five font rows the font panel ends at 4 + 5 * 13 + 8 = 77 and the position panel
      // starts at 4 + 65 + 12 = 81. Without font rows it keeps the top of the column.
      top[static_cast<int>(Panel::Position)] = kPanelTop + rows[static_cast<int>(Panel::Font)] * kRow + 12;
    }
    // Indexed by Panel's values, so the order here must stay that of the enum, as must the size of
    // the three-element arrays.
    static constexpr std::string_view kPanelUses[] = {"?MAINPANEL", "?FONTPANEL", "?POSITIONPANEL"};
    int bottom = 0;
    for (int p = 0; p < 3; ++p) {
      // A panel without rows is left out altogether, and has no part in the position of the
      // buttons.
      if (rows[p] == 0) continue;
      int h = rows[p] * kRow + 8;
      controls_.push_back(
          ui::panel(std::string(kPanelUses[p]), {panelX(static_cast<Panel>(p)), top[p], kPanelWidth, h}));
      bottom = std::max(bottom, top[p] + h);
      // The first row starts 5 units below the panel's top edge; place() moves this on from here.
      next_[p] = top[p] + 5;
    }
    for (const Row& row : kind_.rows) add(row);
    // The buttons stand under the lower of the two columns. OK runs from 326 to 371 and Cancel
    // from 375 to 420, within the right panel's edge at 426.
    controls_.push_back(
        ui::button("?OK", "&OK", {2 * kPanelWidth - 86, bottom + 6, 45, 14}).defaultButton().role(ui::Role::Ok));
    controls_.push_back(
        ui::button("?CANCEL", "Cancel", {2 * kPanelWidth - 37, bottom + 6, 45, 14}).role(ui::Role::Cancel));
    ui::WindowDesc desc = ui::window(std::string(kind_.caption), {0, 0, 2 * kPanelWidth + 18, bottom + 26})
                              .mdi()
                              .centred()
                              .font("Arial", 8);
    desc.control_descs = std::move(controls_);
    return desc;
  }

 private:
  // The text angle stands on the repeat direction's rows, beside its option.
  int rowsOf(Part part) {
    // Whichever of the two comes first counts for both rows and the other adds nothing; otherwise
    // the panel would be two rows too tall.
    if (part == Part::TextAngle || part == Part::RepeatDirection) {
      if (angleRowsCounted_) return 0;
      angleRowsCounted_ = true;
    }
    return height(part);
  }

  Rect place(const Row& row) {
    int p = static_cast<int>(row.panel);
    bool angle = row.part == Part::TextAngle || row.part == Part::RepeatDirection;
    // The second of the pair gets the area of the first, even if its own row names another panel,
    // and takes no further space.
    if (angle && angleArea_) return *angleArea_;
    // The 3 units taken off are the gap between rows: a one-row part is 10 tall, a two-row part
    // 23, while the next row starts a full 13 or 26 lower.
    Rect at{panelX(row.panel) + 6, next_[p], kPanelWidth - 12, height(row.part) * kRow - 3};
    next_[p] += height(row.part) * kRow;
    if (angle) angleArea_ = at;
    return at;
  }

  std::string text(const Row& row, std::string_view own) const {
    return std::string(row.prompt.empty() ? own : row.prompt);
  }

  // A prompt and its entry (or other control) on one row.
  ui::ControlDesc& prompted(const Row& row, Rect at, std::string_view use, std::string_view prompt,
                            ui::ControlDesc value, int* promptNumber = nullptr) {
    ui::ControlDesc label = ui::prompt(std::string(use) + ":PROMPT", text(row, prompt), {at.x, at.y, kPromptWidth, 10});
    // Just the prompts whose text changes while the form runs ask for a number.
    if (promptNumber != nullptr) label.numbered(*promptNumber);
    if (row.disabled) label.disable();
    controls_.push_back(std::move(label));
    if (row.disabled) value.disable();
    // The first enabled row that passes through here becomes the first field. Check boxes, options
    // and the text angle are added elsewhere and do not compete for it.
    if (!firstField_ && !row.disabled) {
      value.role(ui::Role::FirstField);
      firstField_ = true;
    }
    // The reference points into controls_, so callers must finish with it before they add another
    // control, which may move the elements.
    return controls_.emplace_back(std::move(value));
  }

  // A template because the record fields bound by use() differ in type; the rest of the row is the
  // same for them all.
  template <class T>
  ui::ControlDesc& entryRow(const Row& row, Rect at, std::string_view use, std::string_view prompt, T& field,
                            std::string_view picture, std::string_view tip, int* promptNumber = nullptr) {
    // A picture given by the row also sets the entry's width, not just its format.
    std::string_view shown = row.picture.empty() ? picture : row.picture;
    Rect value{at.x + kValueAt, at.y, entryWidth(shown), 10};
    return prompted(row, at, use, prompt, ui::entry(std::string(use), pictureOf(shown), value).use(field).tip(tip),
                    promptNumber);
  }

  // The box carries its own text, so it stands in the value column without a prompt, and disabling
  // has to be handled here instead of in prompted().
  ui::ControlDesc& checkRow(const Row& row, Rect at, std::string_view use, std::string_view own, rt::Byte& field,
                            std::string_view tip) {
    ui::ControlDesc box =
        ui::check(std::string(use), text(row, own), {at.x + kValueAt, at.y, 120, 10}).use(field).tip(tip);
    if (row.disabled) box.disable();
    return controls_.emplace_back(std::move(box));
  }

  // Needs the picture the entry was made with: for "n-13" the button starts at 74 + 60 + 4 = 138
  // from the row's left. One unit up and 12 tall centres it on the 10-unit entry.
  Rect buttonBeside(Rect at, std::string_view picture) const {
    return {at.x + kValueAt + entryWidth(picture) + 4, at.y - 1, 56, 12};
  }

  // The space is taken before the switch, so a new part needs its height in height() as well as a
  // case here.
  void add(const Row& row) {
    Rect at = place(row);
    switch (row.part) {
      case Part::SysID:
        entryRow(row, at, "?RCF:SysID", "Sys ID:", RCF.SysID, "n-13", "Unique record identifier").readOnly();
        return;
      case Part::Sequence:
        entryRow(row, at, "?RCF:Sequence", "Seq:", RCF.Sequence, "n-13", "Order of components and fields");
        return;
      case Part::Parent:
        entryRow(row, at, "?RCF:ParentSysid", "Parent Sysid:", RCF.ParentSysid, "n-13", "Link to parent field");
        return;
      case Part::ReportFormat: {
        bool right = kind_.reportColumn != "Sys ID";
        // box_ describes its own control here; the same object is opened with the window and is
        // offered each event first in take().
        prompted(row, at, "?RCF:RDF_SysID", "RDF ID:",
                 box_.describe("?RCF:RDF_SysID", {at.x + kValueAt, at.y, 60, 10}, kind_.reportColumn, right)
                     .tip("Link to RDF"));
        return;
      }
      case Part::FieldName:
        entryRow(row, at, "?RCF:FieldName", "Field Display Name:", RCF.FieldName, "s30", "Dependant on FieldType",
                 &named_.namePrompt);
        return;
      case Part::FieldNumber: {
        std::string_view picture = row.picture.empty() ? "n-13" : row.picture;
        ui::ControlDesc& number = entryRow(row, at, "?RCF:FieldNumber", "Field Number:", RCF.FieldNumber, picture,
                                           "Used for retrieving field's contents");
        // Without the field list, number and lookUp stay 0 and F9 is not alerted, so take() cannot
        // reach the look-up.
        if (!kind_.fieldList) return;
        // The reference from entryRow() is used before the button is added below, since that may
        // move it.
        number.alert(ui::Key::F(9)).numbered(named_.number);
        Rect button = buttonBeside(at, picture);
        controls_.push_back(ui::button("?RCF:FieldNumber:BUTTON", "", {button.x, button.y, 14, 12})
                                .icon("LOOKUP.ICO")
                                .numbered(named_.lookUp));
        return;
      }
      case Part::FieldPicture:
        entryRow(row, at, "?RCF:FIELDPICTURE", "Field Picture:", RCF.FIELDPICTURE, "s255",
                 "Picture to format the field by");
        return;
      case Part::Alignment:
        prompted(row, at, "?RCF:ALIGNMENT", "Alignment:",
                 ui::dropList("?RCF:ALIGNMENT", {at.x + kValueAt, at.y, 30, 10}, 5)
                     .from(row.picture.empty() ? "L|C|R|D" : row.picture)
                     .use(RCF.ALIGNMENT)
                     .tip("How to align the field on the report"));
        return;
      case Part::Offset:
        entryRow(row, at, "?RCF:OFFSET", "Offset:", RCF.OFFSET, "n-13", "Offset of field or the fill color");
        return;
      case Part::FillColour:
        entryRow(row, at, "?RCF:OFFSET", "Fill Color:", RCF.OFFSET, "n-13", "Offset of field or the fill color");
        controls_.push_back(
            ui::button("?FILLCOLORBUTTON", "Fill Color", buttonBeside(at, "n-13")).numbered(named_.fillColour));
        named_.fillDialog = row.dialog;
        return;
      case Part::FieldType:
        // Not numbered, unlike the option below: typing a type here does not change the name
        // prompt, which such a form sets at open if the kind asks for it.
        entryRow(row, at, "?RCF:FieldType", "Field Type:", RCF.FieldType, "s8", "Constant, variable, group, other");
        return;
      case Part::FieldTypeOption: {
        auto radio = [&at](int n, const char* value) {
          // The radios are 46 units apart, so the fourth runs from 146 to 190 and still fits the
          // row's 194.
          return ui::radio("?RCF:FieldType:Radio" + std::to_string(n), value,
                           {at.x + 8 + (n - 1) * 46, at.y + 11, 44, 10});
        };
        controls_.push_back(
            ui::option("?RCF:FieldType", "Field Type", at,
                       {radio(1, "Constant"), radio(2, "Variable"), radio(3, "Group"), radio(4, "Other")})
                .use(RCF.FieldType)
                .tip("Constant, variable, group, other")
                .numbered(named_.fieldType));
        return;
      }
      case Part::MultiLine:
        checkRow(row, at, "?RCF:MULTILINEFIELD", "Multiline text", RCF.MULTILINEFIELD,
                 "True=multiline field, false=1 line tall")
            .numbered(named_.multiLine);
        return;
      case Part::UseMaxHeight:
        checkRow(row, at, "?RCF:TEXTBOXHEIGHTLOCKED", "Use Max Height", RCF.TEXTBOXHEIGHTLOCKED,
                 "true=use RCF:HEIGHT, false=calc height")
            .numbered(named_.useMaxHeight);
        return;
      case Part::Stack:
        checkRow(row, at, "?RCF:VERTICALTEXTBOXSPACER", "Stack this field vertically", RCF.VERTICALTEXTBOXSPACER,
                 "Vertical space between text boxes")
            .numbered(named_.stack);
        return;
      case Part::Font:
        // The button and its sample are made together, so chooseFont(), reached through the
        // button, can count on the sample's number.
        controls_.push_back(ui::button("?BUTTON4", "Select Font", {at.x, at.y, 56, 14}).numbered(named_.fontButton));
        controls_.push_back(ui::string("?STRING1", "Example of selected font", {at.x + 60, at.y, at.width - 60, 22})
                                .align(ui::Align::Centre)
                                .numbered(named_.sample));
        return;
      case Part::Typeface:
        entryRow(row, at, "?RCF:TYPEFACE", "Typeface:", RCF.TYPEFACE, "s20",
                 "Type face, valid only for levels F and G");
        return;
      case Part::FontSize:
        entryRow(row, at, "?RCF:FONTSIZE", "Font Size:", RCF.FONTSIZE, "n-13",
                 "Font size (level:F&G), Line width (L&X)");
        return;
      case Part::FontColour:
        entryRow(row, at, "?RCF:FONTCOLOR", "Font Color:", RCF.FONTCOLOR, "n-13",
                 "Font color (level:F&G), line color (L&X)");
        return;
      case Part::LineColour:
        entryRow(row, at, "?RCF:FONTCOLOR", "Font Color:", RCF.FONTCOLOR, "n-13",
                 "Font color (level:F&G), line color (L&X)");
        controls_.push_back(
            ui::button("?LINECOLORBUTTON", "Line Color", buttonBeside(at, "n-13")).numbered(named_.lineColour));
        // Kept for take(), which has no row at hand when the button is pressed.
        named_.lineDialog = row.dialog;
        return;
      case Part::FontStyle:
        entryRow(row, at, "?RCF:FONTSTYLE", "Font Style:", RCF.FONTSTYLE, "n-13",
                 "Font style (level:F&G), line style (L&X)");
        return;
      case Part::XPos:
        entryRow(row, at, "?RCF:XPOS", "Horizontal Start:", RCF.XPOS, "n-_11", "X postion of the field on the report");
        return;
      case Part::YPos:
        entryRow(row, at, "?RCF:YPOS", "Vertical Start:", RCF.YPOS, "n-_11", "Y position of the field on the report",
                 &named_.yPrompt);
        return;
      case Part::Width:
        entryRow(row, at, "?RCF:WIDTH", "Width:", RCF.WIDTH, "n-_11", "Width of the field on the report");
        return;
      case Part::Height:
        entryRow(row, at, "?RCF:HEIGHT", "Height:", RCF.HEIGHT, "n-_11", "Height of the field on the report",
                 &named_.heightPrompt);
        return;
      case Part::RequestedHeight:
        entryRow(row, at, "?RCF:REQUESTEDHEIGHT", "Requested Height:", RCF.REQUESTEDHEIGHT, "n-_11", "Unused");
        return;
      case Part::RequestedWidth:
        entryRow(row, at, "?RCF:REQUESTEDWIDTH", "Requested Width:", RCF.REQUESTEDWIDTH, "n-_11", "Unused");
        return;
      case Part::RepeatDirection: {
        auto radio = [&at](int n, const char* value) {
          return ui::radio("?RCF:REPEATDIRECTION:Radio" + std::to_string(n), value,
                           {at.x + 8 + (n - 1) * 60, at.y + 11, 56, 10});
        };
        // The option takes 130 of the shared area's 194 units, which leaves room for the angle
        // entry from 136 to 184.
        ui::ControlDesc group = ui::option("?RCF:REPEATDIRECTION", "Repeat Direction", {at.x, at.y, 130, at.height},
                                           {radio(1, "Horizontal").numbered(named_.horizontal),
                                            radio(2, "Vertical").numbered(named_.vertical)})
                                    .use(RCF.REPEATDIRECTION)
                                    .tip("Angle or repeat of text")
                                    .numbered(named_.repeat);
        if (row.disabled) group.disable();
        controls_.push_back(std::move(group));
        return;
      }
      case Part::TextAngle: {
        // Bound to the same record field as the option, hence the ":2" in the use name. Under a
        // level rule applyLevelRule() shows either the radios or this entry.
        ui::ControlDesc angle = ui::entry("?RCF:REPEATDIRECTION:2", "@s10", {at.x + 136, at.y + 11, 48, 10})
                                    .use(RCF.REPEATDIRECTION)
                                    .tip("Angle or repeat of text")
                                    .numbered(named_.angle);
        if (row.disabled) angle.disable();
        controls_.push_back(std::move(angle));
        return;
      }
      case Part::Level:
        // Numbered so that accepting a new level applies the level rule again.
        entryRow(row, at, "?RCF:Level", "Level:", RCF.Level, "s5", "Field's type").numbered(named_.level);
        return;
      case Part::PageType:
        entryRow(row, at, "?RCF:PAGETYPE", "Page Type:", RCF.PAGETYPE, "s10", "Where the field may appear");
        return;
      case Part::Heading: controls_.push_back(ui::string("?STRING3", "REPORT", {at.x, at.y, 60, 10})); return;
      case Part::Notes:
        controls_.push_back(
            ui::group("?NOTES", "Notes", at,
                      {ui::string("?NOTE1", "Negative width = draw leftward from start position.",
                                  {at.x + 6, at.y + 10, at.width - 12, 8}),
                       ui::string("?NOTE2", "Negative height = draw upward from start position.",
                                  {at.x + 6, at.y + 20, at.width - 12, 8}),
                       ui::string("?NOTE3", "If height and width are both set, a diagonal line is drawn.",
                                  {at.x + 6, at.y + 30, at.width - 12, 8})}));
        return;
    }
  }

  const ControlFormKind& kind_;
  ReportFormatBox& box_;
  Controls& named_;
  std::vector<ui::ControlDesc> controls_;
  int next_[3] = {};
  // Separate from angleArea_ because the counting pass and the placing pass must each recognise
  // the first of the pair for themselves.
  bool angleRowsCounted_ = false;
  std::optional<Rect> angleArea_;
  bool firstField_ = false;
};

// ---- What the form does beyond the template ----

class ControlForm {
 public:
  explicit ControlForm(const ControlFormKind& kind) : kind_(kind) {}

  void run() {
    std::vector<rt::Table*> tables = {&KErcf, &KErdf};
    if (kind_.fieldList) tables.push_back(&KErfl);
    // The callbacks capture this object, which must live until the call returns. The window is
    // described first, which fills named_ and prepares box_ for the callbacks that use them.
    shell::RunUpdateForm({
        .procedure = std::string(kind_.procedure),
        .table = &KErcf,
        .writers = kRcfWriters,
        .tables = tables,
        .window = [this] { return WindowMaker(kind_, box_, named_).make(); },
        .actionInTitle = false,
        .primeAfterNumbering = [this](shell::UpdateForm&) { primeNew(); },
        .setup = [this](shell::UpdateForm& form) { setUp(form); },
        .onOpenWindow = [this](shell::UpdateForm& form) { box_.open(form.window()); },
        .onEvent = [this](shell::UpdateForm& form, int event, int field) { return take(form, event, field); },
    });
  }

 private:
  // Works on the record buffers alone, not on the window. Values given by the kind replace what
  // the caller primed.
  void primeNew() {
    if (kind_.reportFont) takeReportFont();
    if (!kind_.level.empty()) RCF.Level = kind_.level;
    if (!kind_.fieldType.empty()) RCF.FieldType = kind_.fieldType;
    if (!kind_.fieldName.empty()) RCF.FieldName = kind_.fieldName;
    // This needs the number the new record has just been given: with a Sys ID of 57, a parent of 0
    // becomes 57, while a parent of 12 stays unless the kind insists.
    if (kind_.alwaysOwnParent || RCF.ParentSysid == 0) RCF.ParentSysid = RCF.SysID;
  }

  // The font of the control's report format, when the caller primed none.
  static void takeReportFont() {
    // Read before the typeface test, so the KErdf buffer matches the control's report even when
    // the caller's font is kept.
    readOwnReport();
    if (!RCF.TYPEFACE.clipped().empty()) return;
    // Also the way taken when the report was not found, since readOwnReport() then leaves a
    // cleared record.
    if (RDF.TYPEFACE.clipped().empty()) {
      RCF.TYPEFACE = "Arial";
      RCF.FONTSIZE = 10;
      RCF.FONTSTYLE = 400;
      return;
    }
    RCF.TYPEFACE = RDF.TYPEFACE;
    // Size and style fall back separately: a report with size 0 and style 700 gives 10 and 700.
    // The font colour is not taken over.
    RCF.FONTSIZE = RDF.FONTSIZE == 0 ? 10 : static_cast<std::int32_t>(RDF.FONTSIZE);
    RCF.FONTSTYLE = RDF.FONTSTYLE == 0 ? 400 : static_cast<std::int32_t>(RDF.FONTSTYLE);
  }

  // The KErdf buffer holds the control's report format, or is cleared when there is none.
  static void readOwnReport() {
    RDF.SysID = RCF.RDF_SysID;
    KErdf.get(RDF_K__);
    // Without this, a failed read could leave values of another report for the font or the look-up
    // to pick up.
    if (rt::errorCode() != 0) RDF = KErdfRecord();
  }

  void setUp(shell::UpdateForm& form) {
    ui::Window& w = form.window();
    if (named_.sample != 0) {
      // A new control's sample gets colour -1 instead of the record's; a changed one shows the
      // record's own. Other requests leave the sample as it was made.
      if (form.callerRequest() == request::InsertRecord)
        showFont(w, RCF.TYPEFACE.str(), RCF.FONTSIZE, -1, RCF.FONTSTYLE);
      if (form.callerRequest() == request::ChangeRecord) {
        showFont(w, RCF.TYPEFACE.str(), RCF.FONTSIZE, RCF.FONTCOLOR, RCF.FONTSTYLE);
      }
    }
    // These run for every kind; each returns at once when its controls or its rule are absent.
    applyLevelRule(w);
    showNamePrompt(w);
    showYPrompt(w);
    showHeightPrompt(w);
    applyMultiLineRule(w);
  }

  void showFont(ui::Window& w, const std::string& face, int size, int colour, int style) const {
    w.setProp(named_.sample, ui::Prop::FontFace, face);
    w.setProp(named_.sample, ui::Prop::FontSize, size);
    w.setProp(named_.sample, ui::Prop::FontColour, colour);
    w.setProp(named_.sample, ui::Prop::FontStyle, style);
  }

  void applyLevelRule(ui::Window& w) {
    if (kind_.levelRule == LevelRule::None || named_.repeat == 0) return;
    // A blank level becomes a space, because front() must not be called on empty text; it then
    // falls through to hiding both controls.
    char first = static_cast<char>(RCF.Level.clipped().empty() ? ' ' : RCF.Level.clipped().front());
    // The test is case-sensitive. A level starting with G shows the angle under the Field rule,
    // but under the Loop rule it ends in the last branch.
    bool angle = first == 'F' || (kind_.levelRule == LevelRule::Field && first == 'G');
    if (angle) {
      w.unhide(named_.repeat);
      w.setProp(named_.repeat, ui::Prop::Text, "Text Angle");
      w.hide(named_.horizontal);
      w.hide(named_.vertical);
      w.unhide(named_.angle);
      if (kind_.levelRule != LevelRule::Field) return;
      if (RCF.MULTILINEFIELD != 0) {
        // The angle is cleared in the record itself, so unticking multi-line later enables the
        // entry again but does not bring back the old value.
        RCF.REPEATDIRECTION = "";
        w.disable(named_.angle);
      } else {
        w.enable(named_.angle);
      }
    } else if (first == 'B') {
      // The level can change while the window is open, so this branch must undo all that the angle
      // branch set: title, radios and entry.
      w.unhide(named_.repeat);
      w.setProp(named_.repeat, ui::Prop::Text, "Repeat Direction");
      w.unhide(named_.horizontal);
      w.unhide(named_.vertical);
      w.hide(named_.angle);
    } else {
      w.hide(named_.repeat);
      w.hide(named_.angle);
    }
  }

  void showNamePrompt(ui::Window& w) const {
    // Otherwise the prompt keeps the text its row gave it.
    if (named_.namePrompt == 0 || (!kind_.namePrompt && named_.fieldType == 0)) return;
    w.setProp(named_.namePrompt, ui::Prop::Text,
              RCF.FieldType == std::string_view("Constant") ? "Constant Text:" : "Field Display Name:");
  }

  void showYPrompt(ui::Window& w) const {
    if (named_.stack == 0 || named_.yPrompt == 0) return;
    w.setProp(named_.yPrompt, ui::Prop::Text, RCF.VERTICALTEXTBOXSPACER != 0 ? "Gap Above Field:" : "Vertical Start:");
  }

  void showHeightPrompt(ui::Window& w) const {
    if (named_.multiLine == 0 || named_.heightPrompt == 0) return;
    w.setProp(named_.heightPrompt, ui::Prop::Text,
              RCF.MULTILINEFIELD != 0 ? kind_.maxHeightPrompt : kind_.heightPrompt);
  }

  void applyMultiLineRule(ui::Window& w) const {
    if (!kind_.multiLineRule || named_.useMaxHeight == 0) return;
    if (RCF.MULTILINEFIELD != 0) return w.unhide(named_.useMaxHeight);
    // A hidden box must not leave its flag set. As setUp() calls this too, opening a single-line
    // control already clears the flag in the buffer.
    RCF.TEXTBOXHEIGHTLOCKED = 0;
    w.hide(named_.useMaxHeight);
  }

  bool take(shell::UpdateForm& form, int event, int field) {
    ui::Window& w = form.window();
    if (box_.take(w, event, field)) return true;
    // The test for 0 is needed here because number is 0 in a form without the look-up, and an
    // event for no field would match it.
    if (event == ui::Event::AlertKey && field == named_.number && field != 0 && ui::keycode() == ui::Key::F(9)) {
      lookUpField(w);
      return true;
    }
    if (event != ui::Event::Accepted || field == 0) return false;
    if (field == named_.level) {
      applyLevelRule(w);
    } else if (field == named_.multiLine) {
      // The order counts: the rule may clear the height flag, and the refresh comes after that.
      // The level rule follows because it blanks and disables the angle while multi-line is on.
      applyMultiLineRule(w);
      form.refresh();
      showHeightPrompt(w);
      applyLevelRule(w);
    } else if (field == named_.stack) {
      showYPrompt(w);
    } else if (field == named_.fieldType) {
      showNamePrompt(w);
    } else if (field == named_.fontButton) {
      chooseFont(w);
    } else if (field == named_.lineColour) {
      chooseColour(named_.lineDialog, RCF.FONTCOLOR);
    } else if (field == named_.fillColour) {
      chooseColour(named_.fillDialog, RCF.OFFSET);
    } else if (field == named_.lookUp) {
      lookUpField(w);
    } else {
      return false;
    }
    // The multi-line branch has already refreshed in the middle of its own steps.
    if (field != named_.multiLine) form.refresh();
    return true;
  }

  void chooseFont(ui::Window& w) const {
    ui::Font font{RCF.TYPEFACE.str(), RCF.FONTSIZE, RCF.FONTCOLOR, RCF.FONTSTYLE};
    if (ui::fontDialog("Select Font", font)) {
      RCF.TYPEFACE = font.face;
      RCF.FONTSIZE = font.size;
      RCF.FONTCOLOR = font.colour;
      RCF.FONTSTYLE = font.style;
      showFont(w, font.face, font.size, font.colour, font.style);
    } else {
      showFont(w, "Arial", 12, -1, 0);
    }
  }

  // A cancelled dialog keeps the colour.
  static void chooseColour(std::string_view title, rt::Long& field) {
    // The dialog works on a plain int, so the record's field is written just when a colour was
    // chosen.
    int colour = field;
    if (ui::colourDialog(title, colour)) field = colour;
  }

  // The fields of the control's own report's file type; a chosen one gives the control its number,
  // name and picture, and its alignment and offset where the control has none.
  void lookUpField(ui::Window& w) {
    // Read again each time, as the report ID may have been changed in the form. The file type then
    // follows from the control's report to the fields offered.
    readOwnReport();
    RFT.SysID = RDF.RFT_SysID;
    // Cleared first, so the look-up is handed just the file type, number and name, and nothing
    // left from an earlier choice.
    RFL = KErflRecord();
    RFL.RFT_SysID = RDF.RFT_SysID;
    RFL.FieldNumber = RCF.FieldNumber;
    RFL.FieldName = RCF.FieldName.clipped().substr(0, 30);
    // The request and the answer travel through shared globals, so this must be set right before
    // the call and the answer read right after it.
    GlobalRequest = request::SelectRecord;
    runFieldLookUp();
    if (GlobalResponse == request::RequestCompleted) {
      RCF.FieldNumber = RFL.FieldNumber;
      RCF.FieldName = RFL.FieldName;
      RCF.FIELDPICTURE = RFL.FieldPicture;
      // An alignment or offset already set is kept: an offset of 5 stays 5. An offset of 0 counts
      // as not set, even if it was typed.
      if (RCF.ALIGNMENT.clipped().empty()) RCF.ALIGNMENT = RFL.Alignment;
      if (RCF.OFFSET == 0) RCF.OFFSET = RFL.Offset;
    }
    // Reset after a cancelled look-up as well, so that the list's answer is not left behind as
    // this form's.
    GlobalResponse = 0;
    w.display();
    // Focus goes back to the number entry whether the look-up began with F9 or the button, and
    // whether or not a field was chosen.
    w.select(named_.number);
  }

  const ControlFormKind& kind_;
  ReportFormatBox box_;
  Controls named_;
};

}  // namespace

// The temporary form lives until run() returns, which keeps the captured callbacks valid; the kind
// is held by reference and must last as long.
void RunControlForm(const ControlFormKind& kind) { ControlForm(kind).run(); }

}  // namespace designer
