/*
 * Shows a table in a list control one page at a time and handles scrolling, searching, changes of
 * order and calls of the update form. The constructor resolves the orders, attach connects the
 * window, and choose fills the first page; after that handle receives the events. Rows keep the
 * shown values and a record position, and page reads start again from such a position. The table's
 * record buffer is shared by reading, searching and the form, so many steps depend on what it
 * holds at that moment. notRead_ carries from one fetch to its caller how many rows were lacking.
 */
#include "shell/templates/browse_list.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "runtime/base/bindings.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/field_ref.h"
#include "runtime/ui/dialogs.h"
#include "shell/standard_warning.h"
#include "suite/varnix32/shared_globals.h"

namespace shell {

namespace ui = rt::ui;

namespace {

// The fields of a key's components, in order.
std::vector<rt::FieldId> keyFields(rt::Table& table, const rt::KeyDecl& key) {
  std::vector<rt::FieldId> fields;
  std::istringstream components{std::string(key.components)};
  for (std::string name; components >> name;) {
    const rt::FieldInfo* field = table.decl().layout->find(name);
    // A name outside the layout is an error in the declaration. Skipping it would shift the later
    // components and give the order a wrong sort field.
    if (field == nullptr) throw std::logic_error("no field " + name + " in " + std::string(table.decl().label));
    fields.emplace_back(table, *field);
  }
  return fields;
}

template <class Source>
std::vector<std::string> fieldNames(const std::vector<Source>& fields) {
  std::vector<std::string> names;
  for (const Source& field : fields) names.push_back(field.name);
  return names;
}

// A range value as its bound name reads and sets it.
class RangeValue final : public rt::BoundValue {
 public:
  explicit RangeValue(rt::Value& value) : value_(value) {}
  rt::Value get() const override { return value_; }
  void set(const rt::Value& value) override { value_ = value; }

 private:
  // Refers to an element of rangeValues_, so those vectors must not grow or shrink while the name
  // is bound.
  rt::Value& value_;
};

// The lowest starting value for a search: blank for text, 0 for a number.
rt::Value cleared(const rt::FieldId& field) { return field.isText() ? rt::Value::text("") : rt::Value::number(0); }

// An empty value gives a blank, which stepLocator never searches for. The cast is needed because
// toupper is undefined for negative char values.
char firstCapital(const rt::Value& v) {
  std::string text = v.asText();
  return text.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

}  // namespace

// Builds five vectors in parallel, all indexed by the order's number. Members are initialised in
// the order of their declaration, and columnSources reads desc_ and parts_, so these two must be
// declared before fields_.
BrowseList::BrowseList(BrowseListDesc desc, const ListParts& parts, std::span<rt::Table* const> tables,
                       BrowseHost& host)
    : desc_(std::move(desc)), parts_(parts), host_(host), fields_(columnSources()), rows_(fieldNames(fields_)) {
  for (std::size_t o = 0; o < desc_.orders.size(); ++o) {
    // The list of locator entries may be shorter than the list of orders; the orders beyond it get
    // none.
    std::string locator = o < parts.locators.size() ? parts.locators[o] : std::string{};
    orders_.push_back(resolve(desc_.orders[o], std::move(locator), tables));
    views_.push_back(std::make_unique<rt::View>(*desc_.table, *orders_.back().key, orders_.back().filter));
    rangeValues_.emplace_back(orders_.back().links.size(), rt::Value::number(0));
    locatorText_.emplace_back();
    stops_.emplace_back();
  }
}

// Finds where each column takes its value. A column is matched by the address of its variable:
// first against the computed row fields, then as a field of the browsed table.
std::vector<BrowseList::ColumnSource> BrowseList::columnSources() const {
  rt::Table* own[] = {desc_.table};
  std::vector<ColumnSource> sources;
  for (rt::VariableRef column : parts_.columns) {
    auto computed = std::find_if(desc_.rowFields.begin(), desc_.rowFields.end(),
                                 [&](const RowField& f) { return f.variable.where.at == column.at; });
    if (computed != desc_.rowFields.end()) {
      sources.push_back({std::nullopt, computed->variable.value, computed->name});
    } else {
      rt::FieldId field = rt::fieldOf(own, column);
      sources.push_back({field, nullptr, field.name()});
    }
  }
  return sources;
}

// Turns an order's description into what the other methods use: the filter text, the linked fields
// with their parents, and the field that locators and the thumb work on. Two range parts give a
// filter such as "A = P AND B = Q".
BrowseList::Order BrowseList::resolve(const BrowseOrder& order, std::string locatorEntry,
                                      std::span<rt::Table* const> tables) const {
  rt::Table* own[] = {desc_.table};
  std::vector<rt::FieldId> components = keyFields(*desc_.table, *order.key);
  Order resolved{order.key, order.locator, components.front(), {}, {}, {}, {}, std::move(locatorEntry), {}};
  for (const RangePart& part : order.range) {
    rt::FieldId link = rt::fieldOf(own, part.link);
    // A parent with a bound name appears under it in the filter; one without must be a field of
    // one of `tables` and appears under the field's name.
    std::string parent = part.boundAs.empty() ? rt::fieldOf(tables, part.parent.where).name() : part.boundAs;
    if (!resolved.filter.empty()) resolved.filter += " AND ";
    resolved.filter += link.name() + " = " + parent;
    resolved.links.push_back(link);
    resolved.parents.push_back(part.parent.value);
    resolved.boundAs.push_back(part.boundAs);
  }
  auto linked = [&](const rt::FieldId& f) {
    return std::find(resolved.links.begin(), resolved.links.end(), f) != resolved.links.end();
  };
  // The range fixes the linked components, so the first one that is not linked is what the user
  // sees the list sorted by. With the key A B C and a range on A, the field is B and C goes to
  // `clears`. When the range fixes all of them, the last component serves and `clears` stays
  // empty.
  auto free = std::find_if_not(components.begin(), components.end(), linked);
  auto field = free != components.end() ? free : std::prev(components.end());
  resolved.field = *field;
  resolved.clears.assign(std::next(field), components.end());
  return resolved;
}

// Makes the filters see the copies in rangeValues_ and not the parents themselves, so the range in
// force changes when choose copies new values and not before.
void BrowseList::bindRangeValues() {
  for (std::size_t o = 0; o < orders_.size(); ++o) {
    for (std::size_t p = 0; p < orders_[o].boundAs.size(); ++p) {
      const std::string& name = orders_[o].boundAs[p];
      // An empty name is skipped: that filter names a field of a table, which has to be bound
      // separately, as bindRecords does.
      if (!name.empty()) rt::Bindings::current().bind(name, std::make_shared<RangeValue>(rangeValues_[o][p]));
    }
  }
}

// 0 stands for a control the window does not have; the callers test for it before they use the
// number.
int BrowseList::control(const std::string& use) const { return use.empty() ? 0 : window_->number(use); }

// Must run before a method that touches the window. The list's number is needed by pageRows, so
// the read-ahead is set last.
void BrowseList::attach(ui::Window& window) {
  window_ = &window;
  list_ = control(parts_.list);
  select_ = control(parts_.select);
  insert_ = control(parts_.insert);
  change_ = control(parts_.change);
  remove_ = control(parts_.remove);
  for (auto& view : views_) view->setReadAhead(static_cast<std::size_t>(pageRows()));
}

// At least one row, even when the control reports none, so that a page read always asks for a
// record.
int BrowseList::pageRows() const { return std::max(1, window_->propNumber(list_, ui::Prop::Rows)); }

// ---- choosing the order

void BrowseList::choose(int order, bool force) {
  // Decides how much must be read again. order_ is below 0 until the first call, which therefore
  // counts as a change of order.
  int previous = order_;
  order_ = order;
  bool rangeChanged = false;
  if (order != previous && current().locator == Locator::Incremental) locatorText_[order].clear();
  std::vector<rt::Value>& range = rangeValues_[static_cast<std::size_t>(order)];
  // Parents are compared just when the order stays the same, since a new order is read again in
  // any case. rangeChanged thus stays false on a change of order, and the highlighted record is
  // kept.
  if (order == previous) {
    for (std::size_t p = 0; p < range.size(); ++p) {
      if (compare(current().parents[p]->get(), range[p]) != 0) rangeChanged = true;
    }
  }
  // Nothing changed, so the page stays; the buffer is filled again because the caller may have
  // used it for something else.
  if (order == previous && !rangeChanged && !force) {
    if (hasRows()) recordFromRow();
    return;
  }
  // From here on these copies are the range; a parent that changes later has no effect until the
  // next call.
  for (std::size_t p = 0; p < range.size(); ++p) range[p] = current().parents[p]->get();
  // Must come before the view is reopened: the rows still belong to the old page, and the
  // highlighted record has to be in the buffer for locateInView to find it in the new order.
  bool reread = fetchHighlighted();
  rewindView();
  // The first fill starts at the top unless the window selects a record or is told to open on one.
  // Later fills start at the top after a change of range and otherwise stay on the record.
  bool fromStart = previous >= 0 ? rangeChanged : !(host_.selectMode() || desc_.opensOnRecord);
  if (fromStart) {
    rows_.clear();
    // With no rows left, this mode rewinds the view and reads from its beginning.
    reloadPage(Refresh::FromPage);
    signalNewSelection();
  } else {
    // The record read again is found by its place, so that it stays highlighted among records of
    // equal key values; the caller's record at the first fill, or a record gone, by its values.
    locateInView(previous >= 0 && reread ? Locate::ByPosition : Locate::ByValue);
  }
  if (hasRows()) recordFromRow();
  buildThumbStops();
}

// ---- the view

void BrowseList::prepareKey() {
  // Writes the range values into the linked fields of the buffer, so that a search by key values
  // starts inside the range and a new record belongs to its parent. The buffer's other fields are
  // untouched.
  for (std::size_t p = 0; p < current().links.size(); ++p) {
    current().links[p].set(rangeValues_[static_cast<std::size_t>(order_)][p]);
  }
}

void BrowseList::rewindView() {
  // Closing and opening again makes the view take up the present range values. Afterwards next
  // reads the first record and previous the last.
  view().close();
  prepareKey();
  view().open();
  if (rt::errorCode() == 0) view().set();
  // Covers a failure of either step. The warning does not stop the caller, which goes on to read.
  if (rt::errorCode() != 0) ShowWarning(36);
}

void BrowseList::locateInView(Locate mode) {
  // Shows the page around the record in the buffer, found by its position or by its key values.
  // The table is placed while the view is closed, and the view opened after that reads on from
  // there.
  view().close();
  std::string position = mode == Locate::ByPosition ? desc_.table->position(*current().key) : std::string{};
  if (!position.empty()) {
    highlightedPosition_ = position;
    desc_.table->reset(*current().key, position);
  } else {
    prepareKey();
    desc_.table->setAt(*current().key);
  }
  view().open();
  if (rt::errorCode() != 0) ShowWarning(36);
  rows_.clear();
  // Reads one record without adding a row, just to learn whether anything lies at or after the
  // place. If not, notRead_ stays 1 and the last page is shown; otherwise that record becomes the
  // first row.
  fetchRows(1, true, false);
  reloadPage(notRead_ > 0 ? Refresh::LastPage : Refresh::FromView);
  signalNewSelection();
}

// Needs the record already in the buffer, as after an insert or change; its position is taken from
// there.
void BrowseList::showCurrentRecord() {
  locateInView(Locate::ByPosition);
  buildThumbStops();
}

void BrowseList::refreshPage() {
  // No order has been chosen yet, so there is no view to read from.
  if (order_ < 0) return;
  reloadPage(Refresh::FromPage);
}

void BrowseList::reloadPage(Refresh mode) {
  ui::setWaitCursor(true);
  std::string wanted;
  if (mode == Refresh::FromView) {
    // The record has just been read by the probe. Resetting to its position makes the next read
    // return it again, as the first row.
    wanted = view().position();
    view().reset(wanted);
    rows_.clear();
  } else if (!rows_.empty()) {
    // After a delete the highlight may point past the end: with row 10 of 10 removed, nine rows
    // remain and row 9 is taken.
    int at = highlighted_ >= 1 && highlighted_ <= static_cast<int>(rows_.records()) ? highlighted_
                                                                                    : static_cast<int>(rows_.records());
    wanted = rows_.row(static_cast<std::size_t>(at)).position;
    // Both positions must be copied before the rows are cleared. The page starts again at its old
    // first row, so the list does not jump.
    std::string top = rows_.row(1).position;
    rows_.clear();
    view().reset(top);
  } else {
    rewindView();
  }
  bool forward = mode != Refresh::LastPage;
  fetchRows(pageRows(), forward, true);
  // A page that came out short near one end is filled from the other side. With ten rows to show
  // and four read forward, the remaining six are read backward and put in front. Without a wanted
  // row the read began at an end of the view, so there is nothing on the other side.
  if (!wanted.empty() && notRead_ > 0) {
    // Even the old first row found no successor, so the backward read starts from the end of the
    // view.
    if (rows_.empty()) rewindView();
    fetchRows(notRead_, !forward, true);
  }
  showPage(wanted, mode == Refresh::LastPage);
  ui::setWaitCursor(false);
}

void BrowseList::showPage(const std::string& wanted, bool last) {
  int count = static_cast<int>(rows_.records());
  int entry = control(current().locatorEntry);
  if (count > 0) {
    if (entry != 0) window_->enable(entry);
    // A wanted row that is no longer on the page leaves the highlight on the last row; without one
    // it goes to the first or last, depending on the end read from.
    highlighted_ = wanted.empty() ? (last ? count : 1) : count;
    for (int r = 1; r <= count && !wanted.empty(); ++r) {
      if (rows_.row(static_cast<std::size_t>(r)).position == wanted) {
        highlighted_ = r;
        break;
      }
    }
    highlight();
    recordFromRow();
  } else {
    // An empty list must not leave the fields of an earlier record in the buffer.
    clearRecord();
    if (entry != 0) window_->disable(entry);
    highlighted_ = 0;
    highlight();
  }
  // Insert is left alone, since it is possible in an empty list too.
  for (int button : {change_, remove_}) {
    if (button == 0) continue;
    count > 0 ? window_->enable(button) : window_->disable(button);
  }
}

// Reads up to `count` records beyond the page's edge in the given direction. notRead_ counts down
// and keeps the shortfall: when two of five are found it stays at 3, and reloadPage and onScroll
// work with that.
void BrowseList::fetchRows(int count, bool forward, bool addRows) {
  notRead_ = count;
  if (failed_) return;
  std::string start;
  if (!rows_.empty()) {
    // Going forward continues after the last row, going backward before the first. An empty page
    // leaves the view where the caller has put it.
    start = forward ? rows_.row(rows_.records()).position : rows_.row(1).position;
    view().reset(start);
  }
  bool skipFirst = !start.empty();
  while (notRead_ > 0) {
    forward ? view().next() : view().previous();
    int error = rt::errorCode();
    if (error == rt::errRecordNotAvailable) return endOfData();
    if (error != 0) {
      // Set once and tested at the top, so a failing table gives one warning and not one for each
      // fetch while the window is closing.
      failed_ = true;
      ShowWarningWithName(35, desc_.table->decl().label);
      ui::post(ui::Event::CloseWindow);
      return;
    }
    if (skipFirst) {
      skipFirst = false;
      // After the reset the edge row itself comes back first and is passed over. If it has been
      // deleted meanwhile, another record comes back, which is new and counts as a row.
      if (view().position() == start) continue;
    }
    if (addRows) {
      // A full page loses a row at the opposite end for each one added, so it slides and does not
      // grow.
      if (static_cast<int>(rows_.records()) >= pageRows()) rows_.remove(forward ? 1 : rows_.records());
      forward ? rows_.append(rowFromRecord()) : rows_.prepend(rowFromRecord());
    }
    --notRead_;
  }
}

// Puts the range values back into the parents once a read has run off the end, so that choose
// finds them equal to its copies and sees no change of range.
void BrowseList::endOfData() {
  for (std::size_t p = 0; p < current().parents.size(); ++p) {
    current().parents[p]->set(rangeValues_[static_cast<std::size_t>(order_)][p]);
  }
}

// ---- rows and the record buffer

BrowseRow BrowseList::rowFromRecord() {
  BrowseRow row;
  // Must come first: the computed columns are taken from variables that this step fills from the
  // record just read.
  if (desc_.fillRow) desc_.fillRow();
  for (const ColumnSource& field : fields_) row.values.push_back(field.get());
  row.position = view().position();
  return row;
}

// Restores just the shown columns; the buffer's other fields keep what they held. Where the whole
// record is needed, fetchHighlighted reads it from the table.
void BrowseList::recordFromRow() {
  if (highlighted_ < 1 || highlighted_ > static_cast<int>(rows_.records())) return;
  const BrowseRow& row = rows_.row(static_cast<std::size_t>(highlighted_));
  for (std::size_t f = 0; f < fields_.size(); ++f) fields_[f].set(row.values[f]);
}

void BrowseList::clearRecord() { desc_.table->decl().layout->clear(desc_.table->record()); }

void BrowseList::highlight() { window_->setProp(list_, ui::Prop::Choice, highlighted_); }

void BrowseList::signalNewSelection() {
  // Several changes during one event post a single selection event; onNewSelection clears the flag
  // when it arrives.
  if (newSelectionPosted_) return;
  newSelectionPosted_ = true;
  ui::post(ui::Event::NewSelection, list_);
}

// Reads the whole highlighted record from the table. On false, lostError_ tells the cases apart: 0
// means there was no row to read, another value that the row's record could not be read.
bool BrowseList::fetchHighlighted() {
  lostError_ = 0;
  if (rows_.empty()) return false;
  int choice = window_->choice(list_);
  if (choice >= 1 && choice <= static_cast<int>(rows_.records())) highlighted_ = choice;
  if (highlighted_ < 1) return false;
  // Set before the read, so that this very read is the one a later put is checked against.
  desc_.table->watch();
  desc_.table->reget(rows_.row(static_cast<std::size_t>(highlighted_)).position);
  lostError_ = rt::errorCode();
  return lostError_ == 0;
}

void BrowseList::warnRecordLost() {
  // Calls made since the failed read may have changed the error state, and the warning takes its
  // text from there.
  rt::setError(lostError_);
  ShowWarningWithName(35, desc_.table->decl().label);
  lostError_ = 0;
}

void BrowseList::showLostRecord() {
  warnRecordLost();
  reloadPage(Refresh::FromPage);
  buildThumbStops();
  signalNewSelection();
  window_->select(list_);
  host_.refreshWindow();
}

// ---- the thumb

void BrowseList::buildThumbStops() {
  // Reads the two ends of the range and divides what lies between into stops for the thumb.
  if (desc_.thumb != ThumbKind::Stops || failed_) return;
  rt::Table& table = *desc_.table;
  // Reading the ends overwrites the buffer, which must still hold the highlighted record
  // afterwards; each way out below copies it back.
  std::vector<std::byte> kept(table.record(), table.record() + table.decl().layout->size);
  rt::Value ends[2];
  for (int end = 0; end < 2; ++end) {
    rewindView();
    // The view is rewound before each read, so ends[0] is the last record's value and ends[1] the
    // first's; build receives them first to last.
    end == 0 ? view().previous() : view().next();
    int error = rt::errorCode();
    if (error != 0) {
      if (error == rt::errRecordNotAvailable) {
        endOfData();
      } else {
        failed_ = true;
        ShowWarningWithName(35, table.decl().label);
        ui::post(ui::Event::CloseWindow);
      }
      std::memcpy(table.record(), kept.data(), kept.size());
      return;
    }
    ends[end] = current().field.get();
  }
  std::memcpy(table.record(), kept.data(), kept.size());
  stops_[static_cast<std::size_t>(order_)].build(ends[1], ends[0], current().field.isText());
}

void BrowseList::setScrollBar() {
  // A page that is not full holds all there is to show, so no scroll bar is needed.
  bool full = static_cast<int>(rows_.records()) >= pageRows();
  window_->setProp(list_, ui::Prop::VScroll, full ? 1 : 0);
  const ThumbStops& stops = stops_[static_cast<std::size_t>(order_)];
  // Takes the sort field from the buffer, so the highlighted row must have been put there before.
  if (desc_.thumb == ThumbKind::Stops && full && stops.built()) thumb_ = stops.position(current().field.get());
}

void BrowseList::onThumbDrag() {
  int p = window_->propNumber(list_, ui::Prop::Thumb);
  // The two ends go through the scroll events and so reach the true first and last record; a stop
  // in between is a value that is searched for like a locator's.
  if (p <= 1) return ui::post(ui::Event::ScrollTop, list_);
  if (p >= ThumbStops::count) return ui::post(ui::Event::ScrollBottom, list_);
  const ThumbStops& stops = stops_[static_cast<std::size_t>(order_)];
  if (desc_.thumb != ThumbKind::Stops || !stops.built()) return;
  current().field.set(stops.stop(p));
  locateInView(Locate::ByValue);
}

// ---- events

bool BrowseList::handle(int event, int field) {
  // True means the event is dealt with here. Each event of the list is claimed, even one without
  // an action; of the others just the acceptance of the three update buttons is.
  if (field == list_ && list_ != 0) {
    switch (event) {
      case ui::Event::NewSelection: onNewSelection(); return true;
      case ui::Event::ScrollUp:
      case ui::Event::ScrollDown:
      case ui::Event::PageUp:
      case ui::Event::PageDown:
      case ui::Event::ScrollTop:
      case ui::Event::ScrollBottom: onScroll(event); return true;
      case ui::Event::AlertKey: onListKey(); return true;
      case ui::Event::ScrollDrag: onThumbDrag(); return true;
      default: return true;
    }
  }
  // A field of 0 is ruled out here because a missing button also has the number 0 and would match
  // below.
  if (event != ui::Event::Accepted || field == 0) return false;
  int request = field == insert_   ? request::InsertRecord
                : field == change_ ? request::ChangeRecord
                : field == remove_ ? request::DeleteRecord
                                   : 0;
  if (request == 0) return false;
  if (request != request::InsertRecord && !hasRows()) return true;  // no record to change or delete
  host_.prepareButton();
  // Delete goes on to the form, whose delete finds no record and says so.
  if (request == request::ChangeRecord && highlightedLost()) {
    showLostRecord();
    return true;
  }
  if (request == request::InsertRecord) {
    // The new record starts blank apart from the range fields, which tie it to the parent the list
    // is showing.
    desc_.table->dropCurrent();
    clearRecord();
    prepareKey();
  }
  int answer = runUpdate(request);
  if (request == request::DeleteRecord && answer == request::RequestCompleted && hasRows()) {
    // Removed before the reload, so that the page is not placed by a record that is gone. With row
    // 4 deleted, the old row 5 becomes row 4 and takes the highlight.
    rows_.remove(static_cast<std::size_t>(highlighted_));
  }
  if (request != request::DeleteRecord && answer == request::RequestCompleted) {
    // A saved record may have a new key value and belong elsewhere, so the page is built around
    // it. After a delete or a cancelled form the old page is read again.
    locateInView(Locate::ByPosition);
  } else {
    reloadPage(Refresh::FromPage);
  }
  buildThumbStops();
  signalNewSelection();
  window_->select(list_);
  host_.afterUpdate();
  return true;
}

// The ask loop: the form is called again as long as it asks, through VCRRequest, to go on with
// another insert or on another row.
int BrowseList::runUpdate(int request) {
  view().close();
  int answer = request::RequestCancelled;
  while (true) {
    // Set afresh for each call, since the form answers through these globals and the last round's
    // values must not carry over.
    GlobalRequest = request;
    VCRRequest = 0;
    if (desc_.updateForm) {
      desc_.updateForm();
    } else {  // no form: the answer of a form that was cancelled
      GlobalRequest = 0;
      GlobalResponse = request::RequestCancelled;
    }
    answer = GlobalResponse;
    int asked = VCRRequest;
    if (asked == vcr::Stop) break;
    if (asked == vcr::Insert) {
      // A form opened for a change that asks for another insert goes on as an insert; the step to
      // "next" then leads to the blank record below.
      if (request == request::ChangeRecord) request = request::InsertRecord;
      asked = vcr::Next;
    }
    // For an insert, "next" means one more new record, so the list does not move.
    if (asked == vcr::Next && request == request::InsertRecord) {
      desc_.table->dropCurrent();
      clearRecord();
      prepareKey();
      continue;
    }
    int move = asked == vcr::Next       ? ui::Event::ScrollDown
               : asked == vcr::Previous ? ui::Event::ScrollUp
               : asked == vcr::PageDown ? ui::Event::PageDown
               : asked == vcr::PageUp   ? ui::Event::PageUp
               : asked == vcr::First    ? ui::Event::ScrollTop
               : asked == vcr::Last     ? ui::Event::ScrollBottom
                                        : 0;
    // A value without a matching move leaves `move` at 0, and the form is called again with the
    // same request.
    if (move != 0 && !moveForForm(move)) {
      warnRecordLost();
      answer = request::RequestCancelled;  // the page is read again from its first row
      break;
    }
  }
  // The view was closed for the form, and the caller reads the page through it straight after
  // this.
  rewindView();
  return answer;
}

// The list shows the table as the form left it, moves, and reads the row it reached, watched;
// false when that record cannot be read again, or the list has no row left.
bool BrowseList::moveForForm(int scrollEvent) {
  // The view is closed at this point, so it is opened first; the page is then read again, since
  // the form may have changed the row the move starts from.
  rewindView();
  reloadPage(Refresh::FromPage);
  onScroll(scrollEvent);
  bool read = false;
  if (hasRows()) {
    recordFromRow();
    // The row supplies just the shown columns; the form needs the complete record, read under
    // watch.
    read = fetchHighlighted();
  } else {
    lostError_ = rt::errRecordNotAvailable;  // another station emptied the list
  }
  // Closed again, so the form runs in the same state as on its first call.
  view().close();
  return read;
}

void BrowseList::onNewSelection() {
  // Cleared first, so that a change made during this handling can post the event again.
  newSelectionPosted_ = false;
  int key = ui::keycode();
  if (key == ui::Key::MouseRight || key == ui::Key::Apps) {
    // Without this the next selection event would find the same key code and open the popup again.
    ui::setKeycode(0);
    return showPopup();
  }
  if (rows_.empty()) return;
  int choice = window_->choice(list_);
  if (choice >= 1 && choice <= static_cast<int>(rows_.records())) highlighted_ = choice;
  recordFromRow();
  // Has to come before clearLocator, which in an incremental order overwrites the sort field that
  // the thumb's position is read from.
  setScrollBar();
  if (ui::Key::isMouse(key)) clearLocator();
  host_.refreshWindow();
}

void BrowseList::onScroll(int event) {
  if (rows_.empty()) return;
  // A step inside the page fetches nothing, and a shortfall left from an earlier fetch would
  // misplace the thumb at the end.
  notRead_ = 0;
  int count = static_cast<int>(rows_.records());
  bool up = event == ui::Event::ScrollUp || event == ui::Event::PageUp || event == ui::Event::ScrollTop;
  switch (event) {
    case ui::Event::ScrollUp:
    case ui::Event::ScrollDown:
      // Within the page just the highlight moves. At the edge one row is fetched and the page
      // slides under it, so the highlight keeps its number.
      if (up && highlighted_ > 1) {
        --highlighted_;
      } else if (!up && highlighted_ < count) {
        ++highlighted_;
      } else {
        fetchRows(1, !up, true);
      }
      break;
    case ui::Event::PageUp:
    case ui::Event::PageDown:
      fetchRows(pageRows(), !up, true);
      count = static_cast<int>(rows_.records());
      // The rows that were lacking move the highlight instead. On row 5 of 10 with three rows left
      // below, notRead_ is 7, and 12 is limited to 10.
      highlighted_ = up ? std::max(1, highlighted_ - notRead_) : std::min(count, highlighted_ + notRead_);
      break;
    default:
      // The page is read afresh: what another station deleted is gone from it, maybe every row.
      rows_.clear();
      rewindView();
      fetchRows(pageRows(), up, true);  // the top forward, the bottom backward
      showPage({}, !up);
      break;
  }
  highlight();
  signalNewSelection();
  clearLocator();
  if (desc_.thumb == ThumbKind::Ends) {
    bool full = static_cast<int>(rows_.records()) >= pageRows();
    // This kind of thumb knows three places: 0 or 100 when a full page met the end in that
    // direction, 50 when the fetch was complete, and 0 for a page that is not full.
    thumb_ = !full ? 0 : notRead_ > 0 ? (up ? 0 : 100) : 50;
  }
}

void BrowseList::onListKey() {
  int key = ui::keycode();
  if (key == ui::Key::MouseRight || key == ui::Key::Apps) {
    // A right click first moves the highlight to the row under the mouse, so that the popup acts
    // on the row the user pointed at.
    int row = window_->propNumber(list_, ui::Prop::MouseRow);
    if (row >= 1 && row <= static_cast<int>(rows_.records())) {
      highlighted_ = row;
      highlight();
      recordFromRow();
    }
    // Called directly while the key code is still the mouse's, which makes it open the popup.
    onNewSelection();
    return signalNewSelection();
  }
  // Without rows, Insert is the one key with an effect.
  if (rows_.empty()) {
    if (key == ui::Key::Insert && insert_ != 0) ui::post(ui::Event::Accepted, insert_);
    return signalNewSelection();
  }
  switch (key) {
    case ui::Key::MouseLeft2:
      // A double click goes to the window's own control if one is given, then to Select when a
      // record is being chosen, and otherwise to Change.
      if (desc_.doubleClick != nullptr) {
        ui::post(ui::Event::Accepted, *desc_.doubleClick);
      } else if (host_.selectMode() && select_ != 0) {
        ui::post(ui::Event::Accepted, select_);
      } else if (change_ != 0) {
        ui::post(ui::Event::Accepted, change_);
        recordFromRow();
      }
      break;
    case ui::Key::Insert:
      if (insert_ != 0) ui::post(ui::Event::Accepted, insert_);
      break;
    case ui::Key::Delete:
      if (remove_ != 0) ui::post(ui::Event::Accepted, remove_);
      break;
    case ui::Key::CtrlEnter:
      if (change_ != 0) ui::post(ui::Event::Accepted, change_);
      break;
    default:
      if (current().locator == Locator::Incremental) incrementalLocator(key, ui::keychar());
      if (current().locator == Locator::Step || current().locator == Locator::Jump) stepLocator(ui::keychar());
      break;
  }
  signalNewSelection();
}

// ---- locators

void BrowseList::putLocatorText() {
  // Puts the typed text into the sort field as a value of its type, where a search by value picks
  // it up: "12" in a number field becomes 12.
  if (order_ < 0 || current().locator != Locator::Incremental) return;
  const std::string& text = locatorText_[static_cast<std::size_t>(order_)];
  const rt::FieldId& field = current().field;
  field.set(field.isText() ? rt::Value::text(text) : rt::Value::number(rt::textToLong(text)));
}

void BrowseList::clearLocator() {
  if (order_ < 0 || current().locator != Locator::Incremental) return;
  locatorText_[static_cast<std::size_t>(order_)].clear();
  putLocatorText();
}

// Searches again after each key, so the list follows the typing: "a" and then "b" give "A" and
// "AB", and the page moves to the first record at or after that text.
void BrowseList::incrementalLocator(int code, int character) {
  constexpr std::size_t kMaxLocator = 30;
  std::string& text = locatorText_[static_cast<std::size_t>(order_)];
  if (code == ui::Key::Backspace) {
    if (text.empty()) return;
    text.pop_back();
  } else {
    char c = code == ui::Key::Space ? ' ' : static_cast<char>(character);
    if (c < ' ' || text.size() >= kMaxLocator) return;
    text = rt::upper(text + c);
  }
  putLocatorText();
  locateInView(Locate::ByValue);
}

// Serves both one-letter locators. A jump goes to the first record of the letter each time; a
// step, pressed again on such a record, goes on to the next one.
void BrowseList::stepLocator(int character) {
  if (character <= ' ') return;
  char c = static_cast<char>(std::toupper(character));
  const rt::FieldId& field = current().field;
  // Where the sort field is not among the columns, this is the number of columns, and the value is
  // then read from the buffer.
  auto column = static_cast<std::size_t>(
      std::find_if(fields_.begin(), fields_.end(), [&](const ColumnSource& c) { return c.field == field; }) -
      fields_.begin());
  auto highlightedStartsWith = [&] {
    if (highlighted_ < 1 || highlighted_ > static_cast<int>(rows_.records())) return false;
    const BrowseRow& row = rows_.row(static_cast<std::size_t>(highlighted_));
    rt::Value v = column < row.values.size() ? row.values[column] : field.get();
    return firstCapital(v) == c;
  };
  if (current().locator == Locator::Step && highlightedStartsWith()) {
    if (highlighted_ < static_cast<int>(rows_.records())) {
      ++highlighted_;
    } else {
      fetchRows(1, true, true);
    }
    highlight();
    recordFromRow();
    // The next row has another letter, so the search below starts over at the first record of the
    // typed one.
    if (highlightedStartsWith()) return;
  }
  // In a number field the key's digit is the value, so "7" searches from 7; a key that is no digit
  // searches from 0.
  field.set(field.isText() ? rt::Value::text(std::string(1, c))
                           : rt::Value::number(c >= '0' && c <= '9' ? c - '0' : 0));
  // The later key components still hold the last record's values and would place the search behind
  // the first match.
  for (const rt::FieldId& clear : current().clears) clear.set(cleared(clear));
  locateInView(Locate::ByValue);
}

// ---- popup

void BrowseList::showPopup() {
  bool rows = hasRows();
  // Menu items and `buttons` run in parallel, with the separator not counted: in the standard menu
  // Select is item 4 and stands at index 3. A change to one list needs the same change to the
  // other.
  std::string updates = rows ? "&Insert|&Change|&Delete" : "&Insert|~&Change|~&Delete";
  std::string select = rows && host_.selectMode() ? "&Select" : "~&Select";
  std::vector<int> buttons;
  std::string menu;
  switch (desc_.popup) {
    case PopupKind::Standard:
      menu = updates + "|-|" + select;
      buttons = {insert_, change_, remove_, select_};
      break;
    case PopupKind::SelectOnly:
      menu = select;
      buttons = {select_};
      break;
    case PopupKind::UpdateOnly:
      menu = updates;
      buttons = {insert_, change_, remove_};
      break;
    case PopupKind::Empty: break;
    case PopupKind::None: return;
  }
  int item = window_->popup(menu);
  // Nothing is posted when the menu was left without a choice, or when the window lacks the button
  // behind the chosen item.
  if (item >= 1 && item <= static_cast<int>(buttons.size()) && buttons[static_cast<std::size_t>(item - 1)] != 0) {
    ui::post(ui::Event::Accepted, buttons[static_cast<std::size_t>(item - 1)]);
  }
}

}  // namespace shell
