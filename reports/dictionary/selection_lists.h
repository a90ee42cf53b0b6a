// The selection lists: `SelectKErft` picks a report file type and `SelectKErfs` a field section.
// Both list every record of their table, open in select mode on the record in the caller's
// buffer, and hand the chosen record back in the thread's buffer (GlobalResponse 1 after
// Select, 2 after Close in select mode); neither adds, changes or deletes anything.
#pragma once

void SelectKErft();
void SelectKErfs();
