#include "reports/editor/printable_area.h"

#include "runtime/ui/dialogs.h"

namespace editor {

PrintableRoom printableRoom(std::int32_t height, std::int32_t width, std::int32_t top, std::int32_t bottom,
                            std::int32_t left, std::int32_t right) {
  return {.across = std::int64_t{width} - left - right >= kLeastPrintable,
          .down = std::int64_t{height} - top - bottom >= kLeastPrintable};
}

void refuseMargins() {
  rt::ui::message("These margins leave no printable area on the page.", "MARGINS", rt::ui::Icon::Exclamation);
}

}  // namespace editor
