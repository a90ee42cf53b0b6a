// `RDFtuGDI`, the report designer's page canvas "User Defined Report Designer": one report format
// drawn as a page of its controls beside the fields of its source type. The user picks a report
// ("Select a Report"), drags fields onto the page, moves them, edits one through "Field
// Properties" (a right press on it), and saves, saves as a new report, or cancels. Runs on a
// thread of its own; started from the launcher.
//
// The page keeps one scale, the page region's size as the window opened (its font scaling
// included); "Show FieldBox" narrows what is shown of it, never the scale. Fields dropped and not
// saved are temporary records. Every way out with unsaved changes (drops, moves, property edits)
// asks "Save changes?": the Close button and the close box always, Open and the program's close
// when something is unsaved (the program's close offers Yes and No only, and when its save fails
// or is refused it offers to save the page as a new report before it removes the drops). Cancel
// gives the changes up. A canvas that opens first removes the unsaved drops of designers that
// ended without removing them (drop_log.h), so none outlives its program as an ordinary control.
#pragma once

void RDFtuGDI();
