// The page of the report editor's window: the eight page controls (pointer region, outer box,
// title, paper, margin frame, drop region, highlight box, body marker) and one control per drawn
// report control, kept in step with the page model.
//
// The pointer region lies under the whole page and every control drawn, however wide the page, so
// that a button pressed anywhere on them reaches the hit test and a control standing in the
// margins, or beyond them, can be picked; the window's buttons stand in a column right of it and
// never cover the page. The drop region over the printable area takes the dropped fields; a drag
// takes its control no further out of the printable area than it stood (pressLeft).
//
// Loading reads the report's controls from KErcf (RCF:K_Level order) into RQ, draws each control
// at its absolute place (its own position plus its ancestors') unless a group stands above it, and
// relates parents and ancestors. A parent chain that comes back to a control already met, or that
// reaches a control of another report, leaves the control top level. The page-view filter shows a
// control when a letter of the filter occurs in its top-level ancestor's page type.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "reports/editor/page_geometry.h"
#include "reports/editor/page_model.h"
#include "runtime/ui/window.h"

namespace editor {

inline constexpr std::string_view kNewFieldDrag = "NewField";

class Page {
 public:
  // `buttons`: the window's buttons, kept right of the page.
  Page(rt::ui::Window& window, PageModel& model, std::vector<int> buttons = {})
      : window_(window), model_(model), buttons_(std::move(buttons)) {}

  // The eight page controls, made hidden at the outer box's place.
  void createPageControls();
  // The page laid out from XPAGE's current page at zoom 100 and shown.
  void layOut();
  // The open report's controls read, drawn and related; the filter applied; the window as wide as
  // this report's page and its buttons, whatever report it showed before, and the focus on its
  // first button, so that the frame's area brings the page back into view.
  void loadControls();
  // A drawn control's text or sample, place, font and colours as its entries give them.
  void applyProperties(const FqEntry& fq);
  void applyFilter();
  // Moved controls written back into their RQ entries: a stored relative place changes by the
  // distance the control moved on the page since the last write-back less the distance its parent
  // moved, converted once and rounded, so that a control moved and moved back, or one that only
  // followed its parent, keeps its stored place to the thousandth. False after a failure, which it
  // shows ("MEMORY ERROR 1", "2").
  bool writeBack();
  // Every control destroyed and the model emptied, the filter "1FIL" and the view unshifted.
  void reset();

  // ---- Editing (page_editing.cpp) ----
  // The controls shown under `at` collected in MQ; the current one is the one whose top-left
  // corner is nearest, or with `cycle` the next one of MQ; then highlighted. Nothing while a
  // nudge mark is set.
  void hitTest(rt::ui::Point at, bool cycle = false);
  void highlight();
  // A left press at `at` starts a drag of the control under it; the release, at the point where
  // it is made, ends it. Throughout the drag the control stands where it stood at the press plus
  // the pointer's way since (pointer - press point), wherever the pointer is; on each axis it
  // stops where it would go further past the printable area's edge than it stood at the press.
  // So a control pressed in a margin and released in the printable area comes there, one that
  // stood inside never leaves it, and a pointer back at the press point puts it back where it was.
  void pressLeft(rt::ui::Point at);
  void dragTo(rt::ui::Point at);
  void release(rt::ui::Point at);
  // Space during a drag: the next control under the pointer is dragged, its way starting over
  // from the pointer's place.
  void cycleDrag();
  // Esc: a drag under way ends, and the highlighted control goes back where it was when it
  // became highlighted, into a margin too (what is undone is not clamped).
  void putBack();
  // An arrow key (Ctrl for 5 steps) on the highlighted control; false for another key.
  bool nudge(int key);
  // Up and Down: the view shifted by `shift` window units; nothing stored changes.
  void shiftView(int shift);
  // The drawn control moved by (dx, dy), clamped to the printable area, its descendants with it.
  void moveBy(FqEntry& fq, int dx, int dy);
  // Delete on the highlighted control: asked ("DELETE FIELD" first when `askFirst`), then the
  // question of its kind ("DELETE BODY", "DELETE PARENT", "DELETE FIELD"); on Yes it and its
  // descendants are removed (the body itself stays), stored ones marked for the next save.
  void deleteHighlighted(bool askFirst);
  // After a confirmed margins dialog whose page differs: margins taken, the page laid out again
  // and every control moved as its move flags ask.
  void changeMargins();
  // After a properties dialog: the control placed, sized and drawn from its RQ entry again.
  void afterProperties(int control);
  // Controls that are no longer part of the report (another station deleted them) taken off the
  // page and out of the model; with the body, the body marker goes.
  void forget(const std::vector<std::int32_t>& childIds);

  // The kinds of control the insert menu makes.
  enum class Kind { Field, Constant, Group, Line, Box };
  // A new control of `kind` at `at` (a field from the KErfl record buffer, fonts from the KErdf
  // one), attached to the body when it lies on it; a line or box is drawn as one from the start.
  // Answers its page control.
  int insertControl(Kind kind, rt::ui::Point at);

  FqEntry* drawnEntry(int control);
  int regionControl() const { return region_; }
  int pointerControl() const { return pointer_; }
  bool dragging() const { return dragging_; }
  bool nudging() const { return nudged_ != 0; }
  void clearNudge() { nudged_ = 0, nudgeCount_ = 0; }
  int current = 0;           // the control the last hit test found, 0 none
  int highlighted = 0;       // the highlighted control, 0 none
  std::int32_t counter = 0;  // the last RQ CHILDID handed out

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
  const FqEntry* drawnEntryOfChild(std::int32_t childId) const;
  // A control's place in thousandths of an inch from the printable area's corner: its own relative
  // place plus its ancestors'.
  rt::ui::Point storedPlaceOf(const RqEntry& rq);
  void show(int control, bool shown);
  void setRect(int control, const rt::ui::Rect& at);

  // The way of a drag starts over at `at` from where the current control stands.
  void startWay(rt::ui::Point at);
  // The drag ends where the control stands.
  void endDrag();
  // The edges a move is clamped by (a line's own, not its widened bounds).
  struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  static Edges movedEdges(const FqEntry& fq);
  // The control and its drawn descendants moved by (dx, dy), unclamped.
  void moveWithDescendants(FqEntry& fq, int dx, int dy);
  void moveOne(FqEntry& fq, int dx, int dy);
  // The pointer region sized to the page and every control drawn, the buttons right of it, the
  // window widened to show them.
  void fitPointerArea();
  // The window as wide as the page and its buttons: narrower, too, than a wider page made it.
  void fitWindowToPage();
  rt::ui::Rect regionNow() const;
  void removeOne(std::int32_t childId);
  void dropGoneHighlight();

  rt::ui::Window& window_;
  PageModel& model_;
  std::vector<int> buttons_;
  int buttonsRight_ = 0;  // the right edge of the buttons' column
  int boxShows_ = 0;      // the control whose rectangle the highlight box holds
  rt::ui::Point boxAt_;   // where that control stood when the box took its rectangle
  bool dragging_ = false;
  rt::ui::Point last_;     // the pointer's last place during a drag
  rt::ui::Point wayFrom_;  // where the drag's way starts: the press, or the pointer at Space
  Edges wayStart_;         // the control's edges there
  int nudged_ = 0, nudgeCount_ = 0;
  std::size_t mqIndex_ = 0;
  PageGeometry geometry_;
  int pointer_ = 0, outer_ = 0, title_ = 0, paper_ = 0, frame_ = 0, region_ = 0, highlight_ = 0, bodyMarker_ = 0;
};

}  // namespace editor
