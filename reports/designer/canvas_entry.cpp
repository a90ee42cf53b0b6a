/*
 * Creates the designer's queues with named fields and the list format that displays a canvas
 * queue. The same entry type serves several queues, told apart only by the prefix put before each
 * field name. A list's columns take the queue's fields by position, so the column table and the
 * queue's field list have to run in the same order.
 */
#include "reports/designer/canvas_entry.h"

#include <vector>

namespace designer {
namespace {

// One column of a diagnostic list, with the heading and picture that go into its format text.
struct Shown {
  const char* name;
  const char* title;
  const char* picture;
};

// The fields a diagnostic list shows, SYSID to OFFSET, with their column titles and pictures.
const std::vector<Shown>& shownFields() {
  // The 25 rows follow the field list in canvasQueue one for one. A field inserted in one place
  // only would put each later value under the wrong heading and picture.
  static const std::vector<Shown> fields = {
      {"SYSID", "Sys ID", "@n-13"},
      {"PARENTSYSID", "Parent Sys ID", "@n-13"},
      {"FIELDNAME", "Field Name", "@s30"},
      {"XPOS", "XP os", "@n-13"},
      {"YPOS", "YP os", "@n-13"},
      {"HEIGHT", "Height", "@n-13"},
      {"WIDTH", "Width", "@n-13"},
      {"SEQUENCE", "Sequence", "@n-13"},
      {"PAGETYPE", "Page Type", "@s10"},
      {"FIELDNUMBER", "Field Number", "@n-13"},
      {"FIELDPICTURE", "Field Picture", "@s20"},
      {"TYPEFACE", "Type Face", "@s20"},
      {"FONTSIZE", "Font Size", "@n-13"},
      {"FONTCOLOR", "Font Color", "@n-13"},
      {"FONTSTYLE", "Font Style", "@n-13"},
      {"REPORTXPOS", "Report XP os", "@n-13"},
      {"REPORTYPOS", "Report YP os", "@n-13"},
      {"REPORTWIDTH", "Report Width", "@n-13"},
      {"REPORTHEIGHT", "Report Height", "@n-13"},
      {"FIELDTYPE", "Field Type", "@s8"},
      {"REQUESTEDHEIGHT", "Requested Height", "@n-13"},
      {"REQUESTEDWIDTH", "Requested Width", "@n-13"},
      {"REPEATDIRECTION", "Repeat Direction", "@s10"},
      {"ALIGNMENT", "Alignment", "@s1"},
      {"OFFSET", "Offset", "@n-13"},
  };
  return fields;
}

}  // namespace

// Builds the names from the prefix: "PF" gives "PF:SYSID", "PFT" gives "PFT:SYSID". LEVEL and TEMP
// of the entry get no name here and are reached only as members; as they are not among the named
// fields, the diagnostic columns end at OFFSET.
CanvasQueue canvasQueue(const std::string& prefix) {
  auto f = [&prefix](const char* name, auto member) { return rt::queueField(prefix + ":" + name, member); };
  using E = CanvasEntry;
  return CanvasQueue({f("SYSID", &E::SYSID),
                      f("PARENTSYSID", &E::PARENTSYSID),
                      f("FIELDNAME", &E::FIELDNAME),
                      f("XPOS", &E::XPOS),
                      f("YPOS", &E::YPOS),
                      f("HEIGHT", &E::HEIGHT),
                      f("WIDTH", &E::WIDTH),
                      f("SEQUENCE", &E::SEQUENCE),
                      f("PAGETYPE", &E::PAGETYPE),
                      f("FIELDNUMBER", &E::FIELDNUMBER),
                      f("FIELDPICTURE", &E::FIELDPICTURE),
                      f("TYPEFACE", &E::TYPEFACE),
                      f("FONTSIZE", &E::FONTSIZE),
                      f("FONTCOLOR", &E::FONTCOLOR),
                      f("FONTSTYLE", &E::FONTSTYLE),
                      f("REPORTXPOS", &E::REPORTXPOS),
                      f("REPORTYPOS", &E::REPORTYPOS),
                      f("REPORTWIDTH", &E::REPORTWIDTH),
                      f("REPORTHEIGHT", &E::REPORTHEIGHT),
                      f("FIELDTYPE", &E::FIELDTYPE),
                      f("REQUESTEDHEIGHT", &E::REQUESTEDHEIGHT),
                      f("REQUESTEDWIDTH", &E::REQUESTEDWIDTH),
                      f("REPEATDIRECTION", &E::REPEATDIRECTION),
                      f("ALIGNMENT", &E::ALIGNMENT),
                      f("OFFSET", &E::OFFSET)});
}

// Joins one piece for each field, without separators, since every piece ends with the @ that
// closes its picture. For "PF" the text starts 40L(2)|M~PF : Sys ID~@n-13@40L(2)|M~Parent Sys
// ID~@n-13@ and goes on in the same way.
std::string canvasListFormat(const std::string& prefix) {
  std::string format;
  bool first = true;
  for (const Shown& field : shownFields()) {
    // Only the first heading carries the prefix, which is enough to tell which queue a list shows.
    std::string title = first ? prefix + " : " + field.title : std::string(field.title);
    format += "40L(2)|M~" + title + "~" + field.picture + "@";
    first = false;
  }
  return format;
}

// The prefix is fixed here, unlike in canvasQueue. LEVEL is named directly after FIELDNAME, the
// place where a tree column over this queue looks for the level of its text, so the two have to
// stay together.
FieldQueue fieldQueue() {
  using R = FieldRow;
  return FieldQueue({rt::queueField("FL:FIELDNAME", &R::FIELDNAME), rt::queueField("FL:LEVEL", &R::LEVEL),
                     rt::queueField("FL:FIELDNUMBER", &R::FIELDNUMBER), rt::queueField("FL:ALLOWEDUSE", &R::ALLOWEDUSE),
                     rt::queueField("FL:FIELDPICTURE", &R::FIELDPICTURE), rt::queueField("FL:OFFSET", &R::OFFSET),
                     rt::queueField("FL:ALIGNMENT", &R::ALIGNMENT)});
}

}  // namespace designer
