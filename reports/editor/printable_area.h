// The room a page's margins leave for printing. Margins that leave less than a tenth of an inch
// across or down are refused wherever they are entered, with one message ("MARGINS").
#pragma once

#include <cstdint>

namespace editor {

inline constexpr std::int64_t kLeastPrintable = 100;  // thousandths of an inch

struct PrintableRoom {
  bool across = false;
  bool down = false;
};

// Lengths in thousandths of an inch.
PrintableRoom printableRoom(std::int32_t height, std::int32_t width, std::int32_t top, std::int32_t bottom,
                            std::int32_t left, std::int32_t right);

// Tells the user that the margins leave no printable area.
void refuseMargins();

}  // namespace editor
