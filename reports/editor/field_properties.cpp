// The dialogs of a data field and of a constant, on the page and inside a group.
#include "reports/editor/field_properties.h"

#include <string>

#include "reports/editor/property_dialog.h"
#include "reports/editor/select_picture.h"
#include "runtime/base/fixed_string.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"

namespace editor {
namespace {

namespace ui = rt::ui;

// Selects what the shared dialogs offer: a constant's text can be edited, while a data field has a
// picture in its place or, on the page, a read-only field number.
enum class Text { Variable, Constant };

// The controls the field dialogs work with.
struct FieldControls {
  // Filled in through references held by the window description, so the object must live as long
  // as the window. The dialogs compare these numbers with the field of an event.
  int text = 0, selectPicture = 0, multiLine = 0, heightLocked = 0, xpos = 0, ypos = 0;
  int typeface = 0, fontSize = 0, fontColour = 0, font = 0, fontStyle = 0, save = 0, cancel = 0;
};

// The option of the five alignments.
ui::ControlDesc alignment(rt::String<1>& code, ui::Rect at) {
  // The buttons are placed relative to `at`: for {6, 62, 200, 22} the last starts at x 166 and
  // ends at 200, inside the option's right edge at 206. What is stored is the one-letter value,
  // not the label.
  return ui::option("?RQ:ALIGNMENT", "Alignment:", at,
                    {ui::radio("?RQ:ALIGNMENT:Radio1", "Left", {at.x + 4, at.y + 10, 34, 10}).value("L"),
                     ui::radio("?RQ:ALIGNMENT:Radio2", "Center", {at.x + 40, at.y + 10, 38, 10}).value("C"),
                     ui::radio("?RQ:ALIGNMENT:Radio3", "Right", {at.x + 80, at.y + 10, 34, 10}).value("R"),
                     ui::radio("?RQ:ALIGNMENT:Radio4", "Decimal", {at.x + 116, at.y + 10, 42, 10}).value("D"),
                     ui::radio("?RQ:ALIGNMENT:Radio5", "None", {at.x + 160, at.y + 10, 34, 10}).value("N")})
      .use(code);
}

// The controls are bound to the record, the two locals and `c` by reference, so the caller must
// keep all of them alive until the dialog is over. Passing a copy of the record is what makes
// Cancel possible.
ui::WindowDesc fieldWindow(Text kind, KErcfRecord& r, rt::String<50>& xpicture, std::int32_t& fieldNumber,
                           FieldControls& c) {
  bool constant = kind == Text::Constant;
  ui::ControlDesc selectButton =
      ui::button("?SelectPicture", "Select Picture:", {6, 34, 60, 12}).numbered(c.selectPicture);
  ui::ControlDesc xpictureEntry = ui::entry("?XPICTURE", "@s50", {70, 35, 120, 10}).use(xpicture);
  ui::ControlDesc picturePrompt = ui::prompt("?RQ:FIELDPICTURE:Prompt", "Picture:", {6, 50, 60, 10});
  ui::ControlDesc pictureEntry = ui::entry("?RQ:FIELDPICTURE", "@s255", {70, 50, 220, 10}).use(r.FIELDPICTURE);
  ui::ControlDesc textEntry = ui::entry("?RQ:FIELDNAME", "@s255", {70, 20, 220, 10}).use(r.FieldName).numbered(c.text);
  std::vector<ui::ControlDesc> top = {ui::prompt("?RQ:SEQUENCE:Prompt", "Sequence:", {6, 6, 60, 10}),
                                      ui::entry("?RQ:SEQUENCE", "@n_6", {70, 6, 40, 10}).use(r.Sequence)};
  // Both kinds use the same coordinates, so for a data field the row at height 20, where a
  // constant has its text, stays empty. Only the choice of controls and their order in the list
  // differ.
  if (constant) {
    top.insert(top.end(), {ui::prompt("?RQ:FIELDNAME:Prompt", "Text:", {6, 20, 60, 10}), textEntry, selectButton,
                           xpictureEntry, picturePrompt, pictureEntry});
  } else {
    top.insert(top.end(), {selectButton, picturePrompt, pictureEntry, xpictureEntry});
  }
  std::vector<ui::ControlDesc> rest = {
      alignment(r.ALIGNMENT, {6, 62, 200, 22}),
      ui::prompt("?RQ:OFFSET:Prompt", "Indent:", {6, 88, 60, 10}),
      ui::spin("?RQ:OFFSET", "@n3", {70, 88, 40, 10}, 0, 999).use(r.OFFSET),
  };
  if (!constant) {
    rest.push_back(ui::prompt("?FieldNumber:Prompt", "Field Number:", {130, 88, 56, 10}));
    rest.push_back(ui::entry("?FieldNumber", "@n_10", {190, 88, 50, 10}).use(fieldNumber).readOnly());
  }
  // The entry labelled "Angle:" edits REPEATDIRECTION, in tenths of a degree, so 900 is a quarter
  // turn. Positions and sizes are in thousandths of an inch: a width of 1500 is an inch and a
  // half.
  rest.insert(rest.end(),
              {ui::check("?RQ:MULTILINEFIELD", "Multi-line Field:", {6, 102, 100, 10})
                   .use(r.MULTILINEFIELD)
                   .numbered(c.multiLine),
               ui::check("?RQ:TEXTBOXHEIGHTLOCKED", " Make height the maximum", {120, 102, 120, 10})
                   .use(r.TEXTBOXHEIGHTLOCKED)
                   .numbered(c.heightLocked),
               ui::prompt("?RQ:PAGETYPE:Prompt", "Page Type:", {6, 116, 60, 10}),
               ui::entry("?RQ:PAGETYPE", "@s10", {70, 116, 50, 10}).use(r.PAGETYPE),
               ui::prompt("?RQ:XPOS:Prompt", "Horizontal Start:", {6, 130, 60, 10}),
               ui::entry("?RQ:XPOS", "@n_6", {70, 130, 40, 10}).use(r.XPOS).numbered(c.xpos),
               ui::prompt("?RQ:YPOS:Prompt", "Vertical Start:", {6, 144, 60, 10}),
               ui::entry("?RQ:YPOS", "@n_6", {70, 144, 40, 10}).use(r.YPOS).numbered(c.ypos),
               ui::string("?Measurements", "All mesurements are in one-thousandths of an inch.", {120, 130, 176, 10}),
               ui::prompt("?RQ:WIDTH:Prompt", "Width:", {6, 158, 60, 10}),
               ui::entry("?RQ:WIDTH", "@n_6", {70, 158, 40, 10}).use(r.WIDTH),
               ui::prompt("?RQ:HEIGHT:Prompt", "Height:", {130, 158, 40, 10}),
               ui::entry("?RQ:HEIGHT", "@n_6", {174, 158, 40, 10}).use(r.HEIGHT),
               ui::prompt("?RQ:REPEATDIRECTION:Prompt", "Angle:", {6, 172, 60, 10}),
               ui::entry("?RQ:REPEATDIRECTION", "@n-_6.1", {70, 172, 40, 10}).use(r.REPEATDIRECTION),
               ui::string("?AngleUnit", "Tenth of a degree", {114, 172, 80, 10}),
               ui::panel("?FontPanel", {4, 186, 292, 48}),
               ui::prompt("?RQ:TYPEFACE:Prompt", "Type Face:", {10, 190, 56, 10}),
               ui::entry("?RQ:TYPEFACE", "@s255", {70, 190, 150, 10}).use(r.TYPEFACE).numbered(c.typeface),
               ui::prompt("?RQ:FONTSIZE:Prompt", "Font Size:", {10, 204, 56, 10}),
               ui::entry("?RQ:FONTSIZE", "@n_4", {70, 204, 30, 10}).use(r.FONTSIZE).numbered(c.fontSize),
               ui::prompt("?RQ:FONTCOLOR:Prompt", "Font Color:", {110, 204, 44, 10}),
               ui::entry("?RQ:FONTCOLOR", "@n_9", {156, 204, 50, 10}).use(r.FONTCOLOR).numbered(c.fontColour),
               ui::button("?Font", "Font", {230, 190, 56, 14}).font("", 0, -1, 700).numbered(c.font),
               ui::prompt("?RQ:FONTSTYLE:Prompt", "Font Style", {10, 218, 56, 10}),
               ui::entry("?RQ:FONTSTYLE", "@n_9", {70, 218, 50, 10}).use(r.FONTSTYLE).numbered(c.fontStyle),
               ui::button("?Save", "Save", {184, 240, 54, 14}).defaultButton().numbered(c.save),
               ui::button("?Cancel", "Cancel", {242, 240, 54, 14}).numbered(c.cancel)});
  ui::WindowDesc desc = ui::window("Field's Properties", {0, 0, 300, 260}).font("MS Sans Serif", 8).centred();
  // The controls are moved, not copied, so both vectors are spent afterwards. Those of `top` go in
  // first, which keeps the controls in the order they were listed.
  for (ui::ControlDesc& control : top) desc.control_descs.push_back(std::move(control));
  for (ui::ControlDesc& control : rest) desc.control_descs.push_back(std::move(control));
  return desc;
}

// " Make height the maximum" is offered only for a multi-line field; its value stays either way.
void showHeightLocked(ui::Window& w, const FieldControls& c, const KErcfRecord& r) {
  // Runs when the dialog opens and again after each change of the tick, so the option follows the
  // value in the record copy.
  if (r.MULTILINEFIELD == 1) {
    w.unhide(c.heightLocked);
  } else {
    w.hide(c.heightLocked);
  }
}

void chooseFont(KErcfRecord& r) {
  // Edits a separate font value, so a cancelled font dialog returns before anything in the record
  // changes; otherwise all four attributes are replaced together.
  ui::Font font{std::string(r.TYPEFACE.clipped()), r.FONTSIZE, r.FONTCOLOR, r.FONTSTYLE};
  if (!ui::fontDialog("Choose Display Font", font)) return;
  r.TYPEFACE = font.face;
  r.FONTSIZE = font.size;
  r.FONTCOLOR = font.colour;
  r.FONTSTYLE = font.style;
}

// Finds the drawn entry by its control number and, through its CHILDID, the entry with the record.
// If either is absent there is nothing to edit and no window opens.
void pageFieldDialog(Text kind, PageModel& model, int control) {
  FqEntry* entry = drawnEntryOf(model, control);
  RqEntry* rqEntry = entry == nullptr ? nullptr : entryOf(model, entry->CHILDID);
  if (rqEntry == nullptr) return;
  // Both entries are copied and the dialog changes only the copies, so cancelling needs no
  // undoing. The copies are written back together at the end.
  FqEntry fq = *entry;
  RqEntry rq = *rqEntry;
  rt::String<50> xpicture;
  // A local copy for display only; it is never written back to the record.
  std::int32_t fieldNumber = rq.RECORD.FieldNumber;
  FieldControls c;
  // Save and Cancel are passed as addresses because their numbers are filled in through the window
  // description, not known when this is written.
  PropertyDialogDesc desc{
      .procedure = kind == Text::Constant ? "FieldProperties_F_Constant" : "FieldProperties_F_Variable",
      .window = fieldWindow(kind, rq.RECORD, xpicture, fieldNumber, c),
      .save = &c.save,
      .cancel = &c.cancel,
      .name = fq.NAME.str(),
  };
  desc.onOpen = [&](ui::Window& w) { showHeightLocked(w, c, rq.RECORD); };
  desc.onEvent = [&](ui::Window& w, int event, int field) {
    if (event == ui::Event::Selected &&
        (field == c.typeface || field == c.fontSize || field == c.fontColour || field == c.fontStyle)) {
      // The four font entries hand the focus to the Font button, so the font is changed through
      // its dialog and not by typing. In `CreateReport` the dialog opens at once instead.
      w.select(c.font);
      return;
    }
    if (event != ui::Event::Accepted) return;
    if (field == c.multiLine) {
      showHeightLocked(w, c, rq.RECORD);
      w.display();
    } else if (field == c.text) {
      // The drawn name keeps at most the first 30 characters of the text: a text of 45 loses its
      // last 15 here, while the record keeps them all. The title follows the shortened name.
      fq.NAME = rq.RECORD.FieldName.view().substr(0, 30);
      w.setTitle(propertiesTitle(fq.NAME.view()));
    } else if (field == c.selectPicture) {
      xpicture = SelectPicture(rq.RECORD.FIELDPICTURE.view());
    } else if (field == c.xpos) {
      // A typed horizontal start clears the moved coordinate of that axis in the copy; the
      // vertical one is left alone until its own entry is accepted.
      fq.MOVEDXPOS = 0;
    } else if (field == c.ypos) {
      fq.MOVEDYPOS = 0;
    } else if (field == c.font) {
      chooseFont(rq.RECORD);
      // The font values were changed by code, so the window is redrawn to show them.
      w.display();
    }
  };
  // Without Save both copies are dropped. After it the entries are looked up again rather than
  // through the earlier pointers, which relies on the dialog leaving both entries in the model.
  if (!runPropertyDialog(desc)) return;
  *drawnEntryOf(model, control) = fq;
  *entryOf(model, rq.CHILDID) = rq;
}

// The short version for a member of a group: sequence, text or picture, and indent. It works from
// the CHILDID alone and touches no drawn entry, so position, size and font are not offered here.
void memberDialog(Text kind, PageModel& working, std::int32_t childId) {
  RqEntry* entry = entryOf(working, childId);
  if (entry == nullptr) return;
  RqEntry rq = *entry;
  // Refers to the local copy, so the controls bound to it below leave the working model untouched
  // until Save.
  KErcfRecord& r = rq.RECORD;
  int text = 0, save = 0, cancel = 0;
  bool constant = kind == Text::Constant;
  ui::WindowDesc window = ui::window("Field's Properties", {0, 0, 240, 70}).font("MS Sans Serif", 8).centred();
  window.control_descs.push_back(ui::prompt("?RQ:SEQUENCE:Prompt", "Sequence:", {6, 6, 40, 10}));
  window.control_descs.push_back(ui::entry("?RQ:SEQUENCE", "@n_6", {50, 6, 40, 10}).use(r.Sequence));
  // `text` gets a number only in the constant's branch; for a data field it stays 0, as that
  // window has no text entry.
  if (constant) {
    window.control_descs.push_back(ui::prompt("?RQ:FIELDNAME:Prompt", "Text:", {6, 20, 40, 10}));
    window.control_descs.push_back(
        ui::entry("?RQ:FIELDNAME", "@s255", {50, 20, 184, 10}).use(r.FieldName).numbered(text));
  } else {
    window.control_descs.push_back(ui::prompt("?RQ:FIELDPICTURE:Prompt", "Picture:", {6, 20, 40, 10}));
    window.control_descs.push_back(ui::entry("?RQ:FIELDPICTURE", "@s255", {50, 20, 184, 10}).use(r.FIELDPICTURE));
  }
  window.control_descs.push_back(ui::prompt("?RQ:OFFSET:Prompt", "Indent:", {6, 34, 40, 10}));
  window.control_descs.push_back(ui::spin("?RQ:OFFSET", "@n3", {50, 34, 40, 10}, 0, 999).use(r.OFFSET));
  window.control_descs.push_back(ui::button("?Save", "Save", {124, 50, 54, 14}).defaultButton().numbered(save));
  window.control_descs.push_back(ui::button("?Cancel", "Cancel", {180, 50, 54, 14}).numbered(cancel));
  PropertyDialogDesc desc{
      .procedure = constant ? "GroupFieldProperties_F_Constant" : "GroupFieldProperties_F_Variable",
      .window = std::move(window),
      .save = &save,
      .cancel = &cancel,
      .name = r.FieldName.str(),
  };
  desc.onEvent = [&](ui::Window& w, int event, int field) {
    // Keeps the title in step with the constant's text, here at full length and not cut to 30
    // characters as on the page.
    if (event == ui::Event::Accepted && field == text) w.setTitle(propertiesTitle(r.FieldName.view()));
  };
  // Only Save reaches the model, and the whole entry is replaced; the entry must still be there
  // under the same CHILDID.
  if (runPropertyDialog(desc)) *entryOf(working, childId) = rq;
}

}  // namespace

// The unnamed first argument is not used. `control` is the number of the drawn control on the
// page, whereas the group versions below take a CHILDID.
void FieldProperties_F_Variable(std::int32_t&, PageModel& model, int control) {
  pageFieldDialog(Text::Variable, model, control);
}

void FieldProperties_F_Constant(std::int32_t&, PageModel& model, int control) {
  pageFieldDialog(Text::Constant, model, control);
}

// `working` is the model that receives the saved member; changes go no further than that from
// here.
void GroupFieldProperties_F_Variable(std::int32_t&, PageModel& working, std::int32_t childId) {
  memberDialog(Text::Variable, working, childId);
}

void GroupFieldProperties_F_Constant(std::int32_t&, PageModel& working, std::int32_t childId) {
  memberDialog(Text::Constant, working, childId);
}

}  // namespace editor
