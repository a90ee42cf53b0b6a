// What a control shows of a value through its picture, and the value a typed text stands for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/base/picture.h"
#include "runtime/base/value.h"

namespace rt::ui {

// The picture of a control or column; none for an empty text. PictureError for a bad one.
std::optional<Picture> pictureOf(const std::string& text);
// The value as the picture shows it (as plain text without one); trailing blanks never show.
std::string shown(const std::optional<Picture>& picture, const Value& value);
// The value a typed text stands for, or nothing when it does not fit the picture.
std::optional<Value> typed(const std::string& picture, std::string_view text);

}  // namespace rt::ui
