// The control form: the one form every windowed kind of report control is edited in (the
// all-fields form, the body, loops and group, the variable and constant field, the box and the
// line), run by the update form template on the thread's KErcf buffer (shell/templates/
// update_form.h: numbering and the placeholder of an insert, change detection, delete, warnings).
// A kind gives its window as rows of the shared controls and what it does beyond the template:
//
// - insert: the values a new control takes after numbering (level, field type, name), the font
//   of its report format (KErdf by RCF:RDF_SysID; none, or a blank typeface: "Arial" 10, 400; a
//   size or style of 0: 10 or 400; a typeface the caller primed keeps its font), and its parent:
//   itself when the caller left 0 (a body: always);
// - "Sys ID:" never takes typing: a control keeps the number its children name;
// - the "RDF ID:" box of report formats (report_format_box.h);
// - the level rule: by the first letter of RCF:Level, the option "Repeat Direction" with its
//   radios (B), or titled "Text Angle" with the angle entry in place of the radios (F, and G but
//   in the loops: blank and disabled while the control is multi-line), or neither; applied at
//   open and when the level or the multi-line box is accepted;
// - the prompts that follow the record: "Gap Above Field:"/"Vertical Start:" by the stack box,
//   the height prompt by the multi-line box, "Constant Text:"/"Field Display Name:" by the field
//   type; the multi-line rule: "Use Max Height" shown only while multi-line, else cleared;
// - the font sample and the "Select Font" dialog (cancelled: the record keeps its font, the
//   sample shows "Arial" 12); the colour buttons of boxes and lines (cancelled: the colour stays);
// - the field look-up (button or F9 in the number entry): the fields of the control's own
//   report's file type; a chosen field gives number, name and picture, and alignment and offset
//   where the control has none. The form's answer stays its own: only OK completes it.
#pragma once

#include <string_view>
#include <vector>

namespace designer {

// The controls a kind's window may hold, each with its use name, field, prompt and tip.
enum class Part {
  SysID,
  Sequence,
  Parent,
  ReportFormat,
  FieldName,
  FieldNumber,  // with the look-up button
  FieldPicture,
  Alignment,
  Offset,
  FillColour,  // RCF:OFFSET as a box's fill colour, with its colour button
  FieldType,
  FieldTypeOption,
  MultiLine,
  UseMaxHeight,
  Font,  // "Select Font" and the sample text
  Typeface,
  FontSize,
  FontColour,
  LineColour,  // RCF:FONTCOLOR with its colour button
  FontStyle,
  Stack,
  XPos,
  YPos,
  Width,
  Height,
  RequestedHeight,
  RequestedWidth,
  RepeatDirection,
  TextAngle,
  Level,
  PageType,
  Heading,  // "REPORT" over the positions
  Notes,    // a line's notes
};

enum class Panel { Main, Font, Position };

// One row of a kind's window, in window (and tab) order; empty texts take the part's own.
struct Row {
  Part part;
  Panel panel = Panel::Main;
  std::string_view picture = {};  // an entry's picture; the alignment list's items
  std::string_view prompt = {};   // a check box's text
  bool disabled = false;
  std::string_view dialog = {};  // a colour button's dialog title
};

enum class LevelRule { None, Loop, Field };

struct ControlFormKind {
  std::string_view procedure;
  std::string_view caption;
  std::vector<Row> rows;
  // Insert: the values set after numbering; empty ones are left as the caller primed them.
  std::string_view level = {}, fieldType = {}, fieldName = {};
  bool alwaysOwnParent = false;
  bool reportFont = false;
  LevelRule levelRule = LevelRule::None;
  bool multiLineRule = false;
  bool namePrompt = false;  // at open
  std::string_view maxHeightPrompt = "Max Height:", heightPrompt = "Height:";
  std::string_view reportColumn = "Sys ID";  // the RDF ID box's first heading; "RDF:SysID" right-aligned
  bool fieldList = false;                    // the form reads KErfl (the look-up)
};

void RunControlForm(const ControlFormKind& kind);

}  // namespace designer
