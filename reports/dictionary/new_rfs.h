// `NewRFS`: the field sections of the file type in the thread's KErft buffer, "Browse Records",
// by name with a step locator; its "RFL" button lists the highlighted section's fields (`NewRFL`).
// Sections are maintained in `BrowseRFS`: Insert, Change and Delete here call no form and act as
// a form that was cancelled.
#pragma once

void NewRFS();
