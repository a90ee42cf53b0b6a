// The field list browses over KErfl:
// - `BrowseRFL`: every field, "Browse the KErfl File", in six orders (one a tab); the orders by
//   file type and by section list the file type or section picked with "Select KErft" and
//   "Select KErfs"; "Copy" opens `UpdateRFL` on the highlighted field without a request.
// - `BrowseRFL_K_RFT` ("BrowseRFL:K_RFT"): the fields of the file type in the thread's KErft
//   buffer, called in select mode by the variable field control form; the chosen field comes
//   back whole in the KErfl buffer. The list follows `RFT:SysID` when a form changes it.
// Both add, change and delete through `UpdateRFL`.
#pragma once

void BrowseRFL();
void BrowseRFL_K_RFT();
