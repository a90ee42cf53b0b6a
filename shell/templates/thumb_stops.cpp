/*
 * Spreads stops evenly between two key values by integer interpolation, with texts turned into
 * numbers and back. position relies on the stops and the text flag that build leaves.
 */
#include "shell/templates/thumb_stops.h"

#include <algorithm>
#include <string>

#include "runtime/base/text.h"

namespace shell {
namespace {

// Texts are spread over their first characters read as a number in base 96 (blank to DEL).
constexpr int kDigits = 4;
constexpr std::int64_t kBase = 96;

// Short texts count as padded with blanks: "AB" gives digits 33, 34, 0, 0, so 33*96^3 + 34*96^2 =
// 29509632. Characters outside the range are clamped.
std::int64_t textNumber(const std::string& text) {
  std::int64_t n = 0;
  for (int i = 0; i < kDigits; ++i) {
    int c = i < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) : ' ';
    n = n * kBase + std::clamp(c - ' ', 0, static_cast<int>(kBase) - 1);
  }
  return n;
}

std::string numberText(std::int64_t n) {
  std::string text(kDigits, ' ');
  for (int i = kDigits - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = static_cast<char>(' ' + n % kBase);
    n /= kBase;
  }
  return std::string(rt::clip(text));
}

rt::Value capitals(const rt::Value& v) { return rt::Value::text(rt::upper(v.asText())); }

}  // namespace

void ThumbStops::build(const rt::Value& low, const rt::Value& high, bool text) {
  text_ = text;
  std::int64_t from = text ? textNumber(rt::upper(low.asText())) : low.asNumber().toLong();
  std::int64_t to = text ? textNumber(rt::upper(high.asText())) : high.asNumber().toLong();
  if (to < from) to = from;
  for (int i = 0; i < count; ++i) {
    // Multiplying before dividing keeps the spread even: from 0 to 10, i = 50 gives 500 / 99 = 5,
    // and i = 99 gives exactly 10.
    std::int64_t n = from + (to - from) * i / (count - 1);
    stops_[static_cast<std::size_t>(i)] = text ? rt::Value::text(numberText(n)) : rt::Value::number(rt::Decimal(n));
  }
  built_ = true;
}

int ThumbStops::position(const rt::Value& value) const {
  rt::Value v = text_ ? capitals(value) : value;
  for (int n = 1; n <= count; ++n) {
    if (compare(stop(n), v) >= 0) return n == 1 ? 0 : n;
  }
  return count;
}

}  // namespace shell
