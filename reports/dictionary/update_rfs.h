// `UpdateRFS`: the form of one field section, "Update the KErfs File": its number, its report
// file type chosen by name from every file type, and its name. Called by `BrowseRFS` with a
// request in GlobalRequest; the caller's KErft buffer holds after the call what it held before.
#pragma once

void UpdateRFS();
