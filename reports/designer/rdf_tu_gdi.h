// `RDFtuGDI`, the report designer's page canvas "User Defined Report Designer": one report format
// drawn as a page of its controls beside the fields of its source type. The user picks a report
// ("Select a Report"), drags fields onto the page, moves them, edits one through "Field
// Properties" (a right press on it), and saves, saves as a new report, or cancels. Runs on a
// thread of its own; started from the launcher.
//
// The page keeps one scale, the page region's size as the window opened (its font scaling
// included); "Show FieldBox" narrows what is shown of it, never the scale. Fields dropped and not
// saved are temporary records: closing the canvas, or the program closing it, asks "Save changes?"
// (the program's close offers Yes and No only, and a save that fails there removes them too), so
// none outlives the canvas as an ordinary control.
#pragma once

void RDFtuGDI();
