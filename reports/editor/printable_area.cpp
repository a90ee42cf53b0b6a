/*
 * Checks margins against the page size and reports the first reason to refuse them, leaving the
 * message to a separate call.
 */
#include "reports/editor/printable_area.h"

#include "runtime/ui/dialogs.h"

namespace editor {

std::optional<RefusedMargins> refusedMargins(std::int32_t height, std::int32_t width, std::int32_t top,
                                             std::int32_t bottom, std::int32_t left, std::int32_t right) {
  // The order here decides which of several negative margins is named.
  const std::pair<Margin, std::int32_t> margins[] = {
      {Margin::Top, top}, {Margin::Bottom, bottom}, {Margin::Left, left}, {Margin::Right, right}};
  for (const auto& [margin, length] : margins) {
    if (length < 0) return RefusedMargins{margin, "A margin cannot be less than 0."};
  }
  const std::string noRoom = "These margins leave no printable area on the page.";
  // Widened to 64 bits before subtracting, so large margins cannot overflow. On a width of 8500,
  // margins of 4200 each leave exactly 100 and pass; one more is refused.
  if (std::int64_t{width} - left - right < kLeastPrintable) return RefusedMargins{Margin::Left, noRoom};
  if (std::int64_t{height} - top - bottom < kLeastPrintable) return RefusedMargins{Margin::Top, noRoom};
  return std::nullopt;
}

void refuseMargins(const RefusedMargins& refused) {
  rt::ui::message(refused.reason, "MARGINS", rt::ui::Icon::Exclamation);
}

}  // namespace editor
