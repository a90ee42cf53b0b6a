/*
 * Finds a field's binding by its prefixed name, making it at first use and returning the same
 * pointer afterwards; the RecordBinding owns it.
 */
#include "runtime/data/record_binding.h"

#include <stdexcept>

#include "runtime/base/text.h"

namespace rt {

BoundValue* RecordBinding::field(std::string_view name) {
  // Splits at the last colon, so a prefix may itself contain colons.
  std::size_t colon = name.rfind(':');
  if (colon == std::string_view::npos || upper(name.substr(0, colon)) != upper(prefix_)) return nullptr;
  const FieldInfo* info = layout_.find(name.substr(colon + 1));
  if (info == nullptr) return nullptr;
  auto& made = made_[info];
  if (!made) made = std::make_unique<FieldBinding>(*info, record_);
  return made.get();
}

}  // namespace rt
