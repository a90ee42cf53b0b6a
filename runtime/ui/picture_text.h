// What a control shows of a value, and the value a typed text stands for, through a picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt::ui {

// `value` is a plain value text as a Binding reads it; `numeric` tells a number from a text.
std::string format_value(std::string_view picture, const std::string& value, bool numeric);
// The plain value text of a typed text, or nothing when the text does not fit the picture.
std::optional<std::string> read_value(std::string_view picture, std::string_view text, bool numeric);

}  // namespace rt::ui
