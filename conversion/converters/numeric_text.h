// The numeric test of texts the converters read numbers from (cheque and deposit numbers,
// phone extensions).
#pragma once

#include <cstdint>
#include <string_view>

namespace conv {

// A text that holds a number: after trimming, an optional sign, digits and at most one point;
// a blank text does not.
bool isNumeric(std::string_view text);
// The leading digits of the trimmed text as a number, 0 when it starts with none.
std::int32_t wholeNumber(std::string_view text);

}  // namespace conv
