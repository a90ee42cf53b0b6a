/*
 * Reads typed text back into a plain value: numbers are parsed and rewritten in decimal form,
 * other text passes unchanged.
 */
#include "runtime/ui/picture_text.h"

#include <cctype>

#include "runtime/base/decimal.h"
#include "runtime/base/text.h"

namespace rt::ui {
namespace {

char picture_kind(std::string_view picture) {
  return picture.size() > 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(picture[1]))) : 'S';
}

}  // namespace

std::string format_value(std::string_view picture, const std::string& value, bool) {
  (void)picture;
  return value;
}

std::optional<std::string> read_value(std::string_view picture, std::string_view text, bool numeric) {
  std::string_view typed = trim(text);
  // An "N" picture makes even a text field read as a number. Other text keeps its outer blanks.
  if (!numeric && picture_kind(picture) != 'N') return std::string(text);
  // A blank numeric entry counts as zero, not as a misfit.
  if (typed.empty()) return std::string("0");
  std::optional<Decimal> number = Decimal::parse(typed);
  if (!number) return std::nullopt;
  return number->to_text();
}

}  // namespace rt::ui
