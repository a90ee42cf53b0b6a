// The mapping rule of the table converters: an old record into a new layout by field names.
//
// The new record is cleared; then every field of the new layout that has a field of the same
// name in the old one takes its value, in layout order: strings cut or padded to the new
// length, numbers converted to the new type (a LONG or REAL into a DECIMAL rounded to its
// places), a GROUP copied as one string (its fields, named alike, then take their own values),
// arrays element by element. The old set's memo goes into the new field of the memo's name.
// A value that cannot be held (a number too large for a DECIMAL) leaves the field cleared.
// Fields only the old layout has are ignored; fields only the new one has stay cleared.
#pragma once

#include <cstddef>
#include <string_view>

#include "runtime/data/layout.h"

namespace rt {

void mapRecord(const Layout& fromLayout, const std::byte* from, const Layout& toLayout, std::byte* to);
// As above, and the memo of the old record (named `memoName`) into the new field of that name.
void mapRecord(const Layout& fromLayout, const std::byte* from, std::string_view memoName, std::string_view memo,
               const Layout& toLayout, std::byte* to);

// The same for typed records: mapRecord(STT_1, STT) or mapRecord(STT_1, "NOTES", KEstt_1.memo, STT).
template <class From, class To>
void mapRecord(const From& from, To& to) {
  mapRecord(From::layout(), reinterpret_cast<const std::byte*>(&from), To::layout(), reinterpret_cast<std::byte*>(&to));
}
template <class From, class To>
void mapRecord(const From& from, std::string_view memoName, std::string_view memo, To& to) {
  mapRecord(From::layout(), reinterpret_cast<const std::byte*>(&from), memoName, memo, To::layout(),
            reinterpret_cast<std::byte*>(&to));
}

}  // namespace rt
