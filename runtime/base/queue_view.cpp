/*
 * Looks fields up by name through the virtual fieldName, the first match winning, and refuses
 * writes unless a subclass overrides setValue.
 */
#include "runtime/base/queue_view.h"

#include "runtime/base/text.h"

namespace rt {

std::size_t QueueView::fieldIndex(std::string_view name) const {
  std::string wanted = upper(name);
  for (std::size_t field = 1; field <= fieldCount(); ++field) {
    if (upper(fieldName(field)) == wanted) return field;
  }
  return 0;
}

bool QueueView::setValue(std::size_t, std::size_t, const Value&) { return false; }

}  // namespace rt
