// The resequencing views of the field list, in `RFL:K_Sequence` order; every write happens in
// `UpdateRFL`, after which the lists show the new order:
// - `BrowseRFLReseq`: the fields of the section in the thread's KErfs buffer (and of its file
//   type), called by `BrowseRFS`; "Resequence" opens `ReseqRFL`.
// - `ReseqRFL`: every field of every file type and section, by display name only.
#pragma once

void BrowseRFLReseq();
void ReseqRFL();
