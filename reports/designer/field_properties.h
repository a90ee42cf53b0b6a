// "Field Properties": the picture, alignment, offset, font and stored geometry of one control of
// the designer canvas.
#pragma once

#include "reports/designer/canvas_entry.h"
#include "reports/designer/canvas_scale.h"

namespace designer {

// Edits `entry` in its own window; true when the user confirmed with OK. OK keeps the whole field
// name, takes the stored geometry as typed, and draws the control at its stored width and height
// converted by the scale (the size the report shows when it is opened again; OK without a change
// leaves it as it was); its place on the canvas stays. Cancel leaves the entry as it was, font
// included.
bool EditFieldProperties(CanvasEntry& entry, const CanvasScale& scale);

}  // namespace designer
