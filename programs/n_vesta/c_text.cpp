/*
 * Carries texts over the C boundary in both directions, so that neither side needs to know the
 * other's string type.
 */
#include "programs/n_vesta/c_text.h"

#include <cstdlib>
#include <cstring>

#include "suite/tenlor/utf8_text.h"

namespace n_vesta {

std::string utf8Argument(const char* text) {
  if (text == nullptr) return {};
  return wellFormedUtf8(text);
}

char* mallocText(std::string_view text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  // Checked before the copy, since memcpy must not write through NULL.
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

}  // namespace n_vesta
