// The width of a display picture in characters, by which the page sizes the sample text it shows
// for fields and groups: "@s30" 30, "@n-_10.2" 10, "@E12.3" 12, "@P(###)###-####P" 13, a date or
// time picture the length of today's date or the current time formatted with it. 0 when the
// picture tells no width: too short, a kind without one, a number kind without digits, a pattern
// without its closing letter, or a date or time picture that cannot be formatted. A run of digits
// counts at most 255.
#pragma once

#include <cstdint>
#include <string_view>

namespace editor {

std::int32_t PictureWidth(std::string_view picture);

}  // namespace editor
