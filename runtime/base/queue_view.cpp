#include "runtime/base/queue_view.h"

#include "runtime/base/text.h"

namespace rt {

std::size_t QueueView::field_index(std::string_view name) const {
  std::string wanted = upper(name);
  for (std::size_t field = 1; field <= field_count(); ++field) {
    if (upper(field_name(field)) == wanted) return field;
  }
  return 0;
}

}  // namespace rt
