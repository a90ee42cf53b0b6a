// The clone of a report format with all its controls: the format in this thread's RDF buffer is
// copied as "[COPY] " + its name under a code no format of its source type has and the next
// Sys ID, and each of its controls under the next control Sys IDs, owned by the copy, with its
// parent mapped to the parent's copy (a control whose parent is not among the format's controls
// becomes its own parent). Every other field is copied unchanged, the format's reserved byte
// included. The format being cloned keeps exactly its controls.
//
// Everything is written in one transaction over KErdf and KErcf (both open on this thread); the
// message boxes of failures are shown in order once it ended, so that no box holds other writers.
// It commits only when everything was copied: any failure rolls all of it back, so that no copy
// stands without its controls.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace designer {

// A failure of the clone, as the message box that reports it.
struct CloneFailure {
  std::string text;
  std::string caption;
};

struct CloneResult {
  bool codeFound = false;  // false: every code drawn was taken, nothing was written
  bool added = false;      // the format's copy was added and committed
  std::size_t controls = 0;
  std::vector<CloneFailure> failures;  // in the order they happened
};

// Asks "Confirm Clone" and clones, with the wait cursor; shows the failures once the writing
// ended. `progress` receives each step's text as it starts and, at the end, the number of
// controls followed by " RCF Records Cloned".
void CloneFormat(std::string& progress);

// The clone itself, without asking or showing anything.
CloneResult cloneFormatRecords(std::string& progress);

}  // namespace designer
