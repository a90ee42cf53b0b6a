// The 100 stops of a browse's scroll thumb: values of the order field spread from the lowest to
// the highest key value, so that the thumb maps key values and never counts records.
//
// Numeric fields get whole numbers, text fields texts (in capitals) of their leading characters;
// stop 1 is the low value, stop 100 the high value, and the stops rise in between.
#pragma once

#include <array>

#include "runtime/base/value.h"

namespace shell {

class ThumbStops {
 public:
  static constexpr int count = 100;

  void build(const rt::Value& low, const rt::Value& high, bool text);
  bool built() const { return built_; }
  // Stop n, 1..100.
  const rt::Value& stop(int n) const { return stops_.at(static_cast<std::size_t>(n - 1)); }
  // The thumb position of a value: 0 when it is at or below stop 1, else the index 2..100 of the
  // first stop at or above it, and 100 beyond the last.
  int position(const rt::Value& value) const;

 private:
  std::array<rt::Value, count> stops_{};
  bool text_ = false;
  bool built_ = false;
};

}  // namespace shell
