// The check every frame's "&Open Company" makes first: the windows of threads 2 to 64 work on the
// current company's tables, so the company may change only when none of them is open.
#pragma once

namespace shell {

// Answers true, after the message "Sorry, You must close all windows first.||Current thread= n"
// (caption "Change Company", n the first thread with a window), when the company may not change.
bool companyChangeRefused();

}  // namespace shell
