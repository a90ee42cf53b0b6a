// Position strings: where a record stands in a key (or in physical order), as a text.
//
// A position holds the record's key values and its id, so that it finds the record again by id
// (reget) or the place it had in the key (reset) without counting records, whatever was added or
// removed before it. The text is printable, ends with a marker, and anything after the marker
// (such as the blanks of the STRING(1024) a list keeps it in) is ignored. Any id decodes, the
// very top and bottom of the range too. A position is the record's alone: two positions of one
// record in one key are the same text, whenever they were taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/column_value.h"

namespace rt {

struct Position {
  std::vector<ColumnValue> values;  // the key's values; none for physical order
  std::int64_t id = 0;
};

std::string encodePosition(const Position& position);

// Writes the text of a position value by value, as encodePosition does, for a caller that has
// the values at hand without gathering them first.
class PositionWriter {
 public:
  explicit PositionWriter(std::int64_t id);
  void add(const ColumnValue& value);
  std::string finish() &&;

 private:
  std::string text_;
};
// nullopt for a text that is not a position.
std::optional<Position> decodePosition(std::string_view text);

}  // namespace rt
