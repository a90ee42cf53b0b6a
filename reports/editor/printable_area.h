// The margins a page can take. A margin below 0, or margins that leave less than a tenth of an
// inch for printing across or down, are refused wherever they are entered, with a message
// ("MARGINS") that says which.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace editor {

inline constexpr std::int64_t kLeastPrintable = 100;  // thousandths of an inch

enum class Margin { Top, Bottom, Left, Right };

// The margin the user is sent back to, and why.
struct RefusedMargins {
  Margin margin = Margin::Top;
  std::string reason;
};

// Lengths in thousandths of an inch. The first margin below 0 (top, bottom, left, right), else
// the left margin when too little is left across, else the top margin when too little is left
// down; nothing when the page can take them.
std::optional<RefusedMargins> refusedMargins(std::int32_t height, std::int32_t width, std::int32_t top,
                                             std::int32_t bottom, std::int32_t left, std::int32_t right);

// Tells the user why the margins are refused.
void refuseMargins(const RefusedMargins& refused);

}  // namespace editor
