/*
 * Matches a member's byte offset and size to its entry in the record layout; a Field keeps
 * pointers into that layout, so the layout must outlive it.
 */
#include "conversion/converters/conversion_field.h"

#include <stdexcept>
#include <string>

namespace conv {

const rt::FieldInfo& Field::find(const rt::Layout& layout, std::size_t offset, std::size_t bytes, bool group) {
  for (const rt::FieldInfo& field : layout.fields) {
    if (field.offset != offset || field.isGroup() != group) continue;
    // A group matches on offset alone, since its accessor gives no size.
    if (group || field.bytes() == bytes) return field;
  }
  throw std::logic_error("no field of " + std::string(layout.name) + " at offset " + std::to_string(offset));
}

}  // namespace conv
