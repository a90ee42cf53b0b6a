// Texts across the C interface: arguments read as UTF-8 (NULL as "", every byte that does not
// begin a well-formed UTF-8 character as U+FFFD), results handed over as malloc'ed copies.
#pragma once

#include <string>
#include <string_view>

namespace n_vesta {

std::string utf8Argument(const char* text);
// A malloc'ed NUL-terminated copy; NULL only when memory runs out.
char* mallocText(std::string_view text);

}  // namespace n_vesta
