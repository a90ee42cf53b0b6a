// `RPTToolbox`, the designer's palette "Toolbox": nine picture radios of one option group (edit,
// cut, move, line, box, trash, image, undo, zoom). The choice is shown in the palette only. Runs
// on a thread of its own, which the canvas closes by posting the close-window event to it.
#pragma once

void RPTToolbox();
