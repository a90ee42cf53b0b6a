// The control browses: lists of report controls (KErcf) with Insert, Change and Delete through
// `UpdateRCF_Dispatch`, the all-fields form, one add button per kind of control and the clone of
// one control (control_clone.h). A double click changes (selects in select mode).
//
// - `BrowseRCF`, a window of its own thread (caption "Select KErdf" until a report is chosen):
//   five tabs, two limited to the report chosen with "Select KErdf" (tree order and level
//   order, empty until one is chosen), three over the controls of every report (Sys ID, field
//   type and name, field number). Choosing on the first tab titles the window after the report.
// - `BrowseRCF_K_RDF`, on its caller's thread: the controls of the report format in the thread's
//   KErdf buffer, in tree order, titled after that report; the report cannot change while it is
//   open. Its all-fields form is "Modify"; after it or an add form completed, the list is read
//   again.
//
// The "Field Name" cell shows its field type by colour: constants maroon, groups green, others
// navy, variables as the list; the legend beneath the list says so.
#pragma once

void BrowseRCF();
void BrowseRCF_K_RDF();
