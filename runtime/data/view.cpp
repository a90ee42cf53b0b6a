/*
 * Turns a key or an order text, together with a filter text, into a Table::Order and steps the
 * table through it. open() parses the texts, resolves the chosen fields and hands the order over;
 * set() and reset() build it again, so names bound outside the table are read afresh at each of
 * them. read() then moves record by record and evaluates the filter itself when part of it could
 * not go to the storage. The table is shared with other code, so applied_ records what this view
 * last gave it and read() restores that when the table's order differs.
 */
#include "runtime/data/view.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "runtime/base/bindings.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"

namespace rt {

namespace {

// The column of the table that a name such as "RFS:RFT_SysID" stands for, or -1.
int columnOf(const Table& table, std::string_view name) {
  // The last colon splits the name, so a prefix may hold colons itself:
  // "BRW1::Sort1:Reset:RFT:SysID" has the prefix "BRW1::Sort1:Reset:RFT", which does not match a
  // table with prefix RFS and gives -1.
  std::size_t colon = name.rfind(':');
  if (colon == std::string_view::npos || upper(name.substr(0, colon)) != upper(table.decl().prefix)) return -1;
  const FieldInfo* field = table.decl().layout->find(name.substr(colon + 1));
  if (field == nullptr || field->isGroup() || field->count != 1) return -1;
  const auto& columns = table.schema().columns();
  // The layout field and the column are matched by their offset in the record, not by name.
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].offset == field->offset) return static_cast<int>(c);
  }
  return -1;
}

// The value as the column compares it, when the storage compares it exactly as the filter does
// (texts: only equality, which the storage takes without case, so a superset); else nullopt.
std::optional<ColumnValue> storedValue(const Column& column, CompareOp op, const Value& value) {
  if (column.isText()) {
    if (op != CompareOp::Equal) return std::nullopt;
    return ColumnValue(std::string(clip(value.asText())));
  }
  if (value.isText()) return std::nullopt;
  Decimal number = value.asNumber();
  if (column.kind == FieldKind::SReal || column.kind == FieldKind::Real) return ColumnValue(number.toReal());
  int places = column.kind == FieldKind::Decimal || column.kind == FieldKind::PDecimal ? column.places : 0;
  // A number the column cannot hold exactly stays with the filter, since rounding would change the
  // comparison: with 2 places, 1.25 becomes 125 units, while 1.255 gives nullopt. Kinds other than
  // the decimals take 0 places, so 2.5 against them is not handed down either.
  if (number.rounded(places) != number) return std::nullopt;
  int128 units = number.unitsAt(places);
  // Checked before the cast, which would otherwise cut a 128-bit value down to a different 64-bit
  // one.
  if (units > INT64_MAX || units < INT64_MIN) return std::nullopt;
  return ColumnValue(static_cast<std::int64_t>(units));
}

}  // namespace

View::View(Table& table, const KeyDecl& key, std::string filter)
    : table_(table), key_(&key), filterText_(std::move(filter)) {}

View::View(Table& table, std::string order, std::string filter)
    : table_(table), orderText_(std::move(order)), filterText_(std::move(filter)) {}

void View::open() {
  // Cleared first, so an open that fails leaves the view closed even if it was open before.
  open_ = false;
  if (!table_.isOpen()) return setError(errFileNotOpen);
  try {
    // The order is fixed at construction and needs reading only once; after a failure ordered_
    // stays false and the next open() tries again.
    if (!ordered_) {
      if (!readOrder()) return setError(errFunctionNotSupported);
      ordered_ = true;
    }
    if (filterParsed_ != filterText_) {
      filter_.reset();
      // A blank filter leaves filter_ empty, which lets every record through.
      if (!trim(filterText_).empty()) filter_ = Expression::parse(filterText_);
      filterParsed_ = filterText_;
    }
  } catch (const ExpressionError&) {
    return setError(errFunctionNotSupported);
  }
  // Must come before apply(), because makeOrder() copies fieldColumns_ into the order.
  if (!findFieldColumns()) return setError(errFunctionNotSupported);
  if (!record_) record_ = std::make_shared<RecordBinding>(table_.decl().prefix, *table_.decl().layout, table_.record());
  apply(true);
  open_ = true;
  clearError();
}

// The order's columns and the key it reads through, from the key or the order text; false for a
// term that is not a field of the table.
bool View::readOrder() {
  if (key_ != nullptr) {
    base_ = table_.keyOrder(table_.keyIndex(*key_));
    return true;
  }
  base_ = Table::Order{};
  for (const OrderTerm& term : parseOrder(orderText_)) {
    const ExpressionNode* node = &term.expression.root();
    // UPPER() is dropped and its operand taken as the column; an operand that is not a plain name
    // still fails below.
    if (node->kind == ExpressionNode::Kind::Upper) node = &node->operands[0];
    int column = node->kind == ExpressionNode::Kind::Name ? columnOf(table_, node->name) : -1;
    if (column < 0) return false;
    base_.columns.push_back(column);
    base_.descending.push_back(term.descending);
  }
  // Terms that lead a key read through that key.
  for (std::size_t k = 0; k < table_.schema().keys().size(); ++k) {
    // The terms must equal the first columns of the key, in the same sequence and all ascending.
    // Terms on columns 3 and 5 match a key on 3, 5, 7, and base_ then becomes that key's whole
    // order; terms on 5 and 3 do not. The first matching key wins.
    const std::vector<int>& keyColumns = table_.schema().keys()[k].columns;
    bool ascending = std::find(base_.descending.begin(), base_.descending.end(), true) == base_.descending.end();
    if (ascending && keyColumns.size() >= base_.columns.size() &&
        std::equal(base_.columns.begin(), base_.columns.end(), keyColumns.begin())) {
      base_ = table_.keyOrder(static_cast<int>(k));
      break;
    }
  }
  return true;
}

void View::close() { open_ = false; }

bool View::findFieldColumns() {
  fieldColumns_.clear();
  auto record = reinterpret_cast<std::uintptr_t>(table_.record());
  for (auto [at, size] : fieldSpans_) {
    // Addresses are compared as integers because ordering pointers into unrelated objects is not
    // defined, and a caller may pass a field from outside the buffer.
    auto field = reinterpret_cast<std::uintptr_t>(at);
    if (field < record || field + size > record + table_.decl().layout->size) return false;
    std::size_t from = field - record;
    const auto& columns = table_.schema().columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // A column counts when it starts inside the span, so naming a group brings in the columns of
      // its members: a span of 12 bytes from offset 8 takes those starting at 8 to 19.
      if (columns[c].offset >= from && columns[c].offset < from + size) fieldColumns_.push_back(static_cast<int>(c));
    }
  }
  return true;
}

void View::makeOrder() {
  Table::Order& order = applied_;
  order = base_;
  order.readAhead = readAhead_;
  // Starts out as true for any filter, so the early return below leaves every record to be checked
  // when the filter is not plain comparisons joined by AND.
  checkEachRecord_ = filter_.has_value();
  if (!filter_) {
    order.fields = fieldColumns_;
    return;
  }
  auto comparisons = plainComparisons(*filter_);
  if (!comparisons) return;
  bool allHandedDown = true;
  for (const PlainComparison& comparison : *comparisons) {
    int column = columnOf(table_, comparison.name);
    std::optional<ColumnValue> value;
    if (column >= 0) {
      const ExpressionNode& other = comparison.other;
      if (other.kind == ExpressionNode::Kind::Constant) {
        value = storedValue(table_.schema().columns()[static_cast<std::size_t>(column)], comparison.op, other.constant);
      } else if (columnOf(table_, other.name) < 0) {
        // Only a name that is not a field of this table has one value for the whole pass; a field
        // changes with each record, so such a comparison is left to the filter.
        if (const BoundValue* bound = Bindings::current().find(other.name)) {
          value = storedValue(table_.schema().columns()[static_cast<std::size_t>(column)], comparison.op, bound->get());
        }
      }
    }
    // The comparisons that can be handed down still narrow the read; this one just forces the
    // check of each record.
    if (!value) {
      allHandedDown = false;
      continue;
    }
    const Column& stored = table_.schema().columns()[static_cast<std::size_t>(column)];
    if (stored.isText()) allHandedDown = false;  // equal without case: the filter checks the case
    order.filter.push_back(Table::Comparison{column, comparison.op, std::move(*value)});
  }
  checkEachRecord_ = !allHandedDown;
  // The field restriction applies only when the filter is not evaluated here, since
  // filterMatches() may need fields the caller did not name.
  if (!checkEachRecord_) order.fields = fieldColumns_;
}

void View::apply(bool keepPlace) {
  makeOrder();
  table_.useOrder(applied_, keepPlace);
}

void View::set() {
  if (!open_) return setError(errFileNotOpen);
  apply(false);
  clearError();
}

void View::reset(std::string_view position) {
  if (!open_) return setError(errFileNotOpen);
  apply(false);
  table_.resetOrder(position);
}

std::string View::position() const { return table_.orderPosition(); }

void View::next() { read(1); }
void View::previous() { read(-1); }

void View::read(int direction) {
  if (!open_) return setError(errFileNotOpen);
  const Table::Order& current = table_.order();
  if (current.filter != applied_.filter || current.columns != applied_.columns || current.fields != applied_.fields) {
    table_.useOrder(applied_, true);  // the table was read in another order meanwhile
  }
  while (true) {
    direction > 0 ? table_.next() : table_.previous();
    // Any error ends the loop, including the 33 past the last record; otherwise records that fail
    // the filter are skipped in the same direction.
    if (errorCode() != 0 || !checkEachRecord_) return;
    try {
      if (filterMatches()) return;
    } catch (const ExpressionError&) {
      return setError(errFunctionNotSupported);
    }
  }
}

bool View::filterMatches() const {
  BindScope scope;
  // Binds the table's buffer so that the filter's field names give the values of the record just
  // read.
  Bindings::current().bindGroup(record_);
  return filter_->matches();
}

}  // namespace rt
