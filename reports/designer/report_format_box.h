// The "RDF ID:" box of the control forms: a drop combo of every report format (its Sys ID and
// report name, sorted by Sys ID) that names the format owning the control, `RCF.RDF_SysID`.
//
// The box is filled each time its form receives the open-window event, from all KErdf records
// read through a view in RDF:K__ order (the thread's KErdf buffer holds the last one read): a view
// that cannot be opened shows warning 36 and gives no entries; a read error shows warning 35
// naming "KErdf" and posts the close-window event. With no formats at all, `RCF.RDF_SysID`
// becomes 0. The box shows the control's format as its chosen row, or no row when the control
// names no listed format; that value then stays in the record until the user accepts another one.
// The box edits `RCF.RDF_SysID` itself, so it shows the record as the form last read it. A value
// accepted in the box that is not among the entries keeps the focus in the box, which also stops
// the completion that OK started. A value among them is accepted only while its format is still
// the record the box listed: one another station deleted since (and perhaps numbered again) shows
// warning 35 naming "KErdf", the entries are read again and the focus stays in the box.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_desc.h"

namespace designer {

class ReportFormatBox {
 public:
  ReportFormatBox();
  ReportFormatBox(const ReportFormatBox&) = delete;
  ReportFormatBox& operator=(const ReportFormatBox&) = delete;

  // The drop combo at `at`: columns `idHeading` (52 wide, as "n-13"; `rightAligned` or left) and
  // "Report Name" (240 wide, "s60").
  rt::ui::ControlDesc describe(std::string_view use, rt::ui::Rect at, std::string_view idHeading, bool rightAligned);
  // Fills the entries as the form's window opens.
  void open(rt::ui::Window& window);
  // The box's events; false when the event is not the box's.
  bool take(rt::ui::Window& window, int event, int field);

 private:
  struct Entry {
    std::int32_t sysid = 0;
    rt::String<60> name;
    rt::String<512> at;  // the format's record
  };

  rt::Queue<Entry> entries_;
  int control_ = 0;
};

}  // namespace designer
