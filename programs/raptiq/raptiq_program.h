// The report designer as a program: its start-up, then its frame, whose "&Dummy" starts the
// designer's launcher. Returns when the frame has closed and the settings are written back.
// The entry runs it on the first program thread of whichever front draws the windows.
#pragma once

void RunRaptiq();
