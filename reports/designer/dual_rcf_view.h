// `DualRCFview` "Dummy": every control of every report (KErcf) listed twice, one list above the
// other, in tree order (report, parent, sequence), so that a user can scroll each to a different
// control and compare them column by column. Read only. The two lists are independent: each
// reads its own page through its own view, with a step locator on the report's Sys ID, a thumb
// that stands for the two ends only and an empty popup. Close reads the upper and then the lower
// list's control again (the lower one stays in the KErcf buffer) and answers 1 (2 when called to
// select).
#pragma once

void DualRCFview();
