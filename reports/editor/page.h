// The page of the report editor's window: the seven page controls (outer box, title, paper,
// margin frame, drop region, highlight box, body marker) and one control per drawn report control,
// kept in step with the page model.
//
// Loading reads the report's controls from KErcf (RCF:K_Level order) into RQ, draws each control
// at its absolute place (its own position plus its ancestors') unless a group stands above it, and
// relates parents and ancestors. A parent chain that comes back to a control already met, or that
// reaches a control of another report, leaves the control top level. The page-view filter shows a
// control when a letter of the filter occurs in its top-level ancestor's page type.
#pragma once

#include <cstdint>
#include <string>

#include "reports/editor/page_geometry.h"
#include "reports/editor/page_model.h"
#include "runtime/ui/window.h"

namespace editor {

inline constexpr std::string_view kNewFieldDrag = "NewField";

class Page {
 public:
  Page(rt::ui::Window& window, PageModel& model) : window_(window), model_(model) {}

  // The seven page controls, made hidden at the outer box's place.
  void createPageControls();
  // The page laid out from XPAGE's current page at zoom 100 and shown.
  void layOut();
  // The open report's controls read, drawn and related; the filter applied.
  void loadControls();
  // A drawn control's text or sample, place, font and colours as its entries give them.
  void applyProperties(const FqEntry& fq);
  void applyFilter();
  // Moved controls written back into their RQ entries, ancestors first; false after a failure,
  // which it shows ("MEMORY ERROR 1" ... "8").
  bool writeBack();
  // Every control destroyed and the model emptied, the filter "1FIL" and the view unshifted.
  void reset();

  const PageGeometry& geometry() const { return geometry_; }
  std::string filter = "1FIL";
  std::int32_t viewOffset = 0;
  int zoom = 100;
  bool dirty = false;
  int bodyControl = 0;

 private:
  struct Absolute {
    std::int32_t x = 0, y = 0;
    bool drawn = true;
    bool cycle = false;  // the parent chain came back to a control met before
  };
  Absolute placeOf(const KErcfRecord& record, const std::vector<KErcfRecord>& report) const;
  void drawControl(RqEntry& rq, const Absolute& at);
  void linkParents(const std::vector<bool>& topLevel);
  void show(int control, bool shown);
  void setRect(int control, const rt::ui::Rect& at);

  rt::ui::Window& window_;
  PageModel& model_;
  PageGeometry geometry_;
  int outer_ = 0, title_ = 0, paper_ = 0, frame_ = 0, region_ = 0, highlight_ = 0, bodyMarker_ = 0;
};

}  // namespace editor
