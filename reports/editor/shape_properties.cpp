// The dialogs of the report body, a box and a line: geometry, and for boxes and lines the line
// width, colours and style kept in the record's font fields (a box's fill in OFFSET).
#include <string>
#include <vector>

#include "reports/editor/field_properties.h"
#include "reports/editor/property_dialog.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"

namespace editor {
namespace {

namespace ui = rt::ui;

// Decides which rows the window gets and which procedure name the dialog runs under.
enum class Shape { Body, Box, Line };

// A number stays 0 when the shape's window has no such control: lineColour for a body, fill for a
// body or a line.
struct ShapeControls {
  int xpos = 0, ypos = 0, lineColour = 0, fill = 0, save = 0, cancel = 0;
};

// Binds the entries to the fields of `r` and the control numbers to `c`, so both must outlive the
// window made from the description.
ui::WindowDesc shapeWindow(Shape shape, KErcfRecord& r, ShapeControls& c) {
  bool lines = shape != Shape::Body;
  bool line = shape == Shape::Line;
  ui::WindowDesc desc = ui::window("Field's Properties", {0, 0, 220, 180}).font("MS Sans Serif", 8).centred();
  std::vector<ui::ControlDesc>& controls = desc.control_descs;
  int y = 6;
  // Adds a prompt and its entry, then moves `y` down 14. The returned reference points into the
  // vector and the next push_back can invalidate it, so numbered() has to be chained at once.
  auto row = [&](std::string use, std::string prompt, std::string picture, auto& field) -> ui::ControlDesc& {
    controls.push_back(ui::prompt(use + ":Prompt", std::move(prompt), {6, y, 64, 10}));
    controls.push_back(ui::entry(std::move(use), std::move(picture), {74, y, 50, 10}).use(field));
    y += 14;
    return controls.back();
  };
  if (lines) row("?RQ:SEQUENCE", "Sequence:", "@n_6", r.Sequence);
  row("?RQ:PAGETYPE", "Page Type:", "@s10", r.PAGETYPE);
  row("?RQ:XPOS", "Horizontal Start:", "@n_6", r.XPOS).numbered(c.xpos);
  row("?RQ:YPOS", "Vertical Start:", "@n_6", r.YPOS).numbered(c.ypos);
  controls.push_back(
      ui::string("?Measurements", "All mesurements are in one-thousandths of an inch.", {6, y, 208, 10}));
  y += 14;
  row("?RQ:WIDTH", "Width:", "@n_6", r.WIDTH);
  row("?RQ:HEIGHT", line ? "Heigth:" : "Height:", "@n_6", r.HEIGHT);
  if (lines) {
    row("?RQ:FONTSIZE", line ? "Line Thickness:" : "Line Width:", "@n_4", r.FONTSIZE);
    row("?RQ:FONTCOLOR", "Line Color:", "@n-_10", r.FONTCOLOR).numbered(c.lineColour);
    row("?RQ:FONTSTYLE", "Line Style:", "@n-_10", r.FONTSTYLE);
  }
  if (shape == Shape::Box) row("?RQ:OFFSET", "Fill Color:", "@n-_10", r.OFFSET).numbered(c.fill);
  controls.push_back(ui::button("?Save", "Save", {104, y + 4, 54, 14}).defaultButton().numbered(c.save));
  controls.push_back(ui::button("?Cancel", "Cancel", {160, y + 4, 54, 14}).numbered(c.cancel));
  desc.props.at.height = y + 24;
  return desc;
}

void shapeDialog(Shape shape, PageModel& model, int control) {
  FqEntry* entry = drawnEntryOf(model, control);
  RqEntry* rqEntry = entry == nullptr ? nullptr : entryOf(model, entry->CHILDID);
  if (rqEntry == nullptr) return;
  // The dialog edits these copies, so cancelling leaves the model as it was.
  FqEntry fq = *entry;
  RqEntry rq = *rqEntry;
  ShapeControls c;
  const char* procedure = shape == Shape::Body  ? "FieldProperties_B_Other"
                          : shape == Shape::Box ? "FieldProperties_X_Other"
                                                : "FieldProperties_L_Other";
  PropertyDialogDesc desc{
      .procedure = procedure,
      .window = shapeWindow(shape, rq.RECORD, c),
      .save = &c.save,
      .cancel = &c.cancel,
      .name = fq.NAME.str(),
  };
  desc.onEvent = [&](ui::Window&, int event, int field) {
    // The colour dialogs open as the focus enters their entries; the number can still be typed.
    if (event == ui::Event::Selected && field != 0 && field == c.lineColour) {
      // The colour dialog works on a local, so the record keeps its colour when none is chosen.
      int colour = rq.RECORD.FONTCOLOR;
      if (ui::colourDialog("Select Line Color", colour)) rq.RECORD.FONTCOLOR = colour;
    }
    // c.fill is 0 for a body or a line, and the test for 0 keeps an event with field 0 from
    // matching it.
    if (event == ui::Event::Selected && field != 0 && field == c.fill) {
      int colour = rq.RECORD.OFFSET;
      if (ui::colourDialog("Select Fill Color", colour)) rq.RECORD.OFFSET = colour;
    }
    // Reset in the copy only, so the change reaches the model with Save alone.
    if (event == ui::Event::Accepted && field == c.xpos) fq.MOVEDXPOS = 0;
    if (event == ui::Event::Accepted && field == c.ypos) fq.MOVEDYPOS = 0;
  };
  // After Save both entries are looked up again instead of reached through the earlier pointers,
  // so the write does not depend on those still being valid once the dialog has run.
  if (!runPropertyDialog(desc)) return;
  *drawnEntryOf(model, control) = fq;
  *entryOf(model, rq.CHILDID) = rq;
}

}  // namespace

void FieldProperties_B_Other(std::int32_t&, PageModel& model, int control) { shapeDialog(Shape::Body, model, control); }

void FieldProperties_X_Other(std::int32_t&, PageModel& model, int control) { shapeDialog(Shape::Box, model, control); }

void FieldProperties_L_Other(std::int32_t&, PageModel& model, int control) { shapeDialog(Shape::Line, model, control); }

}  // namespace editor
