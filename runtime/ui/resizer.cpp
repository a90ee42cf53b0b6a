/*
 * Computes control places for a client size, always from the stored design, so repeated resizing
 * adds up no error.
 */
#include "runtime/ui/resizer.h"

#include <algorithm>
#include <utility>

namespace rt::ui {
namespace {

bool holds(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

}  // namespace

Resizer::Resizer(int grower, int width, int height, std::map<int, Rect> design)
    : grower_(grower), width_(width), height_(height), design_(std::move(design)) {}

std::map<int, Rect> Resizer::places(int width, int height) const {
  std::map<int, Rect> places = design_;
  auto grower = design_.find(grower_);
  if (grower == design_.end()) return places;
  const Rect& g = grower->second;
  int wider = std::max(0, width - width_);
  int taller = std::max(0, height - height_);
  for (auto& [number, at] : places) {
    // The edges may touch, so the grower holds itself and grows here too.
    if (holds(at, g)) {
      at.width += wider;
      at.height += taller;
      continue;
    }
    // Compares doubled middles to avoid halves: a control at 80, 40 wide, gives 200 and moves
    // right of a grower at 10, 100 wide, giving 120.
    if (2 * at.x + at.width > 2 * g.x + g.width) at.x += wider;
    if (at.y >= g.y + g.height) at.y += taller;
  }
  return places;
}

}  // namespace rt::ui
