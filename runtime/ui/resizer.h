// The window resizer: moves and sizes a window's controls with the window.
//
// It keeps the places the controls had when it started (their design, for the client area the
// window then had) and lays them out afresh for each client size the window takes. One control
// grows (a browse's list): it, and every control that holds it (the sheet it lies on), grow by
// the window's growth in width and height. A control below it moves down by the growth in
// height; a control whose middle lies right of its middle moves right by the growth in width;
// the others keep their places. A window smaller than its design keeps the design: the window
// then cuts its controls, never squeezes them.
#pragma once

#include <map>

#include "runtime/ui/front.h"

namespace rt::ui {

class Resizer {
 public:
  // `design`: each control's place, by number, in a client area of `width` x `height`.
  Resizer(int grower, int width, int height, std::map<int, Rect> design);

  // The places of the controls in a client area of `width` x `height`, by number.
  std::map<int, Rect> places(int width, int height) const;

 private:
  int grower_;
  int width_;
  int height_;
  std::map<int, Rect> design_;
};

}  // namespace rt::ui
