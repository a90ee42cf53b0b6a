// `RDFtuGDI`, the report designer's page canvas "User Defined Report Designer": one report format
// drawn as a page of its controls beside the fields of its source type. The user picks a report
// ("Select a Report"), drags fields onto the page, moves them, edits one through "Field
// Properties" (a right press on it), and saves, saves as a new report, or cancels. Runs on a
// thread of its own; started from the launcher.
#pragma once

void RDFtuGDI();
