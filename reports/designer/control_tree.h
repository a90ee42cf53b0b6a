// The control tree of a report on the canvas.
#pragma once

#include "reports/designer/canvas_entry.h"

namespace designer {

// Moves the staged controls (PFT, positions relative to their parents) into PF in pre-order:
// the top-level controls in ascending Sys ID, each control followed by its children (ascending
// Sys ID) before its next sibling, every position made absolute on the page. Entries whose parent
// never reaches PF (orphans) stay in PFT and are not shown.
void OrderControlTree(CanvasQueue& PFT, CanvasQueue& PF);

}  // namespace designer
