// Deleting a report: every control with its RDF:SysID, whatever its level, then the header, in one
// transaction over KErdf and KErcf. The report is the header read where the picker's row was read
// (its KErdf position): a report made later under a freed SysID is another one and is never
// touched. On a failure the transaction is rolled back, nothing is deleted, and "ERROR DELETING
// REPORT" says so, with the step that failed (the controls' or the header's delete).
#pragma once

#include <string>

namespace editor {

enum class Deletion { Deleted, Failed, Gone };

// Gone: no report is stored where `stored` was read (another station deleted it); nothing is
// deleted and nothing is shown.
Deletion deleteReport(const std::string& stored);

}  // namespace editor
