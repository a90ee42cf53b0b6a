// The report editor's model of one open report: the controls as records (`RQ`), the controls
// drawn on the page (`FQ`), the ancestor relation both ways (`PQ`, `CQ`), the controls under the
// pointer (`MQ`), the source type's sections and fields (`PFQ`) and the page record `XPAGE`.
//
// `RQ` holds a full KErcf record per control of the report, drawn or not; an entry's CHILDID is
// the window's own running number, never stored; RECORD.SysID 0 marks a control not yet stored.
// A top-level entry is its own parent (PARENTID = CHILDID). `PQ` and `CQ` hold exactly the
// (ancestor, descendant) pairs at any depth among the entries that exist, `PQ` in ancestor order,
// `CQ` in descendant order. Positions in `FQ` are absolute window units; in `RQ` thousandths of an
// inch, relative to the parent (a top-level control to the printable area).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reports/tables/kercf_table.h"
#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/ui/front.h"

namespace editor {

struct RqEntry {
  std::int32_t CHILDID = 0;
  std::int32_t CHILDCONTROL = 0;
  std::int32_t PARENTID = 0;
  std::int32_t PARENTCONTROL = 0;
  std::uint8_t DELETE = 0;
  KErcfRecord RECORD;
  // Where the stored control was read or added (KErcf's position): a save writes or deletes that
  // record only, never another one that took its SysID. Empty for a control not yet stored.
  std::string stored;
  // The record as the page read it, when another program listed it then as its unsaved drop
  // (reports/tables/drop_log.h): that program's until it saves it there.
  std::optional<KErcfRecord> othersDrop;
};

struct FqEntry {
  std::int32_t CONTROL = 0;
  std::int32_t SPECIAL = 0;  // 1 for a line
  std::int32_t CHILDID = 0;
  std::uint8_t BODY = 0;
  std::uint8_t DISPLAYED = 0;
  rt::String<30> NAME;
  std::uint8_t MOVEDXPOS = 0;
  std::uint8_t MOVEDYPOS = 0;
  // How far the control was moved on the page since the last write-back, in window units; the
  // view shift of Up and Down and a margin change are not moves.
  std::int32_t MOVEDBYX = 0;
  std::int32_t MOVEDBYY = 0;
  std::int32_t XPOS = 0;
  std::int32_t YPOS = 0;
  std::int32_t WIDTH = 0;
  std::int32_t HEIGHT = 0;
  std::int32_t XXPOS = 0;
  std::int32_t YYPOS = 0;
  std::int32_t XXXPOS = 0;
  std::int32_t YYYPOS = 0;
  rt::CString<258> PICTURE;
};

struct PqEntry {
  std::int32_t PARENTID = 0;
  std::int32_t PARENTCONTROL = 0;
  std::int32_t CHILDID = 0;
  std::int32_t CHILDCONTROL = 0;
};

struct CqEntry {
  std::int32_t CHILDID = 0;
  std::int32_t CHILDCONTROL = 0;
  std::int32_t PARENTID = 0;
  std::int32_t PARENTCONTROL = 0;
};

struct MqEntry {
  std::int32_t CONTROL = 0;
};

struct PfqEntry {
  rt::String<30> NAME;
  std::uint8_t LEVEL = 0;  // 1 a section, 2 a field
  std::int32_t SYSID = 0;  // the KErfl SysID of a field; 0 for a section
  std::string stored;      // where a field's KErfl record was read (listed_fields.h)
};

// A page: its size and margins in thousandths of an inch.
struct PageSize {
  std::int32_t HEIGHT = 0;
  std::int32_t WIDTH = 0;
  std::uint8_t ORIENTAION = 0;
  std::int32_t MARGINT = 0;
  std::int32_t MARGINB = 0;
  std::int32_t MARGINL = 0;
  std::int32_t MARGINR = 0;
  bool operator==(const PageSize&) const = default;
};

struct MarginFlags {
  std::uint8_t MARGINTM = 0;
  std::uint8_t MARGINBM = 0;
  std::uint8_t MARGINLM = 0;
  std::uint8_t MARGINRM = 0;
  std::uint8_t MARGINSET = 0;
};

// The page record: C the current page, N the page the margins dialog asks for, A its flags.
struct PageRecord {
  PageSize C;
  PageSize N;
  MarginFlags A;
};

struct PageModel {
  rt::Queue<RqEntry> RQ;
  rt::Queue<FqEntry> FQ;
  rt::Queue<PqEntry> PQ;
  rt::Queue<CqEntry> CQ;
  rt::Queue<MqEntry> MQ;
  rt::Queue<PfqEntry> PFQ;
  PageRecord XPAGE;
  std::int32_t reportId = 0;  // RDF:SysID of the open report; 0 none
  rt::String<60> reportName;
  // Where the open report's header was read (KErdf's position): a report made later under a SysID
  // that was freed is not this one, whatever its fields hold.
  std::string reportStored;
};

// The RQ entry of a CHILDID, or of a stored SysID; null when none.
RqEntry* entryOf(PageModel& model, std::int32_t childId);
RqEntry* entryBySysId(PageModel& model, std::int32_t sysId);
// The FQ entry of a page control; null when none.
FqEntry* drawnEntryOf(PageModel& model, int control);

// Rebuilds PQ and CQ from the RQ entries' parents.
void relateAncestors(PageModel& model);

// The entries above `entry`, nearest first, up to a top-level entry; a parent not found or an
// entry met before ends the walk.
std::vector<const RqEntry*> ancestorsOf(PageModel& model, const RqEntry& entry);

// The top-level ancestor of an entry (itself when it is top level). A walk that meets an entry
// twice stops there.
const RqEntry* topLevelOf(PageModel& model, const RqEntry& entry);

// The bounds of a drawn control after its place or size changed: right and bottom edges, for a
// line (SPECIAL 1) its bounds widened by 2 all round.
void computeBounds(FqEntry& fq);

// The rectangle a drawn control is picked and highlighted on: its own, widened by 2 all round for
// a line and for a control 0 wide or 0 high, so that it can be hit at all.
rt::ui::Rect hitRect(const FqEntry& fq);

}  // namespace editor
