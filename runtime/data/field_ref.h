// By-name access to one field element of a record, through its layout.
//
// get() gives the value as expressions see it (a number as an exact decimal, a text with its
// trailing blanks); set() stores a value converted as an assignment to the field does: texts
// cut on a whole UTF-8 character or padded (STRING) or cut so (CSTRING, PSTRING), numbers converted to the field's
// type, the fraction cut off for integers, a DECIMAL rounded to its places. A GROUP reads and takes its bytes as one
// text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/base/text.h"
#include "runtime/base/value.h"
#include "runtime/data/layout.h"

namespace rt {

class FieldRef {
 public:
  // Element `element` (0-based) of `field` in the record at `record`.
  FieldRef(const FieldInfo& field, std::byte* record, std::uint32_t element = 0)
      : field_(&field), at_(record + field.offset + element * field.size) {}

  const FieldInfo& field() const { return *field_; }
  Value get() const;
  // A STRING, CSTRING or PSTRING field's text as get() gives it, read in place without a copy.
  std::string_view text() const;
  // DecimalError when a number's whole part does not fit a DECIMAL field.
  void set(const Value& value);
  // Copies another element of the same kind and size byte for byte, a text into a text as set() stores
  // it, or else by value.
  void assign(const FieldRef& from);

 private:
  const FieldInfo* field_;
  std::byte* at_;
};

// `text`, which holds no zero byte (as no text a database answers does), as a STRING, CSTRING or
// PSTRING field gives it back by FieldRef::text() once set() stored it, up to the blanks a STRING
// is padded with: cut to the field's width on a whole character. Read in place, without a copy
// and without the record.
inline std::string_view heldText(const FieldInfo& field, std::string_view text) {
  std::size_t width = field.kind == FieldKind::String ? field.size : field.size - 1;
  return text.size() <= width ? text : text.substr(0, wholeCharacters(text, width));
}

}  // namespace rt
