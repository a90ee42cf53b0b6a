// "Field Properties": the picture, alignment, offset, font and stored geometry of one control of
// the designer canvas.
#pragma once

#include "reports/designer/canvas_entry.h"
#include "reports/designer/canvas_scale.h"

namespace designer {

// Edits `entry` in its own window; true when the user confirmed with OK. OK keeps the whole field
// name, takes the stored geometry as typed, and sizes the canvas control from the new font and
// picture (its height by the scale, its width 4 units a character); Cancel leaves the entry as it
// was, font included.
bool EditFieldProperties(CanvasEntry& entry, const CanvasScale& scale);

}  // namespace designer
