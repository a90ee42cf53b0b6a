// A view of a queue that knows nothing of its row type: what a list control needs to show the
// rows (cell texts, colours, tree levels) of any queue bound to it, and to write back the one
// thing the user changes in them, a tree row opened or closed.
//
// Rows and fields are numbered from 1, as the run-time numbers them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/base/value.h"

namespace rt {

class QueueView {
 public:
  virtual ~QueueView() = default;

  virtual std::size_t records() const = 0;
  virtual std::size_t fieldCount() const = 0;
  // The field's name ("BRW1::RFT:SYSID"); field 1..fieldCount().
  virtual std::string_view fieldName(std::size_t field) const = 0;
  // The value of a field of a row; row 1..records(), field 1..fieldCount().
  virtual Value value(std::size_t row, std::size_t field) const = 0;
  // Stores `value` into a field of a row, converted as an assignment converts it; false when
  // the row or field is outside the queue or the view cannot be written (the default).
  virtual bool setValue(std::size_t row, std::size_t field, const Value& value);

  // The number of the field called `name` (any case), 0 when there is none.
  std::size_t fieldIndex(std::string_view name) const;
  // The field's value as text: a number in plain digits, a text as it stands.
  std::string text(std::size_t row, std::size_t field) const { return value(row, field).asText(); }
};

}  // namespace rt
