// One stored value of a column: an integer (integers, dates, times, decimals as scaled integers),
// a real, or a text (without a STRING's trailing blanks).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace rt {

using ColumnValue = std::variant<std::int64_t, double, std::string>;

}  // namespace rt
