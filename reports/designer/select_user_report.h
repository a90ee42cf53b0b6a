// `SelectUserReport`, the modal window "Select a Report" of the second designer window: the
// source types that have report formats, by name, each with its formats below it by name, as a
// tree. "Select" on a format row chooses it; on a source type row, or with no row, nothing
// happens. Runs on its caller's thread with KErdf and KErft opened for the call.
//
// Each format row comes back to the record it listed: a format another station deleted meanwhile
// is not chosen (nor one numbered in its place); the list is read again instead. Answers 1 when a
// format was chosen, its record then in the thread's RDF buffer, and 0 when the window was closed
// without a choice.
#pragma once

#include <cstdint>

std::int32_t SelectUserReport();
