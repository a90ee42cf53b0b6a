/*
 * Describes the forms of the report controls as constant data and gives each a function to run it.
 * A ControlFormKind lists a form's rows in order, with the values and rules that set that kind of
 * control apart; the functions at the end pass one to designer::RunControlForm, which does the
 * work. Both loop forms come from loop(), and the box and the line share their first rows through
 * drawing(). Kinds with no form go to notDefined(), which warns and answers as cancelled.
 */
#include "reports/designer/control_forms.h"

#include <string_view>

#include "reports/designer/control_form.h"
#include "runtime/ui/window.h"
#include "shell/standard_warning.h"
#include "suite/varnix32/shared_globals.h"

namespace {

using designer::ControlFormKind;
using designer::LevelRule;
using designer::Panel;
using designer::Part;
using designer::Row;

constexpr Panel kFont = Panel::Font;
constexpr Panel kPosition = Panel::Position;

// Designated initialisers must keep the order in which ControlFormKind declares its members, and a
// member left out keeps its default. No level, field type or field name is set here, since this
// form serves records of any level.
const ControlFormKind kAllFields{
    .procedure = "UpdateRCF",
    .caption = "Update the KErcf File",
    .rows = {{Part::SysID, Panel::Main, "n-_11"},
             {Part::Sequence, Panel::Main, "n-_11"},
             {Part::Parent, Panel::Main, "n-_11"},
             {Part::ReportFormat},
             {Part::FieldName, Panel::Main, "s30"},
             {Part::FieldNumber, Panel::Main, "n-_11"},
             {Part::FieldPicture, Panel::Main, "s255"},
             {Part::Alignment},
             {Part::Offset, Panel::Main, "n-_11"},
             {Part::MultiLine, Panel::Main, {}, "Multiline text"},
             {Part::UseMaxHeight},
             {Part::FieldTypeOption},
             {Part::Font, kFont},
             {Part::Typeface, kFont, "s20"},
             {Part::FontSize, kFont},
             {Part::FontColour, kFont},
             {Part::FontStyle, kFont},
             {Part::Stack, kPosition},
             {Part::XPos, kPosition, "n_8"},
             {Part::YPos, kPosition, "n_8"},
             {Part::Width, kPosition, "n_8"},
             {Part::Height, kPosition, "n_8"},
             {Part::RequestedHeight, kPosition, "n_8"},
             {Part::RequestedWidth, kPosition, "n_8"},
             {Part::RepeatDirection, kPosition},
             {Part::TextAngle, kPosition},
             {Part::Level},
             {Part::PageType}},
    .reportFont = true,
    .levelRule = LevelRule::Field,
    .namePrompt = true,
};

// The fifth value of a row is a flag, so the empty braces before it hold the places of the picture
// and the prompt. Only this kind sets alwaysOwnParent: OrderControlTree takes an entry whose
// parent Sys ID equals its own as top level, so a body that is its own parent can start a tree.
const ControlFormKind kBody{
    .procedure = "UpdateRCF_Body",
    .caption = "RCF BODY record",
    .rows = {{Part::SysID, Panel::Main, "n-_11", {}, true},
             {Part::Sequence, Panel::Main, "n-_11", {}, true},
             {Part::Parent, Panel::Main, "n-_11", {}, true},
             {Part::ReportFormat},
             {Part::FieldName, Panel::Main, "s30", {}, true},
             {Part::FieldType, Panel::Main, {}, {}, true},
             {Part::Level, Panel::Main, {}, {}, true},
             {Part::Heading, kPosition},
             {Part::XPos, kPosition, "n_8"},
             {Part::YPos, kPosition, "n_8"},
             {Part::Width, kPosition, "n_8"},
             {Part::Height, kPosition, "n_8"}},
    .level = "B",
    .fieldType = "Other",
    .fieldName = "BODY",
    .alwaysOwnParent = true,
};

// A loop: the body's child or a child's child; `parentPrompt` names the page type's prompt.
ControlFormKind loop(std::string_view procedure, std::string_view caption, std::string_view typePrompt,
                     std::string_view positions, std::string_view level, std::string_view name) {
  // The Typeface row is prompted "Loop File:", so in a loop record that part names a file and is
  // no font. The arguments are string views: pass literals, as both callers do, because the result
  // lives as long as the program.
  return {
      .procedure = procedure,
      .caption = caption,
      .rows = {{Part::SysID},
               {Part::Sequence},
               {Part::Parent},
               {Part::ReportFormat},
               {Part::FieldName, Panel::Main, "s30"},
               {Part::FieldType, Panel::Main, {}, {}, true},
               {Part::Level, Panel::Main, {}, {}, true},
               {Part::PageType, Panel::Main, {}, typePrompt},
               {Part::Typeface, Panel::Main, "s255", "Loop File:"},
               {Part::Heading, kPosition},
               {Part::XPos, kPosition, positions},
               {Part::YPos, kPosition, positions},
               {Part::Width, kPosition, positions},
               {Part::RepeatDirection, kPosition, {}, {}, true},
               {Part::TextAngle, kPosition}},
      .level = level,
      .fieldType = "Other",
      .fieldName = name,
      .levelRule = LevelRule::Loop,
  };
}

const ControlFormKind kChild = loop("UpdateRCF_Child", "RCF Child Loop Header", "Body Type:", "n_8", "BC", "CHILD");
// The level "BCG" extends the child's "BC" by one letter, as that extends the body's "B".
// Positions take n-_11 here, n_8 in the child form.
const ControlFormKind kGrandChild =
    loop("UpdateRCF_GrandChild", "RCF GrandChild Loop Header", "Child Type:", "n-_11", "BCG", "GRANDCHILD");

// TextAngle and RepeatDirection stand in the font panel here, while the field and constant forms
// have them among the positions. Only these three kinds set multiLineRule, so a change to that
// rule reaches them all.
const ControlFormKind kGroup{
    .procedure = "UpdateRCF_Group",
    .caption = "RCF Group (concatenation) Header",
    .rows = {{Part::SysID},
             {Part::Sequence},
             {Part::Parent},
             {Part::ReportFormat},
             {Part::FieldName, Panel::Main, "s255"},
             {Part::FieldType, Panel::Main, {}, {}, true},
             {Part::Level, Panel::Main, {}, {}, true},
             {Part::Alignment},
             {Part::Offset},
             {Part::MultiLine, Panel::Main, {}, "Multiline text"},
             {Part::UseMaxHeight},
             {Part::PageType},
             {Part::Font, kFont},
             {Part::TextAngle, kFont},
             {Part::RepeatDirection, kFont},
             {Part::Typeface, kFont, "s20"},
             {Part::FontSize, kFont},
             {Part::FontColour, kFont},
             {Part::FontStyle, kFont},
             {Part::Stack, kPosition},
             {Part::XPos, kPosition},
             {Part::YPos, kPosition},
             {Part::Width, kPosition},
             {Part::Height, kPosition}},
    .level = "G",
    .fieldType = "Group",
    .fieldName = "GROUP:",
    .reportFont = true,
    .levelRule = LevelRule::Field,
    .multiLineRule = true,
};

// In the alignment row the picture's place holds a choice list parted by bars: " |L|C|R|D" gives
// five choices, the first blank. The letters are the codes that alignmentName() in
// field_properties.cpp spells out, so keep the two in step.
const ControlFormKind kField{
    .procedure = "UpdateRCF_Field",
    .caption = "RCF \"Field\"",
    .rows = {{Part::SysID},
             {Part::Sequence},
             {Part::Parent},
             {Part::ReportFormat},
             {Part::FieldName, Panel::Main, "s30"},
             {Part::FieldNumber},
             {Part::FieldPicture},
             {Part::Alignment, Panel::Main, " |L|C|R|D"},
             {Part::Offset},
             {Part::FieldType},
             {Part::MultiLine, Panel::Main, {}, "Multiline Text Field"},
             {Part::UseMaxHeight},
             {Part::Font, kFont},
             {Part::Typeface, kFont, "s20"},
             {Part::FontSize, kFont},
             {Part::FontColour, kFont},
             {Part::FontStyle, kFont},
             {Part::Stack, kPosition},
             {Part::XPos, kPosition},
             {Part::YPos, kPosition},
             {Part::Width, kPosition},
             {Part::Height, kPosition},
             {Part::RequestedHeight, kPosition},
             {Part::RequestedWidth, kPosition},
             {Part::RepeatDirection, kPosition},
             {Part::TextAngle, kPosition},
             {Part::Level},
             {Part::PageType}},
    .level = "F",
    .fieldType = "Variable",
    .reportFont = true,
    .levelRule = LevelRule::Field,
    .multiLineRule = true,
    .maxHeightPrompt = "Max Height",
    .heightPrompt = "Height",
    .reportColumn = "RDF:SysID",
    .fieldList = true,
};

// Shares level "F" with the variable field, so it is the field type, "Constant" against
// "Variable", that tells the two apart; code that tests the level alone meets both.
const ControlFormKind kConst{
    .procedure = "UpdateRCF_Const",
    .caption = "RCF Constant Field",
    .rows = {{Part::SysID},
             {Part::Sequence},
             {Part::Parent},
             {Part::ReportFormat},
             {Part::FieldName, Panel::Main, "s255"},
             {Part::FieldPicture},
             {Part::Alignment},
             {Part::Offset},
             {Part::FieldType},
             {Part::UseMaxHeight},
             {Part::MultiLine, Panel::Main, {}, "Multi-line text field"},
             {Part::Font, kFont},
             {Part::Typeface, kFont, "s20"},
             {Part::FontSize, kFont},
             {Part::FontColour, kFont},
             {Part::FontStyle, kFont},
             {Part::Stack, kPosition},
             {Part::XPos, kPosition, "n_8"},
             {Part::YPos, kPosition, "n_8"},
             {Part::Width, kPosition, "n_8"},
             {Part::Height, kPosition, "n_8"},
             {Part::RepeatDirection, kPosition},
             {Part::TextAngle, kPosition},
             {Part::Level},
             {Part::PageType}},
    .level = "F",
    .fieldType = "Constant",
    .reportFont = true,
    .levelRule = LevelRule::Field,
    .multiLineRule = true,
    .namePrompt = true,
};

// A box or a line: the shared head, the positions under "REPORT" and the outline's width, style
// and colour in the font panel's place.
std::vector<Row> drawing(std::vector<Row> outline) {
  // Eight head rows and five position rows come first, then the caller's own: a box passes four
  // and so ends with seventeen rows.
  std::vector<Row> rows = {{Part::SysID},
                           {Part::Sequence},
                           {Part::Parent},
                           {Part::ReportFormat},
                           {Part::FieldName, Panel::Main, "s30"},
                           {Part::FieldType},
                           {Part::Level},
                           {Part::PageType},
                           {Part::Heading, kPosition},
                           {Part::XPos, kPosition},
                           {Part::YPos, kPosition},
                           {Part::Width, kPosition},
                           {Part::Height, kPosition}};
  rows.insert(rows.end(), outline.begin(), outline.end());
  return rows;
}

// The FontSize and FontStyle parts hold the outline's width and style here, under prompts of their
// own. Code that reads them from a record must know its level: "X" is a box.
const ControlFormKind kBox{
    .procedure = "UpdateRCF_Box",
    .caption = "RCF draw BOX",
    .rows = drawing({{Part::FontSize, kFont, {}, "Outline Width:"},
                     {Part::FontStyle, kFont, {}, "Outline Style:"},
                     {Part::LineColour, kFont, {}, "Outline Color:", false, "Select Outline Color"},
                     {Part::FillColour, kFont, {}, "Fill Color:", false, "Select Fill Color"}}),
    .level = "X",
    .fieldType = "Other",
    .fieldName = "Box",
};

// Reuses the font size and style as the box does, but has no fill colour, adds a Notes row and
// puts the colour before the style.
const ControlFormKind kLine{
    .procedure = "UpdateRCF_Line",
    .caption = "RCF draw LINE",
    .rows = drawing({{Part::FontSize, kFont, {}, "Line Width:"},
                     {Part::LineColour, kFont, {}, "Line Color:", false, "Select Line Color"},
                     {Part::FontStyle, kFont, {}, "Line Style:"},
                     {Part::Notes, kFont}}),
    .level = "L",
    .fieldType = "Other",
    .fieldName = "LINE",
};

// A kind of control that has no form yet.
void notDefined(std::string_view procedure) {
  // A non-zero result of the warning clears the key code, so no key from the message is left for
  // the caller to read.
  if (shell::ShowWarningWithName(6, procedure) != 0) rt::ui::setKeycode(0);
  GlobalResponse = request::RequestCancelled;
}

}  // namespace

// The kinds above are built while the program starts, so do not call these functions from another
// file's static initialiser: the order of building between files is not fixed.
void UpdateRCF() { designer::RunControlForm(kAllFields); }
void UpdateRCF_Body() { designer::RunControlForm(kBody); }
void UpdateRCF_Child() { designer::RunControlForm(kChild); }
void UpdateRCF_GrandChild() { designer::RunControlForm(kGrandChild); }
void UpdateRCF_Group() { designer::RunControlForm(kGroup); }
void UpdateRCF_Field() { designer::RunControlForm(kField); }
void UpdateRCF_Const() { designer::RunControlForm(kConst); }
void UpdateRCF_Box() { designer::RunControlForm(kBox); }
void UpdateRCF_Line() { designer::RunControlForm(kLine); }
// The warning shows the name passed here, so keep it equal to the function's own.
void UpdateRCF_Cond() { notDefined("UpdateRCF_Cond"); }
void UpdateRCF_Object() { notDefined("UpdateRCF_Object"); }
void UpdateRCF_Image() { notDefined("UpdateRCF_Image"); }
