// Typed in-memory queues: an ordered list of rows of one struct type.
//
// Positions run from 1 to records(). A key is a list of fields of the row, each ascending or
// descending; texts in a key compare as texts do (trailing blanks ignored, case counts), other
// fields by value. Sorting is stable, and adding in key order puts a row after the rows whose
// key equals its own, so rows of equal keys keep the order they came in.
//
//   struct Row { std::int32_t sysid; String<5> type; };
//   Queue<Row> q({queueField("BRW1::RFT:SYSID", &Row::sysid), queueField("BRW1::RFT:TYPE", &Row::type)});
//   q.add({1, "A"});
//   q.sort({descending(&Row::type), &Row::sysid});
//
// The field list (names and members) serves the type-free QueueView; a queue no list shows
// may leave it empty.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue_view.h"
#include "runtime/base/value.h"

namespace rt {

// Compares two field values: texts as texts, numbers by value (an unordered REAL counts equal).
template <class T>
std::strong_ordering compareField(const T& a, const T& b) {
  if constexpr (TextLike<T>) {
    return compareText(std::string_view(a), std::string_view(b));
  } else {
    if (a < b) return std::strong_ordering::less;
    if (b < a) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
  }
}

// One field of a key.
template <class Row>
class KeyPart {
 public:
  template <class T>
  KeyPart(T Row::*field, bool descending = false)  // NOLINT: a member names an ascending part
      : compare_([field, descending](const Row& a, const Row& b) {
          std::strong_ordering order = compareField(a.*field, b.*field);
          return descending ? 0 <=> order : order;
        }) {}

  std::strong_ordering operator()(const Row& a, const Row& b) const { return compare_(a, b); }

 private:
  std::function<std::strong_ordering(const Row&, const Row&)> compare_;
};

template <class Row, class T>
KeyPart<Row> descending(T Row::*field) {
  return KeyPart<Row>(field, true);
}

template <class Row>
using QueueKey = std::vector<KeyPart<Row>>;

template <class Row>
std::strong_ordering compareByKey(const QueueKey<Row>& key, const Row& a, const Row& b) {
  for (const KeyPart<Row>& part : key) {
    if (std::strong_ordering order = part(a, b); order != 0) return order;
  }
  return std::strong_ordering::equal;
}

// A named field of a row, as the QueueView shows and writes it.
template <class Row>
struct QueueField {
  std::string name;
  std::function<Value(const Row&)> value;
  std::function<void(Row&, const Value&)> set;
};

template <class Row, ValueVariable T>
QueueField<Row> queueField(std::string name, T Row::*member) {
  return {std::move(name), [member](const Row& row) { return valueOf(row.*member); },
          [member](Row& row, const Value& value) { assignValue(row.*member, value); }};
}

template <class Row>
class Queue final : public QueueView {
 public:
  explicit Queue(std::vector<QueueField<Row>> fields = {}) : fields_(std::move(fields)) {}

  std::size_t records() const override { return rows_.size(); }

  // Appends the row.
  void add(Row row) { rows_.push_back(std::move(row)); }

  // Inserts the row after the last row whose key is not greater than its own; answers its
  // position. Keeps a queue sorted by `key` sorted.
  std::size_t add(Row row, const QueueKey<Row>& key) {
    auto at = std::upper_bound(rows_.begin(), rows_.end(), row,
                               [&](const Row& a, const Row& b) { return compareByKey(key, a, b) < 0; });
    return indexOf(rows_.insert(at, std::move(row)));
  }

  // Inserts the row at `position`; a position below 1 inserts first, one beyond the end appends.
  // Answers the position the row took.
  std::size_t addAt(std::size_t position, Row row) {
    std::size_t index = std::min(position == 0 ? 0 : position - 1, rows_.size());
    return indexOf(rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), std::move(row)));
  }

  // The row at `position`, or null outside 1..records().
  Row* get(std::size_t position) { return valid(position) ? &rows_[position - 1] : nullptr; }
  const Row* get(std::size_t position) const { return valid(position) ? &rows_[position - 1] : nullptr; }

  // The position of the first row whose key equals that of `wanted`, 0 when none does.
  std::size_t find(const Row& wanted, const QueueKey<Row>& key) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (compareByKey(key, rows_[i], wanted) == 0) return i + 1;
    }
    return 0;
  }

  // Replaces the row at `position`; false outside 1..records().
  bool put(std::size_t position, Row row) {
    if (!valid(position)) return false;
    rows_[position - 1] = std::move(row);
    return true;
  }

  // Removes the row at `position`; false outside 1..records().
  bool remove(std::size_t position) {
    if (!valid(position)) return false;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(position - 1));
    return true;
  }

  void sort(const QueueKey<Row>& key) {
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const Row& a, const Row& b) { return compareByKey(key, a, b) < 0; });
  }

  // Removes every row.
  void free() { rows_.clear(); }

  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

  std::size_t fieldCount() const override { return fields_.size(); }
  std::string_view fieldName(std::size_t field) const override { return fields_.at(field - 1).name; }
  Value value(std::size_t row, std::size_t field) const override {
    return fields_.at(field - 1).value(rows_.at(row - 1));
  }
  bool setValue(std::size_t row, std::size_t field, const Value& value) override {
    if (!valid(row) || field < 1 || field > fields_.size()) return false;
    fields_[field - 1].set(rows_[row - 1], value);
    return true;
  }

 private:
  bool valid(std::size_t position) const { return position >= 1 && position <= rows_.size(); }
  std::size_t indexOf(typename std::vector<Row>::iterator it) const {
    return static_cast<std::size_t>(it - rows_.begin()) + 1;
  }

  std::vector<QueueField<Row>> fields_;
  std::vector<Row> rows_;
};

}  // namespace rt
