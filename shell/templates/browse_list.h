// The list of a browse: one table read through a view a page at a time, in one of the sort orders
// of the window, with its locators, scrolling, thumb, popup, keys and the calls of its update
// form. Every list window is made from it: the browse procedures (browse_procedure.h) hold one,
// and a form may hold several child lists (the file type form's fields and report formats).
//
// What varies per window is data: the table and its sort orders with their keys, locators and
// ranges, the kind of thumb and popup, and the update form (BrowseListDesc); and, in the window's
// description, the list control with the field each column shows, its buttons by role and the
// locator entries (window_parts.h). Everything else follows from the keys: an order's field (the
// one its locator, locator entry and thumb work on) is its key's first component that no range
// links, or the last linked one; a step or jump locator clears the key's components after it.
//
// What the list needs of the window that holds it is the BrowseHost: its refresh, its step after
// an update, its button preparation and select mode.
//
// Guarantees:
// - the list queue holds at most one page of rows; every move reads only the records it needs,
//   found again by position strings, never by counting;
// - after every reload the highlighted row's displayed fields are in the record buffer (the
//   buffer is cleared when the list is empty); fetchHighlighted() reads the whole record again,
//   watched, so that a form's later write detects a change made elsewhere;
// - every page read afresh (a reload, the top, the bottom) leaves Change, Delete and the locator
//   entry enabled only when it has rows; with none, nothing opens a form but Insert;
// - a highlighted record that cannot be read again (another station deleted it) is acted on by
//   nothing: the table stands on no record, Change and the buttons and steps that hand the record
//   on show warning 35 with the table's name, call nothing and read the page again from its first
//   row; Delete calls the form, whose delete finds no record and says so;
// - a rebuild with the range unchanged (another order, a forced refresh) finds the highlighted
//   record again by its position, so that it stays highlighted among records of equal key values;
// - a limited order (one with a range) lists only the records whose link fields equal the range
//   values, taken from the parents whenever the list is rebuilt; its end of data puts the range
//   values back into the parents;
// - a read error other than end of data shows warning 35 with the table's name and posts the
//   close-window event; a view that cannot be set or opened shows warning 36 and the list goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/base/bound_value.h"
#include "runtime/base/variable_ref.h"
#include "runtime/data/field_id.h"
#include "runtime/data/table.h"
#include "runtime/data/view.h"
#include "runtime/ui/window.h"
#include "shell/templates/browse_rows.h"
#include "shell/templates/thumb_stops.h"
#include "shell/templates/window_parts.h"

namespace shell {

// Locator: none; typed text sought incrementally; a character that steps one row when the current
// row begins with it, else positions on it; or a character that always positions on it.
enum class Locator { None, Incremental, Step, Jump };

// Thumb: 100 stops over the order field's values, or only the ends (0 at the top, 100 at the
// bottom, 50 between) after each scroll.
enum class ThumbKind { Stops, Ends };

// The right-click menu: Insert, Change, Delete and Select; Select alone; Insert, Change and
// Delete alone; an empty menu; or none.
enum class PopupKind { Standard, SelectOnly, UpdateOnly, Empty, None };

// One link of a limited order: the link field of the list's record (`RFL.RFT_SysID`) must equal
// the parent's value (`RFT.SysID`, a number or a text), taken at every rebuild. The order's filter compares the link
// with `boundAs` when it is given (the range value is then bound under that name,
// "BRW1::Sort1:Reset:RFT:SysID"), else with the parent's own name.
struct RangePart {
  rt::VariableRef link = {};
  rt::BoundVariable parent = {};
  std::string boundAs = {};
};

// A field the rows carry that is not one of the record's: a variable of the window (a looked-up
// name, a cell's colours), named among the list's columns as a record field is
// (`column(typeName, ...)`, `kept(nameColour)`), and in the list queue as "BRW1::" + `name`.
struct RowField {
  rt::BoundVariable variable;
  std::string name;
};

struct BrowseOrder {
  const rt::KeyDecl* key = nullptr;
  Locator locator = Locator::None;
  std::vector<RangePart> range = {};  // empty: all records
};

struct BrowseListDesc {
  rt::Table* table = nullptr;
  std::vector<BrowseOrder> orders;
  ThumbKind thumb = ThumbKind::Stops;
  PopupKind popup = PopupKind::Standard;
  // The numbered button (ControlDesc::numbered) a double click on a row presses; none: Select in
  // select mode, else Change.
  const int* doubleClick = nullptr;
  // The list opens on the record in the buffer, as in select mode; else from the start.
  bool opensOnRecord = false;
  // Called for Insert, Change and Delete with GlobalRequest set; none: they act as a form that
  // was cancelled (GlobalRequest 0, GlobalResponse 2), whatever an earlier call left. A form that
  // sets VCRRequest is called again: 2000 another insert (a change becomes an insert), 2008 the
  // next row (another insert when inserting), 2009 the previous row, 2006 a page down, 2007 a page
  // up, 2005 the first row, 2004 the last row, each read again, watched, before the call; any
  // other code calls it again as it stands; 0 ends.
  std::function<void()> updateForm = {};
  // The rows' fields that are not the record's, and what fills them: `fillRow` runs after each
  // record read for a row, before the row takes the variables' values. A row put back into the
  // record buffer puts its values back into these variables too.
  std::vector<RowField> rowFields = {};
  std::function<void()> fillRow = {};
};

class BrowseHost {
 public:
  virtual ~BrowseHost() = default;
  virtual bool selectMode() const = 0;
  // Before any button: the highlighted rows' records read again.
  virtual void prepareButton() = 0;
  // The window's refresh (RefreshBrowseWindow, or a form's refresh).
  virtual void refreshWindow() = 0;
  // After an update form returned and the list was rebuilt: requests and response back.
  virtual void afterUpdate() = 0;
};

class BrowseList {
 public:
  // `parts`: the list's control, columns and buttons in the window's description; `tables`: the
  // window's tables, in which range parents are found by name.
  BrowseList(BrowseListDesc desc, const ListParts& parts, std::span<rt::Table* const> tables, BrowseHost& host);

  const rt::QueueView& rows() const { return rows_; }
  // Binds the range values named in the orders (in the caller's scope of bound names).
  void bindRangeValues();
  // The window the list lives in; resolves the control numbers.
  void attach(rt::ui::Window& window);

  // The window's refresh of the list: chooses `order` (0-based) and rebuilds when the order, the
  // range or `force` call for it; else copies the highlighted row into the record buffer.
  void choose(int order, bool force);
  // The thumb position the window hands to the list control.
  int thumb() const { return thumb_; }
  // Puts the current incremental locator's text into the order field.
  void putLocatorText();
  // The list's events: new selection, scrolling, alerted keys, thumb drags, and its Insert,
  // Change, Delete and Select buttons accepted. False when the event is not the list's.
  bool handle(int event, int field);
  // Reads the highlighted row's record again, watched, into the buffer; true when it was read.
  bool fetchHighlighted();
  // The last fetchHighlighted() found the highlighted record gone.
  bool highlightedLost() const { return lostError_ != 0; }
  // Tells the user the highlighted record is gone (warning 35 with the table's name) and reads
  // the page again from its first row.
  void showLostRecord();
  // The list rebuilt around the record its table holds now (one a form just wrote), highlighted.
  void showCurrentRecord();
  // The page read again from its first row, the highlighted row found again by its position (the
  // last row when it is gone). Nothing before the list's first fill.
  void refreshPage();
  bool hasRows() const { return !rows_.empty(); }
  int listControl() const { return list_; }

 private:
  enum class Refresh { Idle = 0, FromView = 1, FromPage = 2, LastPage = 4 };

  // What a column shows: a field of the record buffer, or a row field the window fills.
  struct ColumnSource {
    std::optional<rt::FieldId> field;
    std::shared_ptr<rt::BoundValue> computed;
    std::string name;
    rt::Value get() const { return field ? field->get() : computed->get(); }
    void set(const rt::Value& v) const { field ? field->set(v) : computed->set(v); }
  };
  std::vector<ColumnSource> columnSources() const;
  enum class Locate { Idle = 0, ByValue = 2, ByPosition = 3 };

  // An order with its fields found in the list's table.
  struct Order {
    const rt::KeyDecl* key;
    Locator locator;
    rt::FieldId field;                // the locator's, locator entry's and thumb's field
    std::vector<rt::FieldId> clears;  // what the step locator clears
    std::vector<rt::FieldId> links;   // the range's link fields
    std::vector<std::shared_ptr<rt::BoundValue>> parents;
    std::vector<std::string> boundAs;
    std::string locatorEntry;  // use name of its locator entry, if any
    std::string filter;
  };
  Order resolve(const BrowseOrder& order, std::string locatorEntry, std::span<rt::Table* const> tables) const;

  const Order& current() const { return orders_.at(static_cast<std::size_t>(order_)); }
  rt::View& view() { return *views_.at(static_cast<std::size_t>(order_)); }
  bool limited() const { return !current().links.empty(); }
  int pageRows() const;
  int control(const std::string& use) const;

  void rewindView();
  void prepareKey();
  void locateInView(Locate mode);
  void reloadPage(Refresh mode);
  // The page just read shown: the row at position `wanted` highlighted (the last row when none
  // is there; with nothing wanted the first row, or the last one when `last`) and put into the
  // record buffer, the locator entry, Change and Delete enabled; with no row the buffer cleared
  // and they disabled.
  void showPage(const std::string& wanted, bool last);
  void fetchRows(int count, bool forward, bool addRows);
  void endOfData();
  BrowseRow rowFromRecord();
  void recordFromRow();
  void clearRecord();
  void highlight();
  void signalNewSelection();
  void buildThumbStops();
  void setScrollBar();

  void onNewSelection();
  void onScroll(int event);
  void onListKey();
  void onThumbDrag();
  void incrementalLocator(int code, int character);
  void stepLocator(int character);
  void clearLocator();
  void showPopup();
  int runUpdate(int request);         // answers the form's last response
  bool moveForForm(int scrollEvent);  // false when no row is reached or it cannot be read again
  void warnRecordLost();

  BrowseListDesc desc_;
  ListParts parts_;
  BrowseHost& host_;
  std::vector<ColumnSource> fields_;  // what the rows keep: the columns' fields
  std::vector<Order> orders_;
  BrowseRows rows_;
  std::vector<std::unique_ptr<rt::View>> views_;
  rt::ui::Window* window_ = nullptr;
  int list_ = 0, select_ = 0, insert_ = 0, change_ = 0, remove_ = 0;

  int order_ = -1;                                   // -1 before the first choice
  std::vector<std::vector<rt::Value>> rangeValues_;  // a number or a text each
  std::vector<std::string> locatorText_;
  std::vector<ThumbStops> stops_;
  int thumb_ = 0;
  int highlighted_ = 0;
  int notRead_ = 0;  // rows the last fill did not find
  std::string highlightedPosition_;
  int lostError_ = 0;  // why the highlighted record could not be read again; 0 when it was
  bool newSelectionPosted_ = false;
  bool failed_ = false;  // a read error closes the window: nothing more is read
};

}  // namespace shell
