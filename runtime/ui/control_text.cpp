/*
 * Converts between values and control text; an empty picture text means no picture in either
 * direction.
 */
#include "runtime/ui/control_text.h"

#include "runtime/base/text.h"

namespace rt::ui {

std::optional<Picture> pictureOf(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<Picture>(Picture::parse(text));
}

std::string shown(const std::optional<Picture>& picture, const Value& value) {
  std::string text = picture ? picture->format(value) : value.asText();
  return std::string(clip(text));
}

std::optional<Value> typed(const std::string& picture, std::string_view text) {
  // Without a picture any text is accepted as a text value; only deformat can refuse.
  return picture.empty() ? std::optional<Value>(Value::text(text)) : deformat(text, picture);
}

}  // namespace rt::ui
