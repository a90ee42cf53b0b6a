// Editing on the page: selecting, highlighting, dragging, nudging, inserting, deleting, the view
// shift and the margin change.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "reports/editor/page.h"
#include "reports/editor/picture_width.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "runtime/base/text.h"
#include "runtime/ui/dialogs.h"

namespace editor {
namespace {

namespace ui = rt::ui;

// Controls are created at this placeholder rectangle while hidden, and get their real place from
// setRect once their size is known.
constexpr ui::Rect kUnplacedControl{0, 0, 1, 1};

// Cuts toward zero instead of rounding: 7.9 gives 7 and -7.9 gives -7.
int wholeUnits(double value) { return static_cast<int>(value); }

// Both edges count as inside, the last one being x + width - 1: x 10 and width 5 hold 10 to 14. A
// rectangle of width or height 0 holds no point.
bool holds(const ui::Rect& r, ui::Point at) {
  return r.x <= at.x && at.x <= r.x + r.width - 1 && r.y <= at.y && at.y <= r.y + r.height - 1;
}

// The text an inserted field, constant or group is measured by: "W$$$$$$" repeated to the
// picture's width.
std::string measuringText(std::string_view picture) {
  std::string text;
  // The seven-character piece is appended until the text is long enough, then cut: a width of 30
  // builds 35 characters and keeps 30. A width of 0 or less skips the loop and gives an empty
  // text.
  for (int n = PictureWidth(picture); static_cast<int>(text.size()) < n;) text += "W$$$$$$";
  return text.substr(0, static_cast<std::size_t>(std::max(0, PictureWidth(picture))));
}

// How far a control goes of the pointer's way `way` on one axis, from where it stood at the start of
// the way (edges from..to): no further past the area's edge (low..high) than it stood then.
int allowedWay(int way, int from, int to, int low, int high) {
  // The lower bound is never above 0 and the upper never below it, so clamp gets a valid range and
  // a way of 0 is allowed wherever the control stands. With an area of 20..200, a control at
  // 50..80 may go -30 to 120; one at 10..40, already past the left edge, may go 0 to 160.
  return std::clamp(way, std::min(0, low - from), std::max(0, high - to));
}

bool askDelete(std::string_view text, std::string_view what) {
  // No is the default button, and any answer other than Yes counts as a refusal.
  return ui::message(text, "DELETE " + std::string(what), ui::Icon::Exclamation, ui::Button::Yes | ui::Button::No,
                     ui::Button::No) == ui::Button::Yes;
}

}  // namespace

FqEntry* Page::drawnEntry(int control) { return drawnEntryOf(model_, control); }

// The geometry keeps the region unshifted while the FQ places include the view shift, so the
// offset is added before the two are compared.
ui::Rect Page::regionNow() const {
  ui::Rect r = geometry_.region;
  r.y += viewOffset;
  return r;
}

void Page::hitTest(ui::Point at, bool cycle) {
  if (nudging()) return;
  // mqIndex_ counts from 1, with 0 for nothing found. It outlives the call so that a cycling call
  // can go on from the control picked last.
  if (!cycle) mqIndex_ = 0;
  model_.MQ.free();
  std::size_t nearest = 0;
  int nearestDistance = 0;
  for (const FqEntry& fq : model_.FQ) {
    if (fq.DISPLAYED != 1) continue;
    ui::Rect r = hitRect(fq);
    if (!holds(r, at)) continue;
    model_.MQ.add({fq.CONTROL});
    // The point lies inside r here, so both differences are 0 or more and need no absolute value.
    int distance = (at.x - r.x) + (at.y - r.y);
    // The strict comparison keeps the earlier FQ entry when two corners are equally near.
    if (nearest == 0 || distance < nearestDistance) {
      nearest = model_.MQ.records();
      nearestDistance = distance;
    }
  }
  if (cycle && model_.MQ.records() != 0) {
    // Steps through MQ and wraps round: with three entries 1 goes to 2, 2 to 3 and 3 back to 1.
    // The remainder also brings an index left from a longer MQ back into range.
    mqIndex_ = mqIndex_ % model_.MQ.records() + 1;
  } else {
    mqIndex_ = nearest;
  }
  current = mqIndex_ == 0 ? 0 : model_.MQ.get(mqIndex_)->CONTROL;
  highlight();
}

void Page::highlight() {
  if (nudging()) return;
  if (highlighted != 0) {
    window_.hide(highlight_);
    // The control highlighted before may have been removed since, so its property is set only
    // while it still has an FQ entry.
    if (drawnEntry(highlighted) != nullptr) window_.setProp(highlighted, ui::Prop::Transparent, 1);
  }
  highlighted = current;
  FqEntry* fq = drawnEntry(current);
  if (fq == nullptr) {
    highlighted = 0;
    window_.hide(highlight_);
    return;
  }
  // The box takes a new rectangle only for a control it does not hold yet. Highlighting the same
  // control again, as at the end of a drag, leaves the box and boxAt_ at the old place, which is
  // where putBack returns to. Setting boxShows_ to 0 forces a fresh rectangle.
  if (current != boxShows_) {
    setRect(highlight_, hitRect(*fq));
    boxShows_ = current;
    boxAt_ = {fq->XPOS, fq->YPOS};
  }
  window_.unhide(highlight_);
  window_.setProp(current, ui::Prop::Transparent, dragging_ ? 0 : 1);
}

void Page::pressLeft(ui::Point at) {
  // The nudge mark must go first, because hitTest and highlight return at once while it is set.
  clearNudge();
  hitTest(at);
  startWay(at);
}

void Page::startWay(ui::Point at) {
  dragging_ = current != 0;
  wayFrom_ = last_ = at;
  if (const FqEntry* fq = drawnEntry(current)) wayStart_ = movedEdges(*fq);
  // On a press, hitTest has highlighted the control before dragging_ was set; this second call
  // gives it the look of a dragged control.
  if (dragging_) highlight();
}

void Page::dragTo(ui::Point at) {
  // After an arrow key the next two calls are swallowed: nudge sets the count to 2 and each call
  // takes one off. The call after them lifts the mark, and the pointer counts again.
  if (nudgeCount_ > 0) {
    --nudgeCount_;
    return;
  }
  clearNudge();
  FqEntry* fq = drawnEntry(current);
  if (!dragging_ || fq == nullptr) return;
  last_ = at;
  ui::Rect region = regionNow();
  int dx = allowedWay(at.x - wayFrom_.x, wayStart_.left, wayStart_.right, region.x, region.x + region.width - 1);
  int dy = allowedWay(at.y - wayFrom_.y, wayStart_.top, wayStart_.bottom, region.y, region.y + region.height - 1);
  // The target is worked out from the start of the way and the present place subtracted, so steps
  // cut off at an edge do not add up to an error. With a start at 100, a way of 30 and the control
  // now at 120, it moves by 10.
  moveWithDescendants(*fq, wayStart_.left + dx - fq->XPOS, wayStart_.top + dy - fq->YPOS);
}

void Page::release(ui::Point at) {
  // The control is first brought to the point of release, which may lie beyond the last reported
  // pointer place.
  if (dragging_) dragTo(at);
  endDrag();
}

void Page::endDrag() {
  bool wasDragging = dragging_;
  dragging_ = false;
  clearNudge();
  // dragging_ is already false and the nudge mark gone, so this call gives the control its resting
  // look back.
  if (wasDragging) highlight();
}

void Page::cycleDrag() {
  if (!dragging_) return;
  // The control dragged so far stays where it was taken; the way of the next one is measured from
  // its own edges at this moment.
  hitTest(last_, true);
  startWay(last_);
}

void Page::putBack() {
  endDrag();  // Esc also ends a drag under way
  FqEntry* fq = drawnEntry(highlighted);
  // boxAt_ belongs to the control in boxShows_, so it may not be applied to another one.
  if (fq == nullptr || boxShows_ != highlighted) return;
  // Unclamped: a control nudged out of a margin goes back into it.
  moveWithDescendants(*fq, boxAt_.x - fq->XPOS, boxAt_.y - fq->YPOS);
}

bool Page::nudge(int key) {
  struct Step {
    int key, steps, dx, dy;
  };
  static constexpr Step kNudges[] = {
      {ui::Key::Left, 1, -1, 0},     {ui::Key::Up, 1, 0, -1},       {ui::Key::Right, 1, 1, 0},
      {ui::Key::Down, 1, 0, 1},      {ui::Key::CtrlLeft, 5, -1, 0}, {ui::Key::CtrlUp, 5, 0, -1},
      {ui::Key::CtrlRight, 5, 1, 0}, {ui::Key::CtrlDown, 5, 0, 1},
  };
  const Step* step = std::find_if(std::begin(kNudges), std::end(kNudges), [&](const Step& s) { return s.key == key; });
  if (step == std::end(kNudges)) return false;
  // The key still counts as handled when nothing is highlighted.
  if (drawnEntry(highlighted) == nullptr) return true;
  // The mark keeps hitTest and highlight from changing the selection while the control moves away
  // from under a resting pointer.
  nudged_ = highlighted;
  nudgeCount_ = 2;
  // Five steps of one unit, not one of five: 3 units from the edge, Ctrl with an arrow still moves
  // the control those 3 before moveBy refuses the rest.
  for (int n = 0; n < step->steps; ++n) moveBy(*drawnEntry(highlighted), step->dx, step->dy);
  return true;
}

Page::Edges Page::movedEdges(const FqEntry& fq) {
  return {fq.XPOS, fq.YPOS, fq.SPECIAL == 1 ? fq.XXXPOS - 2 : fq.XXPOS, fq.SPECIAL == 1 ? fq.YYYPOS - 2 : fq.YYPOS};
}

void Page::moveBy(FqEntry& fq, int dx, int dy) {
  ui::Rect region = regionNow();
  Edges edges = movedEdges(fq);
  // A step that would cross the edge is dropped whole on that axis, not shortened, and the other
  // axis still moves. Only the edge in the direction of the move is tested, so a control standing
  // in a margin can be moved back in.
  if ((dx < 0 && edges.left + dx < region.x) || (dx > 0 && edges.right + dx > region.x + region.width - 1)) dx = 0;
  if ((dy < 0 && edges.top + dy < region.y) || (dy > 0 && edges.bottom + dy > region.y + region.height - 1)) dy = 0;
  moveWithDescendants(fq, dx, dy);
}

void Page::moveWithDescendants(FqEntry& fq, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  std::int32_t childId = fq.CHILDID;
  moveOne(fq, dx, dy);
  // The binary search relies on PQ being ordered by PARENTID, which makes this control's pairs one
  // unbroken run. The loop does not descend further: a grandchild follows through a pair of its
  // own under this control.
  auto first = std::lower_bound(model_.PQ.begin(), model_.PQ.end(), childId,
                                [](const PqEntry& e, std::int32_t id) { return e.PARENTID < id; });
  for (auto pair = first; pair != model_.PQ.end() && pair->PARENTID == childId; ++pair) {
    if (pair->CHILDCONTROL == 0) continue;
    if (FqEntry* descendant = drawnEntry(pair->CHILDCONTROL)) moveOne(*descendant, dx, dy);
  }
}

void Page::moveOne(FqEntry& fq, int dx, int dy) {
  fq.MOVEDXPOS = fq.MOVEDYPOS = 1;
  // The distances add up until the next write-back, so a move of 5 and one of -5 leave 0 to store.
  fq.MOVEDBYX += dx;
  fq.MOVEDBYY += dy;
  fq.XPOS += dx;
  fq.YPOS += dy;
  // The far edges follow from XPOS and YPOS, so they are worked out again after these change; hit
  // tests and clamping read them.
  computeBounds(fq);
  window_.setProp(fq.CONTROL, ui::Prop::X, fq.XPOS);
  window_.setProp(fq.CONTROL, ui::Prop::Y, fq.YPOS);
  if (fq.BODY == 1) {
    window_.setProp(bodyMarker_, ui::Prop::X, fq.XPOS);
    window_.setProp(bodyMarker_, ui::Prop::Y, fq.YPOS);
  }
  dirty = true;
}

void Page::shiftView(int shift) {
  viewOffset += shift;
  for (int control : {outer_, title_, paper_, frame_, region_, bodyMarker_, highlight_}) {
    window_.setProp(control, ui::Prop::Y, window_.propNumber(control, ui::Prop::Y) + shift);
  }
  // The remembered place moves with the view; otherwise putBack would return the control to a spot
  // off by the shift.
  boxAt_.y += shift;
  for (std::size_t i = 1; i <= model_.FQ.records(); ++i) {
    FqEntry& fq = *model_.FQ.get(i);
    // The places are changed directly and not through moveOne, which would count the shift as a
    // move to be stored and set dirty.
    fq.YPOS += shift;
    fq.YYPOS += shift;
    fq.YYYPOS += shift;
    window_.setProp(fq.CONTROL, ui::Prop::Y, fq.YPOS);
  }
  fitPointerArea();
}

void Page::removeOne(std::int32_t childId) {
  // Runs from the end because a removal moves the later entries down one index; index 0 ends the
  // loop, as the queues count from 1.
  for (std::size_t i = model_.PQ.records(); i >= 1; --i) {
    const PqEntry& e = *model_.PQ.get(i);
    if (e.PARENTID == childId || e.CHILDID == childId) model_.PQ.remove(i);
  }
  for (std::size_t i = model_.CQ.records(); i >= 1; --i) {
    const CqEntry& e = *model_.CQ.get(i);
    if (e.PARENTID == childId || e.CHILDID == childId) model_.CQ.remove(i);
  }
  for (std::size_t i = 1; i <= model_.FQ.records(); ++i) {
    if (model_.FQ.get(i)->CHILDID != childId) continue;
    // The control number is kept because the entry is gone after the removal, while the members
    // that name the control still have to be cleared. highlighted is left to dropGoneHighlight.
    int control = model_.FQ.get(i)->CONTROL;
    window_.destroy(control);
    model_.FQ.remove(i);
    if (control == current) current = 0;
    if (control == boxShows_) boxShows_ = 0;
    if (control == bodyControl) {
      bodyControl = 0;
      window_.hide(bodyMarker_);
    }
    break;
  }
  for (std::size_t i = 1; i <= model_.RQ.records(); ++i) {
    RqEntry& rq = *model_.RQ.get(i);
    if (rq.CHILDID != childId) continue;
    // A SysID other than 0 means the record is stored, so its entry stays, marked, for the save to
    // delete. An entry never saved simply goes.
    if (rq.RECORD.SysID != 0) {
      rq.DELETE = 1;
    } else {
      model_.RQ.remove(i);
    }
    break;
  }
}

void Page::deleteHighlighted(bool askFirst) {
  FqEntry* fq = drawnEntry(highlighted);
  if (fq == nullptr) return;
  if (askFirst && !askDelete("Do you want to delete the highlighted field?", "FIELD")) return;
  std::int32_t childId = fq->CHILDID;
  bool body = fq->BODY == 1;
  // The ids are collected before anything is removed, since removeOne takes out the very PQ pairs
  // they are read from.
  std::vector<std::int32_t> descendants;
  for (const PqEntry& pair : model_.PQ) {
    if (pair.PARENTID == childId) descendants.push_back(pair.CHILDID);
  }
  bool confirmed =
      body ? askDelete("Are you sure that you want to delete all|fields in the body of your report?", "BODY")
      : !descendants.empty() ? askDelete(
                                   "This field contains children fields!|Deleteing this field will delete those|"
                                   "children fields also.  Are you sure|that you want to delete this field and|"
                                   "all of its child fields?",
                                   "PARENT")
                             : askDelete("Are you sure that you want to delete the|highlighted field?", "FIELD");
  if (!confirmed) return;
  for (std::int32_t descendant : descendants) removeOne(descendant);
  if (!body) removeOne(childId);
  dropGoneHighlight();
}

void Page::forget(const std::vector<std::int32_t>& childIds) {
  for (std::int32_t childId : childIds) removeOne(childId);
  dropGoneHighlight();
}

void Page::dropGoneHighlight() {
  if (drawnEntry(highlighted) != nullptr) return;
  highlighted = 0;
  window_.hide(highlight_);
}

void Page::changeMargins() {
  PageRecord& page = model_.XPAGE;
  std::int32_t dT = page.N.MARGINT - page.C.MARGINT;
  std::int32_t dB = page.N.MARGINB - page.C.MARGINB;
  std::int32_t dL = page.N.MARGINL - page.C.MARGINL;
  std::int32_t dR = page.N.MARGINR - page.C.MARGINR;
  // Stored places are measured from the printable area's corner. If the top margin grows by 250
  // and MARGINTM is off, dy is -250 and the control keeps its place on the paper; with it on, dy
  // is 0 and the control goes down with the margin. With MARGINBM on, a bottom margin grown by 100
  // takes another 100 off.
  std::int32_t dy = (page.A.MARGINTM ? dT : 0) - (page.A.MARGINBM ? dB : 0) - dT;
  std::int32_t dx = (page.A.MARGINLM ? dL : 0) - (page.A.MARGINRM ? dR : 0) - dL;
  page.C.MARGINT = page.N.MARGINT;
  page.C.MARGINB = page.N.MARGINB;
  page.C.MARGINL = page.N.MARGINL;
  page.C.MARGINR = page.N.MARGINR;
  // Taken before layOut, which works out the geometry anew from the margins just copied into C.
  ui::Point before = geometry_.origin;
  layOut();
  int shiftX = geometry_.origin.x - before.x;
  int shiftY = geometry_.origin.y - before.y;
  for (std::size_t i = 1; i <= model_.FQ.records(); ++i) {
    FqEntry& fq = *model_.FQ.get(i);
    // The change of the stored place is turned into window units and the corner's own shift added.
    // The MOVEDBY distances stay untouched, because the stored places are changed directly below.
    fq.XPOS += wholeUnits(dx / geometry_.scaleX) + shiftX;
    fq.YPOS += wholeUnits(dy / geometry_.scaleY) + shiftY;
    computeBounds(fq);
    window_.setProp(fq.CONTROL, ui::Prop::X, fq.XPOS);
    window_.setProp(fq.CONTROL, ui::Prop::Y, fq.YPOS);
    if (fq.BODY == 1) {
      window_.setProp(bodyMarker_, ui::Prop::X, fq.XPOS);
      window_.setProp(bodyMarker_, ui::Prop::Y, fq.YPOS);
    }
  }
  for (std::size_t i = 1; i <= model_.RQ.records(); ++i) {
    RqEntry& rq = *model_.RQ.get(i);
    // Only top-level controls, which are their own parent, are changed; a child's place is
    // relative to its parent and follows it.
    if (rq.PARENTID != rq.CHILDID) continue;
    rq.RECORD.XPOS += dx;
    rq.RECORD.YPOS += dy;
  }
  // The box still holds the rectangle from before the change, so highlight is made to take a new
  // one.
  boxShows_ = 0;
  highlight();
  fitPointerArea();
}

ui::Point Page::storedPlaceOf(const RqEntry& rq) {
  ui::Point at{rq.RECORD.XPOS, rq.RECORD.YPOS};
  // A control at 200 whose parent is top level at 1000 gives 1200.
  for (const RqEntry* ancestor : ancestorsOf(model_, rq)) {
    at.x += ancestor->RECORD.XPOS;
    at.y += ancestor->RECORD.YPOS;
  }
  return at;
}

void Page::afterProperties(int control) {
  FqEntry* fq = drawnEntry(control);
  if (fq == nullptr) return;
  RqEntry* rq = entryOf(model_, fq->CHILDID);
  if (rq == nullptr) return;
  // The place is read from RQ, so a move on the page shows here only once writeBack has put it
  // there.
  ui::Point stored = storedPlaceOf(*rq);
  fq->XPOS = wholeUnits(stored.x / geometry_.scaleX + geometry_.origin.x);
  // The sum is cut to whole units once, at the end. The view shift is vertical, so only this axis
  // takes it.
  fq->YPOS = wholeUnits(stored.y / geometry_.scaleY + geometry_.origin.y + viewOffset);
  fq->WIDTH = wholeUnits(rq->RECORD.WIDTH / geometry_.scaleX);
  fq->HEIGHT = wholeUnits(rq->RECORD.HEIGHT / geometry_.scaleY);
  computeBounds(*fq);
  applyProperties(*fq);
  // The size may have changed, so the box must take its rectangle again, now or when the control
  // is next highlighted.
  if (control == boxShows_) boxShows_ = 0;
  if (control == highlighted) highlight();
  fitPointerArea();
}

int Page::insertControl(Kind kind, ui::Point at) {
  FqEntry fq;
  RqEntry rq;
  KErcfRecord& r = rq.RECORD;
  fq.CHILDID = ++counter;
  fq.DISPLAYED = 1;
  fq.MOVEDXPOS = fq.MOVEDYPOS = 1;
  dirty = true;
  fq.XPOS = at.x;
  fq.YPOS = at.y;
  bool text = kind == Kind::Field || kind == Kind::Constant || kind == Kind::Group;
  switch (kind) {
    case Kind::Field:
      fq.NAME = RFL.FieldName.str();
      fq.PICTURE = rt::trim(RFL.FieldPicture.view());
      r.Level = "F";
      r.FieldType = "Variable";
      r.ALIGNMENT = RFL.Alignment;
      r.OFFSET = RFL.Offset;
      r.FieldNumber = RFL.FieldNumber;
      break;
    case Kind::Constant:
      fq.NAME = "Constant";
      fq.PICTURE = "@s30";
      r.Level = "F";
      r.FieldType = "Constant";
      r.ALIGNMENT = "L";
      break;
    case Kind::Group:
      fq.NAME = "GROUP:";
      fq.PICTURE = "@S30";
      r.Level = "G";
      r.FieldType = "Group";
      r.ALIGNMENT = "L";
      break;
    case Kind::Line:
      fq.NAME = "Line";
      fq.WIDTH = 50;
      r.Level = "L";
      r.FieldType = "Other";
      break;
    case Kind::Box:
      fq.NAME = "Box";
      fq.WIDTH = fq.HEIGHT = 20;
      r.Level = "X";
      r.FieldType = "Other";
      r.OFFSET = -1;
      break;
  }
  if (text) {
    r.TYPEFACE = RDF.TYPEFACE;
    r.FONTSIZE = RDF.FONTSIZE;
    r.FONTCOLOR = RDF.FONTCOLOR;
    r.FONTSTYLE = RDF.FONTSTYLE;
    // Measured by a string of the text's natural size; the control itself keeps a set size.
    int measure = window_.create(0, ui::string("", measuringText(fq.PICTURE.view()), {at.x, at.y, 0, 0})
                                        .font(r.TYPEFACE.clipped(), r.FONTSIZE, r.FONTCOLOR, r.FONTSTYLE)
                                        .hide());
    fq.WIDTH = window_.propNumber(measure, ui::Prop::Width);
    fq.HEIGHT = window_.propNumber(measure, ui::Prop::Height);
    window_.destroy(measure);
  } else {
    r.TYPEFACE = "0";
    r.FONTSIZE = 1;
  }
  ui::ControlDesc desc = kind == Kind::Line  ? ui::line("", kUnplacedControl)
                         : kind == Kind::Box ? ui::box("", kUnplacedControl)
                                             : ui::string("", measuringText(fq.PICTURE.view()), kUnplacedControl);
  fq.SPECIAL = kind == Kind::Line ? 1 : 0;
  fq.CONTROL = window_.create(0, desc.transparent().hide());
  computeBounds(fq);
  setRect(fq.CONTROL, {fq.XPOS, fq.YPOS, fq.WIDTH, fq.HEIGHT});
  // Being its own parent marks the control as top level until the body test below says otherwise.
  rq.CHILDID = rq.PARENTID = fq.CHILDID;
  rq.CHILDCONTROL = rq.PARENTCONTROL = fq.CONTROL;
  // Taking the current filter as its page type keeps the new control visible in the view it was
  // inserted in.
  r.PAGETYPE = rt::trim(filter);
  // Stored where it was put, measured from the printable area's corner.
  r.XPOS = storedDistance(at.x - geometry_.corner.x, geometry_.scaleX);
  // The point includes the view shift, which must not reach the stored place.
  r.YPOS = storedDistance(at.y - geometry_.corner.y - viewOffset, geometry_.scaleY);
  r.WIDTH = wholeUnits(fq.WIDTH * geometry_.scaleX);
  r.HEIGHT = wholeUnits(fq.HEIGHT * geometry_.scaleY);
  r.FieldName = fq.NAME.str();
  r.FIELDPICTURE = fq.PICTURE.view();
  r.RDF_SysID = model_.reportId;
  window_.unhide(fq.CONTROL);
  const FqEntry* body = drawnEntry(bodyControl);
  const RqEntry* bodyRq = body == nullptr ? nullptr : entryOf(model_, body->CHILDID);
  // The insertion point alone decides: a control that starts inside the body and sticks out of it
  // still belongs to it.
  if (bodyRq != nullptr && body->XPOS <= at.x && at.x <= body->XXPOS && body->YPOS <= at.y && at.y <= body->YYPOS) {
    rq.PARENTID = body->CHILDID;
    rq.PARENTCONTROL = body->CONTROL;
    // Added in PARENTID order, which the search in moveWithDescendants depends on.
    model_.PQ.add({body->CHILDID, body->CONTROL, rq.CHILDID, rq.CHILDCONTROL}, {&PqEntry::PARENTID});
    model_.CQ.add({rq.CHILDID, rq.CHILDCONTROL, body->CHILDID, body->CONTROL}, {&CqEntry::CHILDID});
    // Relative to the body as it is stored; a move of the body not yet written back is taken off
    // by the next write-back, as from any control that followed its parent.
    ui::Point bodyAt = storedPlaceOf(*bodyRq);
    // At 1500 from the printable corner, in a body stored at 1000, the control is stored at 500.
    r.XPOS -= bodyAt.x;
    r.YPOS -= bodyAt.y;
  }
  model_.FQ.add(fq);
  model_.RQ.add(rq);
  // Called after the entry is in FQ, so that the pointer region takes in the new control too.
  fitPointerArea();
  return fq.CONTROL;
}

}  // namespace editor
