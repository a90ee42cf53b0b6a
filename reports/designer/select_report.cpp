/*
 * Shows source types and their formats as a tree kept in a flat queue, where `LEVEL` tells the
 * kinds of row apart and a type's formats follow it directly. `buildTree` fills the queue,
 * `expand` and `contract` add and remove format rows, and `rebuild` reads everything afresh after
 * a change. As row numbers shift, opened types and the remembered row are kept as level and record
 * position. Insert, change and delete go through `UpdateRDF`, steered by `GlobalRequest` and
 * judged by `GlobalResponse`. `run` answers a Sys ID only when `close` was given the completed
 * response, and 0 otherwise.
 */
#include "reports/designer/select_report.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reports/designer/update_rdf.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/bindings.h"
#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/prop.h"
#include "runtime/ui/toolbar_buttons.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/standard_warning.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/shared_globals.h"

namespace {

namespace ui = rt::ui;

constexpr std::string_view kSelectReportProcedure = "SelectReport";

namespace nav = rt::ui::toolbar;

// A row of the tree: the root (level 0), a source type (1; -1 contracted with formats) or a
// report format (2), with the position of its record.
struct TreeRow {
  // A format's text starts with its Sys ID, which `chooseRow` reads back, so the number must stay
  // in front.
  rt::String<200> DISPLAY;
  std::int32_t LEVEL = 0;
  // 1 once the row has been opened. `expand` does nothing at 1 and `contract` does nothing
  // otherwise, so formats are not inserted twice.
  std::int16_t LOADED = 0;
  rt::String<512> POSITION;
};

using Place = std::pair<std::int32_t, std::string>;  // a row's absolute level and record position

struct SelectReportControls {
  int tree = 0, insert = 0, change = 0, erase = 0, expandAll = 0, contractAll = 0, select = 0;
};

class Selection {
 public:
  std::int32_t run();

 private:
  ui::WindowDesc describe();
  void take(int event, int field);
  bool buildTree(bool expandAll);
  bool addFormats(std::size_t after, std::int32_t type, std::size_t& added);
  void rebuild();
  void expand(std::size_t row);
  void contract(std::size_t row);
  std::size_t insertFormats(std::size_t row);
  bool readAgain(rt::Table& table, std::size_t row, std::string_view name);
  void insert();
  bool change();
  void erase();
  void chooseRow();
  void doubleClick();
  void navigate(int request);
  void offerToolbar();
  void selectRow(std::size_t row);
  std::size_t current() const { return static_cast<std::size_t>(window_->choice(c_.tree)); }
  // The absolute level, so a contracted type counts as 1 too. A result of -1 can therefore only
  // mean that there is no such row.
  int levelOf(std::size_t row) const { return rel_.get(row) ? std::abs(rel_.get(row)->LEVEL) : -1; }
  Place placeOf(std::size_t row) const;
  void remember(std::size_t row);
  bool isExpanded(const Place& place) const;
  void close(std::int32_t response);

  rt::Queue<TreeRow> rel_{
      {rt::queueField("REL1::DISPLAY", &TreeRow::DISPLAY), rt::queueField("REL1::LEVEL", &TreeRow::LEVEL),
       rt::queueField("REL1::LOADED", &TreeRow::LOADED), rt::queueField("REL1::POSITION", &TreeRow::POSITION)}};
  // The opened rows, which outlive the queue: `buildTree` opens the source types found here again.
  std::vector<Place> expanded_;
  std::optional<Place> remembered_;
  std::vector<rt::Table*> tables_{&KErdf, &KErft};
  SelectReportControls c_;
  std::unique_ptr<ui::Window> window_;
  // Stays 0 when the user shuts the window without going through `close`; `run` then gives no Sys
  // ID unless that equals the completed response.
  std::int32_t response_ = 0;
  std::int32_t result_ = 0;
};

ui::WindowDesc Selection::describe() {
  return ui::window("Select a Report", {0, 0, 260, 200})
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?RELTREE", {4, 4, 252, 170}, "400L(1)T@s100@")
              .from(rel_)
              .alert(ui::Key::CtrlRight)
              .alert(ui::Key::CtrlLeft)
              .alert(ui::Key::MouseLeft2)
              .alert(ui::Key::MouseRight)
              .numbered(c_.tree),
          ui::button("?INSERT", "&Insert", {4, 180, 38, 14}).numbered(c_.insert),
          ui::button("?CHANGE", "&Change", {46, 180, 38, 14}).numbered(c_.change),
          ui::button("?DELETE", "&Delete", {88, 180, 38, 14}).numbered(c_.erase),
          ui::button("?EXPANDALL", "&Expand All", {130, 180, 40, 14}).numbered(c_.expandAll),
          ui::button("?CONTRACTALL", "Co&ntract All", {172, 180, 44, 14}).numbered(c_.contractAll),
          ui::button("?SELECT", "&Select", {220, 180, 36, 14}).numbered(c_.select),
      });
}

Place Selection::placeOf(std::size_t row) const {
  const TreeRow* r = rel_.get(row);
  // A missing row gives level 0 and an empty position, the same place as the root's, so `remember`
  // checks that the row exists first.
  return r ? Place{std::abs(r->LEVEL), r->POSITION.str()} : Place{};
}

bool Selection::isExpanded(const Place& place) const {
  return std::find(expanded_.begin(), expanded_.end(), place) != expanded_.end();
}

void Selection::remember(std::size_t row) {
  if (rel_.get(row)) remembered_ = placeOf(row);
}

// The formats of source type `type`, as rows after row `after`; false after a read error (warning
// 35 shown).
bool Selection::addFormats(std::size_t after, std::int32_t type, std::size_t& added) {
  added = 0;
  // Clearing the record leaves nothing of an earlier read in the key fields. The loop then reads
  // in key order until another source type or the end of the table comes up.
  KErdf.decl().layout->clear(KErdf.record());
  RDF.RFT_SysID = type;
  KErdf.setAt(RDF_K_RFT);
  for (KErdf.next(); rt::errorCode() == 0 && RDF.RFT_SysID == type; KErdf.next()) {
    TreeRow row;
    row.DISPLAY = std::to_string(RDF.SysID) + " " + std::string(RDF.ReportName.clipped());
    row.LEVEL = 2;
    row.POSITION = KErdf.position();
    // Row numbers count from 1. With `after` 4 the formats become rows 5, 6 and 7, and `added`
    // ends at 3.
    rel_.addAt(after + ++added, row);
  }
  // Meeting another source type leaves the error code at 0, and running off the table gives the
  // record-not-available code; both are normal ends.
  if (rt::errorCode() != 0 && rt::errorCode() != rt::errRecordNotAvailable) {
    shell::ShowWarningWithName(35, "KErdf");
    return false;
  }
  return true;
}

bool Selection::buildTree(bool expandAll) {
  rel_.free();
  TreeRow root;
  root.DISPLAY = "Reports";
  rel_.add(root);
  // The source types are copied out first, since `next` overwrites the RFT buffer, and the end of
  // this read is judged before the KErdf reads below change the error code.
  std::vector<std::pair<KErftRecord, std::string>> types;
  KErft.set();
  for (KErft.next(); rt::errorCode() == 0; KErft.next()) types.emplace_back(RFT, KErft.position());
  if (rt::errorCode() != rt::errRecordNotAvailable) {
    shell::ShowWarningWithName(35, "");
    return false;
  }
  for (const auto& [type, position] : types) {
    TreeRow row;
    row.DISPLAY = type.FileType.str();
    row.LEVEL = 1;
    row.POSITION = position;
    rel_.add(row);
    // The row just added is the last one, so its number equals the count, and its formats go in
    // directly behind it.
    std::size_t at = rel_.records();
    if (expandAll || isExpanded({1, position})) {
      rel_.get(at)->LOADED = 1;
      if (expandAll) expanded_.emplace_back(1, position);
      std::size_t added = 0;
      if (!addFormats(at, type.SysID, added)) return false;
    } else {
      // For a closed type one read tells whether it has formats. For type 7, a first record of
      // type 7 makes the level -1; a record of type 9 or the end of the table leaves it at 1, with
      // nothing to open.
      KErdf.decl().layout->clear(KErdf.record());
      RDF.RFT_SysID = type.SysID;
      KErdf.setAt(RDF_K_RFT);
      KErdf.next();
      if (rt::errorCode() == 0 && RDF.RFT_SysID == type.SysID) rel_.get(at)->LEVEL = -1;
      if (rt::errorCode() != 0 && rt::errorCode() != rt::errRecordNotAvailable) {
        shell::ShowWarningWithName(35, "KErdf");
        return false;
      }
    }
  }
  return true;
}

// The tree built again with the remembered row selected again, when it is still shown.
void Selection::rebuild() {
  // After a failed read the tree is incomplete, so the window is closed as cancelled instead of
  // showing it.
  if (!buildTree(false)) return close(request::RequestCancelled);
  if (remembered_) {
    for (std::size_t row = 1; row <= rel_.records(); ++row) {
      if (placeOf(row) == *remembered_) return selectRow(row);
    }
  }
  window_->display();
}

void Selection::selectRow(std::size_t row) {
  window_->select(c_.tree, static_cast<int>(row));
  window_->display();
}

// The formats of the source-type row `row` inserted after it; answers how many.
std::size_t Selection::insertFormats(std::size_t row) {
  // The row keeps the record's position but not its Sys ID, so the type is read again to get it.
  // When that fails nothing is inserted and the count is 0.
  KErft.reget(rel_.get(row)->POSITION.str());
  std::size_t added = 0;
  if (rt::errorCode() == 0) addFormats(row, RFT.SysID, added);
  return added;
}

void Selection::expand(std::size_t row) {
  TreeRow* r = rel_.get(row);
  // The root is never contracted, and a row already opened would get its formats and its entry in
  // `expanded_` a second time.
  if (!r || r->LOADED == 1 || r->LEVEL == 0) return;
  r->LEVEL = std::abs(r->LEVEL);
  r->LOADED = 1;
  expanded_.push_back(placeOf(row));
  if (r->LEVEL == 1) insertFormats(row);
  window_->display();
}

void Selection::contract(std::size_t row) {
  TreeRow* r = rel_.get(row);
  if (!r || r->LOADED != 1) return;
  // The rows below are removed while their level is deeper than this one. For a type in row 2 with
  // formats in rows 3 and 4, row 3 is removed twice, and the next type, level 1, stops the loop.
  int level = std::abs(r->LEVEL);
  r->LEVEL = -level;
  r->LOADED = 0;
  std::erase(expanded_, placeOf(row));
  while (rel_.get(row + 1) && std::abs(rel_.get(row + 1)->LEVEL) > level) rel_.remove(row + 1);
  window_->display();
}

// The record of `row` read again into its table's buffer. When another station deleted it, the
// user is told (warning 35 with the table's name) and the tree is built again.
bool Selection::readAgain(rt::Table& table, std::size_t row, std::string_view name) {
  table.reget(rel_.get(row)->POSITION.str());
  if (rt::errorCode() == 0) return true;
  shell::ShowWarningWithName(35, name);
  // The rebuild replaces the rows, so `row` no longer names the same record; callers must return
  // at once on false.
  rebuild();
  return false;
}

void Selection::insert() {
  std::size_t row = current();
  // The root has no source type to insert under. From a format the search goes up to its type: row
  // 4 with its type in row 2 ends at 2.
  if (levelOf(row) < 1) return;
  while (row > 1 && levelOf(row) != 1) --row;
  if (!readAgain(KErft, row, "KErft")) return;
  // The new format starts from an empty record with only its source type filled in.
  KErdf.decl().layout->clear(KErdf.record());
  RDF.RFT_SysID = RFT.SysID;
  GlobalRequest = request::InsertRecord;
  VCRRequest = 0;
  UpdateRDF();
  if (GlobalResponse != request::RequestCompleted) return;
  // After a completed form KErdf stands on the added record, so its position lets `rebuild` select
  // the new row if its type is open.
  remembered_ = Place{2, KErdf.position()};
  rebuild();
}

// False when the format could not be read again.
bool Selection::change() {
  std::size_t row = current();
  // True says only that no read failed, not that a format was changed; a cancelled form answers
  // true as well.
  if (levelOf(row) != 2) return true;
  if (!readAgain(KErdf, row, "KErdf")) return false;
  GlobalRequest = request::ChangeRecord;
  VCRRequest = 0;
  UpdateRDF();
  if (GlobalResponse != request::RequestCompleted) return true;
  remembered_ = Place{2, KErdf.position()};
  rebuild();
  return true;
}

// Every way of deleting a format deletes its controls with it: a later format that gets the
// same Sys ID (the highest + 1) must not inherit them. A format another station deleted leaves
// the table on no record: the form's delete finds nothing and says so, and the tree is built again.
void Selection::erase() {
  std::size_t row = current();
  if (levelOf(row) != 2) return;
  KErdf.reget(rel_.get(row)->POSITION.str());
  // Noted before the form runs, because its own table calls change the error code.
  bool gone = rt::errorCode() != 0;
  GlobalRequest = request::DeleteRecord;
  VCRRequest = 0;
  UpdateRDF();
  if (GlobalResponse == request::RequestCompleted || gone) rebuild();
}

void Selection::chooseRow() {
  std::size_t row = current();
  if (levelOf(row) != 2) return close(request::RequestCancelled);
  if (!readAgain(KErdf, row, "KErdf")) return;
  // `atoi` stops at the space after the number, so "12 Monthly totals" gives 12.
  result_ = std::atoi(std::string(rel_.get(row)->DISPLAY.clipped()).c_str());
  RDF.SysID = result_;
  close(request::RequestCompleted);
}

void Selection::doubleClick() {
  // The format is edited first and then chosen, even when the form was cancelled. A completed
  // change rebuilds the tree and selects the same format again, so `chooseRow` still finds it;
  // after a failed read the selected row may be another one, and nothing is chosen.
  if (change()) chooseRow();
}

void Selection::close(std::int32_t response) {
  response_ = response;
  // Posted, so the window ends through its own loop and `take` still saves its position.
  ui::post(ui::Event::CloseWindow);
}

// The frame's tool bar, when there is one: Insert, Change and Delete as the window's own
// buttons, the record-navigation buttons walking the tree, and no help.
void Selection::offerToolbar() {
  ui::Window& w = *window_;
  if (w.propNumber(nav::Insert, ui::Prop::Type) == 0) return;
  for (auto [button, own] : {std::pair{nav::Insert, c_.insert}, {nav::Change, c_.change}, {nav::Delete, c_.erase}}) {
    w.setProp(button, ui::Prop::Disabled, w.propNumber(own, ui::Prop::Disabled));
  }
  static constexpr std::pair<int, const char*> kNavigation[] = {
      {nav::NextParent, "Go to next parent record"},
      {nav::Parent, "Go to parent record"},
      {nav::NextSimilar, "Go to next similar record"},
      {nav::PreviousSimilar, "Go to previous similar record"},
      {nav::Next, "Go to next record"},
      {nav::Previous, "Go to previous record"},
  };
  for (auto [button, tip] : kNavigation) w.setProp(button, ui::Prop::Tip, tip);
  w.enable(nav::NextParent, nav::Previous);
  w.disable(nav::Help);
}

void Selection::navigate(int request) {
  std::size_t row = current();
  int level = levelOf(row);
  if (level < 0) return;
  switch (request) {
    case nav::Insert: return insert();
    case nav::Change: change(); return;
    case nav::Delete: return erase();
    case nav::Previous: {
      if (row <= 1) return;
      std::size_t target = row - 1;
      // A contracted type above is opened so that its last format comes next. From row 5, with
      // such a type in row 4 holding 3 formats, rows 5 to 7 are added and the target becomes 7.
      while (rel_.get(target)->LEVEL < 0) {
        std::size_t before = rel_.records();
        expand(target);
        target += rel_.records() - before;
        if (rel_.records() == before) break;
      }
      return selectRow(target);
    }
    // Opening the row first makes its first format the next row. The minimum keeps the last row
    // selected at the end of the tree.
    case nav::Next: expand(row); return selectRow(std::min(row + 1, rel_.records()));
    case nav::PreviousSimilar:
      for (std::size_t i = row - 1; i >= 1; --i) {
        if (levelOf(i) == level) return selectRow(i);
        // A contracted type may hide rows of the wanted level. If row 4 opens 3 formats, `i`
        // becomes 8 and the loop's step makes it 7, the last of them. If none appear, the same row
        // is looked at once more, now with a positive level, and passed.
        if (rel_.get(i)->LEVEL < 0 && levelOf(i) < level) {
          std::size_t before = rel_.records();
          expand(i);
          i += rel_.records() - before + 1;  // look at the rows it opened, from the last
        }
      }
      return;
    case nav::NextSimilar:
      for (std::size_t i = row + 1; i <= rel_.records(); ++i) {
        if (levelOf(i) == level) return selectRow(i);
        // The opened rows land directly after `i` and the loop reads the count afresh on each
        // turn, so it meets them next.
        if (rel_.get(i)->LEVEL < 0 && levelOf(i) < level) expand(i);
      }
      return;
    case nav::Parent:
      // Only a format has a parent to go to here; from a source type the root is not offered.
      if (level <= 1) return;
      for (std::size_t i = row - 1; i >= 1; --i) {
        if (levelOf(i) == level - 1) return selectRow(i);
      }
      return;
    case nav::NextParent:
      if (level <= 1) return;
      for (std::size_t i = row + 1; i <= rel_.records(); ++i) {
        if (levelOf(i) == level - 1) return selectRow(i);
      }
      return;
    default: return;
  }
}

void Selection::take(int event, int field) {
  ui::Window& w = *window_;
  // The tool-bar buttons are numbered in one run from Insert to Previous, so a range test picks
  // them out before the window's own controls are compared.
  if (event == ui::Event::Accepted && field >= nav::Insert && field <= nav::Previous) return navigate(field);
  switch (event) {
    case ui::Event::Rejected:
      ui::beep(150, 16);
      w.select(field);
      return;
    case ui::Event::GainFocus:
      // The selected row must be noted first, because the rebuild frees the rows. Reading the
      // tables again on focus also brings in formats added or removed meanwhile.
      remember(current());
      rebuild();
      return;
    case ui::Event::CloseWindow:
    case ui::Event::CloseDown: shell::SaveWindowPosition(shell::kPositionIni, kSelectReportProcedure); return;
    default: break;
  }
  if (field == c_.tree) {
    if (event == ui::Event::Expanded) return expand(current());
    if (event == ui::Event::Contracted) return contract(current());
    if (event == ui::Event::Accepted) return doubleClick();
    if (event != ui::Event::AlertKey) return;
    switch (ui::keycode()) {
      case ui::Key::CtrlRight: return expand(current());
      case ui::Key::CtrlLeft: return contract(current());
      case ui::Key::MouseLeft2: return doubleClick();
      case ui::Key::MouseRight: {
        int row = w.propNumber(c_.tree, ui::Prop::MouseRow);
        // A press outside the rows leaves the selection alone, and the menu then acts on the row
        // selected before.
        if (row > 0) w.select(c_.tree, row);
        switch (w.popup("&Insert|&Change|&Delete")) {
          case 1: return insert();
          case 2: change(); return;
          case 3: return erase();
          default: return;
        }
      }
      default: return;
    }
  }
  if (event != ui::Event::Accepted) return;
  if (field == c_.insert) return insert();
  if (field == c_.change) {
    change();
    return;
  }
  if (field == c_.erase) return erase();
  if (field == c_.select) return chooseRow();
  if (field == c_.expandAll || field == c_.contractAll) {
    // Built afresh, every source type open or closed; the remembered row is not selected again.
    expanded_.clear();
    // Expand All enters each type in the list just emptied, so none stands there twice. Contract
    // All leaves it empty, so a later `rebuild` keeps the types closed.
    if (!buildTree(field == c_.expandAll)) return close(request::RequestCancelled);
    w.display();
  }
}

std::int32_t Selection::run() {
  rt::BindScope bindings;
  shell::takeCallerRequest();
  shell::openTablesForUse(tables_);
  window_ = std::make_unique<ui::Window>(describe());
  // The tree is built before the window opens, so a failed read never shows a window; the tables
  // are still released and the caller still gets an answer.
  if (buildTree(false)) {
    window_->open();
    std::uint16_t instance = shell::RegisterWindow(kSelectReportProcedure);
    shell::ScaleWindowFont();
    window_->select(c_.tree, 1);
    offerToolbar();
    shell::RestoreWindowPosition(shell::kPositionIni, kSelectReportProcedure);
    shell::acceptEvents(*window_, "RAPTIQ - " + std::string(kSelectReportProcedure),
                        [this](int event, int field) { take(event, field); });
    shell::UnregisterWindow(instance);
  } else {
    response_ = request::RequestCancelled;
  }
  shell::releaseTablesForUse(tables_);
  if (response_ != request::RequestCompleted) result_ = 0;
  // The answer is left in the RDF buffer as well, 0 included, so the Sys ID there agrees with the
  // returned one.
  RDF.SysID = result_;
  shell::answerCaller(response_);
  return result_;
}

}  // namespace

std::int32_t SelectReport() {
  Selection selection;
  return selection.run();
}
