// `BrowseRFS`: the field sections, "Browse the KErfs File", either all of them by number or those
// of one file type by name (picked with "KErft"); Insert, Change and Delete through `UpdateRFS`,
// and "Reseq RFL" shows the highlighted section's fields in sequence order.
#pragma once

void BrowseRFS();
