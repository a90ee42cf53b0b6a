// The designer canvas's queues: PF (a control shown on the page), PFT (the staging between the
// control table and PF, same entry), FL (the fields of the report's source type, the rows of the
// field list) and XR (a copied control's old and new Sys ID).
//
// In PF an entry's XPOS, YPOS are absolute on the page, in PFT relative to its parent; both in
// region units. REPORTXPOS .. REPORTHEIGHT hold the stored geometry (thousandths of an inch,
// relative to the parent), which is what a save writes.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"

namespace designer {

struct CanvasEntry {
  std::int32_t SYSID = 0;
  std::int32_t PARENTSYSID = 0;
  rt::String<255> FIELDNAME;
  std::int32_t XPOS = 0, YPOS = 0, HEIGHT = 0, WIDTH = 0;
  std::int32_t SEQUENCE = 0;
  rt::String<10> PAGETYPE;
  std::int32_t FIELDNUMBER = 0;
  rt::String<259> FIELDPICTURE;
  rt::String<255> TYPEFACE;
  std::int32_t FONTSIZE = 0, FONTCOLOR = 0, FONTSTYLE = 0;
  std::int32_t REPORTXPOS = 0, REPORTYPOS = 0, REPORTWIDTH = 0, REPORTHEIGHT = 0;
  rt::String<8> FIELDTYPE;
  std::int32_t REQUESTEDHEIGHT = 0, REQUESTEDWIDTH = 0;
  rt::String<10> REPEATDIRECTION;
  rt::String<1> ALIGNMENT;
  std::int32_t OFFSET = 0;
  rt::String<5> LEVEL;
  std::uint8_t TEMP = 0;  // 1 while a drop added it and no save has made it permanent
};
using CanvasQueue = rt::Queue<CanvasEntry>;
// A canvas queue whose fields (SYSID to OFFSET) are named after `prefix` ("PF", "PFT").
CanvasQueue canvasQueue(const std::string& prefix);
// The format of a diagnostic list over such a queue: one column a field, SYSID to OFFSET.
std::string canvasListFormat(const std::string& prefix);

// A row of the field list: a section (level 1 without fields, -1 with fields) or a field (2).
struct FieldRow {
  rt::String<255> FIELDNAME;
  std::int32_t LEVEL = 0;
  std::int32_t FIELDNUMBER = 0;
  rt::String<20> ALLOWEDUSE;
  rt::String<259> FIELDPICTURE;
  std::int32_t OFFSET = 0;
  rt::String<1> ALIGNMENT;
};
using FieldQueue = rt::Queue<FieldRow>;
FieldQueue fieldQueue();

struct CopyLink {
  std::int32_t ORIG = 0;
  std::int32_t NEW = 0;
};

}  // namespace designer
