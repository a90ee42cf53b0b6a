// `SelectReport`, the modal window "Select a Report": the source types as a tree with their report
// formats below them, where formats are inserted, changed and deleted through the report format
// form, and one is chosen. Runs on its caller's thread.
//
// Answers the chosen format's Sys ID (also left in RDF:SysID of the thread's buffer), or 0;
// GlobalResponse is 1 when a format was chosen, else 2. Deleting a format, by the button, the
// popup or the record-navigation request 2002, deletes its controls as well.
#pragma once

#include <cstdint>

std::int32_t SelectReport();
