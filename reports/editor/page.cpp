#include "reports/editor/page.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "reports/editor/picture_width.h"
#include "reports/tables/drop_log.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"

namespace editor {
namespace {

namespace ui = rt::ui;

constexpr int kDarkRed = 128;
constexpr int kWhite = 0xFFFFFF;
constexpr int kLightGrey = 0xC0C0C0;
constexpr int kBlack = 0;
constexpr int kBodyFill = 0xFFFF00;
// Where a control is made before the layout places it; a size of its own, so that a string is not
// sized by its text.
constexpr ui::Rect kUnplaced{0, 0, 1, 1};
// The pointer region reaches at least this deep, deeper than any window the page is shown in.
constexpr int kPointerDepth = 10000;
// The column of the window's buttons: no further left than this, and this far right of the page.
constexpr int kButtonsLeast = 506;
constexpr int kButtonsGap = 4;

int truncated(double value) { return static_cast<int>(value); }

std::string level(const KErcfRecord& record) { return rt::upper(record.Level.clipped()); }

// The text a variable field or a group shows in place of its name: a sample of its picture.
std::string sampleText(const RqEntry& rq, std::string_view name) {
  std::string kind = level(rq.RECORD);
  bool variable = kind == "F" && rt::upper(rq.RECORD.FieldType.clipped()) == "VARIABLE";
  if (!variable && kind != "G") return std::string(name);
  std::string_view picture = rq.RECORD.FIELDPICTURE.view();
  char letter = picture.size() >= 2 ? rt::upper(picture.substr(1, 1))[0] : ' ';
  std::size_t width = static_cast<std::size_t>(PictureWidth(picture));
  switch (letter) {
    case 'S': return std::string(width, '$');
    case 'D': return "MM/DD/YY";
    case 'T': return "HH:MM XM";
    default: return std::string(width, '#');
  }
}

ui::Align alignmentOf(std::string_view code) {
  if (code == "R" || code == "D") return ui::Align::Right;
  if (code == "C") return ui::Align::Centre;
  return ui::Align::Left;
}

// Shows a failed read of a queue entry by the step that failed; answers false.
bool memoryError(int step) {
  ui::message("Could not read Queued record!", "MEMORY ERROR " + std::to_string(step));
  return false;
}

}  // namespace

void Page::createPageControls() {
  // Made first, so that the page and the controls drawn later stand over it and pass the pointer
  // through to it; the window's buttons are kept right of it (fitPointerArea).
  pointer_ = window_.create(0, ui::region("?Page", kUnplaced).transparent().immediate());
  outer_ = window_.create(0, ui::box("", kUnplaced).fill(kDarkRed).lineWidth(0).hide());
  title_ = window_.create(
      0, ui::string("", "", kUnplaced).font("Arial", 8, kWhite, 700).transparent().align(ui::Align::Centre).hide());
  paper_ = window_.create(0, ui::box("", kUnplaced).fill(kWhite).hide());
  frame_ = window_.create(0, ui::box("", kUnplaced).colour(kLightGrey).lineWidth(1).hide());
  region_ =
      window_.create(0, ui::region("?PageRegion", kUnplaced).transparent().immediate().drop(kNewFieldDrag).hide());
  // The body marker goes first: boxes are drawn as backgrounds in the order they were made, and
  // the highlight must show on the body.
  bodyMarker_ = window_.create(0, ui::box("", kUnplaced).hide());
  highlight_ = window_.create(0, ui::box("", kUnplaced).colour(kBlack).lineWidth(1).fill(kLightGrey).hide());
}

void Page::setRect(int control, const ui::Rect& at) {
  window_.setProp(control, ui::Prop::X, at.x);
  window_.setProp(control, ui::Prop::Y, at.y);
  window_.setProp(control, ui::Prop::Width, at.width);
  window_.setProp(control, ui::Prop::Height, at.height);
}

void Page::show(int control, bool shown) {
  if (shown) {
    window_.unhide(control);
  } else {
    window_.hide(control);
  }
}

void Page::layOut() {
  for (int control : {outer_, title_, paper_, frame_, region_}) show(control, false);
  // The geometry stands where the page stood before any view shift, as the conversions expect;
  // the page controls are drawn shifted.
  ui::Point at{window_.propNumber(outer_, ui::Prop::X), window_.propNumber(outer_, ui::Prop::Y) - viewOffset};
  geometry_ = layOutPage(model_.XPAGE.C, at, zoom);
  auto shifted = [&](ui::Rect r) { return ui::Rect{r.x, r.y + viewOffset, r.width, r.height}; };
  setRect(outer_, shifted(geometry_.outer));
  setRect(title_, shifted(geometry_.title));
  window_.setProp(title_, ui::Prop::Text, "> " + model_.reportName.str() + " <");
  setRect(paper_, shifted(geometry_.paper));
  setRect(frame_, shifted(geometry_.frame));
  setRect(region_, shifted(geometry_.region));
  for (int control : {outer_, title_, paper_, frame_, region_}) show(control, true);
}

void Page::fitPointerArea() {
  ui::Rect outer = geometry_.outer;
  int right = outer.x + outer.width;
  int bottom = std::max(kPointerDepth, outer.y + viewOffset + outer.height);
  for (const FqEntry& fq : model_.FQ) {
    ui::Rect r = hitRect(fq);
    right = std::max(right, r.x + r.width);
    bottom = std::max(bottom, r.y + r.height);
  }
  setRect(pointer_, {0, 0, right, bottom});
  // The pointer region stands over the buttons: they stay clear of it, and of the page.
  int column = std::max(kButtonsLeast, right + kButtonsGap);
  int columnRight = column;
  for (int button : buttons_) {
    window_.setProp(button, ui::Prop::X, column);
    columnRight = std::max(columnRight, column + window_.propNumber(button, ui::Prop::Width));
  }
  buttonsRight_ = columnRight;
  if (window_.propNumber(0, ui::Prop::Width) < columnRight + kButtonsGap) {
    window_.setProp(0, ui::Prop::Width, columnRight + kButtonsGap);
  }
}

void Page::fitWindowToPage() {
  window_.setProp(0, ui::Prop::Width, buttonsRight_ + kButtonsGap);
  window_.select(buttons_.empty() ? window_.firstControl() : buttons_.front());
}

Page::Absolute Page::placeOf(const KErcfRecord& record, const std::vector<KErcfRecord>& report) const {
  Absolute at{record.XPOS, record.YPOS};
  std::map<std::int32_t, const KErcfRecord*> bySysId;
  for (const KErcfRecord& r : report) bySysId.emplace(r.SysID, &r);
  std::set<std::int32_t> met{record.SysID};
  const KErcfRecord* current = &record;
  while (current->ParentSysid != current->SysID) {
    auto parent = bySysId.find(current->ParentSysid);
    if (parent == bySysId.end()) break;
    if (!met.insert(parent->second->SysID).second) return {record.XPOS, record.YPOS, true, true};
    if (level(*parent->second) == "G") return {0, 0, false, false};
    at.x += parent->second->XPOS;
    at.y += parent->second->YPOS;
    current = parent->second;
  }
  return at;
}

void Page::drawControl(RqEntry& rq, const Absolute& at) {
  const KErcfRecord& record = rq.RECORD;
  std::string kind = level(record);
  FqEntry fq;
  fq.NAME = record.FieldName.clipped();
  fq.PICTURE = rt::trim(record.FIELDPICTURE.view());
  fq.CHILDID = rq.CHILDID;
  ui::ControlDesc desc = kind == "L"   ? ui::line("", kUnplaced)
                         : kind == "X" ? ui::box("", kUnplaced)
                                       : ui::string("", "", kUnplaced);
  fq.SPECIAL = kind == "L" ? 1 : 0;
  fq.CONTROL = window_.create(0, desc.hide().transparent());
  if (kind == "B") {
    fq.BODY = 1;
    bodyControl = fq.CONTROL;
  }
  fq.XPOS = truncated(at.x / geometry_.scaleX + geometry_.origin.x);
  fq.YPOS = truncated(at.y / geometry_.scaleY + geometry_.origin.y + viewOffset);
  fq.WIDTH = truncated(record.WIDTH / geometry_.scaleX);
  fq.HEIGHT = truncated(record.HEIGHT / geometry_.scaleY);
  computeBounds(fq);
  rq.CHILDCONTROL = fq.CONTROL;
  model_.FQ.add(fq);
}

void Page::loadControls() {
  model_.FQ.free();
  model_.RQ.free();
  model_.MQ.free();
  std::vector<KErcfRecord> report;
  std::vector<std::string> stored;
  // Other programs' unsaved drops, read before and after the controls: a drop added or settled
  // meanwhile is known for what it was when its record was read.
  std::set<std::string> othersUnsaved = reports::DropLog().othersUnsaved();
  RCF = KErcfRecord();
  RCF.RDF_SysID = model_.reportId;
  KErcf.setAt(RCF_K_Level);
  for (KErcf.next(); rt::errorCode() == 0 && RCF.RDF_SysID == model_.reportId; KErcf.next()) {
    report.push_back(RCF);
    stored.push_back(KErcf.position());
  }
  othersUnsaved.merge(reports::DropLog().othersUnsaved());
  std::vector<bool> topLevel;
  counter = 0;
  for (std::size_t i = 0; i < report.size(); ++i) {
    const KErcfRecord& record = report[i];
    RqEntry rq;
    rq.RECORD = record;
    rq.stored = stored[i];
    if (othersUnsaved.count(rq.stored) != 0) rq.othersDrop = record;
    rq.CHILDID = rq.PARENTID = ++counter;
    Absolute at = placeOf(record, report);
    if (at.drawn) drawControl(rq, at);
    rq.PARENTCONTROL = rq.CHILDCONTROL;
    model_.RQ.add(rq);
    topLevel.push_back(at.cycle);
  }
  linkParents(topLevel);
  relateAncestors(model_);
  for (const FqEntry& fq : model_.FQ) applyProperties(fq);
  applyFilter();
  fitPointerArea();
  fitWindowToPage();
}

void Page::linkParents(const std::vector<bool>& topLevel) {
  std::map<std::int32_t, const RqEntry*> bySysId;
  for (const RqEntry& rq : model_.RQ) bySysId.emplace(rq.RECORD.SysID, &rq);
  for (std::size_t i = 1; i <= model_.RQ.records(); ++i) {
    RqEntry& rq = *model_.RQ.get(i);
    if (topLevel[i - 1] || rq.RECORD.ParentSysid == rq.RECORD.SysID) continue;
    auto parent = bySysId.find(rq.RECORD.ParentSysid);
    if (parent == bySysId.end()) continue;
    rq.PARENTID = parent->second->CHILDID;
    rq.PARENTCONTROL = parent->second->CHILDCONTROL;
  }
}

void Page::applyProperties(const FqEntry& fq) {
  const RqEntry* rq = entryOf(model_, fq.CHILDID);
  if (rq == nullptr) return;
  std::string kind = level(rq->RECORD);
  int control = fq.CONTROL;
  window_.hide(control);
  window_.setProp(control, ui::Prop::Text, kind == "B" ? fq.NAME.str() : sampleText(*rq, fq.NAME.str()));
  setRect(control, {fq.XPOS, fq.YPOS, fq.WIDTH, fq.HEIGHT});
  if (kind == "B") {
    setRect(bodyMarker_, {fq.XPOS, fq.YPOS, fq.WIDTH, fq.HEIGHT});
    window_.setProp(bodyMarker_, ui::Prop::Fill, kBodyFill);
  } else if (kind == "X" || kind == "L") {
    window_.setProp(control, ui::Prop::Colour, rq->RECORD.FONTCOLOR);
    window_.setProp(control, ui::Prop::LineWidth, truncated(rq->RECORD.FONTSIZE * geometry_.scale));
    if (kind == "X") window_.setProp(control, ui::Prop::Fill, rq->RECORD.OFFSET);
  } else {
    window_.setProp(control, ui::Prop::FontFace, rq->RECORD.TYPEFACE.clipped());
    window_.setProp(control, ui::Prop::FontSize, rq->RECORD.FONTSIZE);
    window_.setProp(control, ui::Prop::FontColour, rq->RECORD.FONTCOLOR);
    window_.setProp(control, ui::Prop::FontStyle, rq->RECORD.FONTSTYLE);
    window_.setProp(control, ui::Prop::Alignment,
                    std::string(1, static_cast<char>(alignmentOf(rq->RECORD.ALIGNMENT.clipped()))));
  }
  if (fq.DISPLAYED == 1) window_.unhide(control);
}

void Page::applyFilter() {
  std::string letters;
  for (char c : rt::upper(filter)) {
    if (c != ' ') letters += c;
  }
  bool bodyShown = false;
  for (std::size_t i = 1; i <= model_.FQ.records(); ++i) {
    FqEntry& fq = *model_.FQ.get(i);
    const RqEntry* rq = entryOf(model_, fq.CHILDID);
    std::string pageType = rq == nullptr ? "" : rt::upper(topLevelOf(model_, *rq)->RECORD.PAGETYPE.clipped());
    fq.DISPLAYED = pageType.find_first_of(letters) != std::string::npos ? 1 : 0;
    show(fq.CONTROL, fq.DISPLAYED == 1);
    if (fq.BODY == 1 && fq.DISPLAYED == 1) bodyShown = true;
  }
  show(bodyMarker_, bodyShown);
  // A control the view hides is no longer highlighted: keys no longer reach it.
  const FqEntry* shown = drawnEntry(highlighted);
  if (shown != nullptr && shown->DISPLAYED == 0) {
    clearNudge();
    current = 0;
    highlight();
  }
}

bool Page::writeBack() {
  if (!dirty) return true;
  // Every change is taken before any move is cleared: a control that only followed its parent
  // moved as far as the parent and keeps its place relative to it.
  struct Change {
    RqEntry* rq;
    std::int32_t dx, dy;
    bool x, y;
  };
  std::vector<Change> changes;
  for (std::size_t i = 1; i <= model_.FQ.records(); ++i) {
    const FqEntry* fq = model_.FQ.get(i);
    if (fq == nullptr) return memoryError(1);
    if (fq->MOVEDXPOS == 0 && fq->MOVEDYPOS == 0) continue;
    RqEntry* rq = entryOf(model_, fq->CHILDID);
    if (rq == nullptr) return memoryError(2);
    const FqEntry* parent = rq->PARENTID == rq->CHILDID ? nullptr : drawnEntryOfChild(rq->PARENTID);
    changes.push_back({rq, fq->MOVEDBYX - (parent == nullptr ? 0 : parent->MOVEDBYX),
                       fq->MOVEDBYY - (parent == nullptr ? 0 : parent->MOVEDBYY), fq->MOVEDXPOS != 0,
                       fq->MOVEDYPOS != 0});
  }
  for (const Change& change : changes) {
    if (change.x) change.rq->RECORD.XPOS += storedDistance(change.dx, geometry_.scaleX);
    if (change.y) change.rq->RECORD.YPOS += storedDistance(change.dy, geometry_.scaleY);
  }
  for (std::size_t i = 1; i <= model_.FQ.records(); ++i) {
    FqEntry& fq = *model_.FQ.get(i);
    fq.MOVEDXPOS = fq.MOVEDYPOS = 0;
    fq.MOVEDBYX = fq.MOVEDBYY = 0;
  }
  return true;
}

const FqEntry* Page::drawnEntryOfChild(std::int32_t childId) const {
  auto drawn = std::find_if(model_.FQ.begin(), model_.FQ.end(), [&](const FqEntry& e) { return e.CHILDID == childId; });
  return drawn == model_.FQ.end() ? nullptr : &*drawn;
}

void Page::reset() {
  for (const FqEntry& fq : model_.FQ) window_.destroy(fq.CONTROL);
  for (int* control : {&pointer_, &outer_, &title_, &paper_, &frame_, &region_, &highlight_, &bodyMarker_}) {
    if (*control != 0) window_.destroy(*control);
    *control = 0;
  }
  model_.FQ.free();
  model_.RQ.free();
  model_.PQ.free();
  model_.CQ.free();
  model_.MQ.free();
  bodyControl = 0;
  filter = "1FIL";
  viewOffset = 0;
  current = highlighted = boxShows_ = 0;
  dragging_ = false;
  clearNudge();
}

}  // namespace editor
