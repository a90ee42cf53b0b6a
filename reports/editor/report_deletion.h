// Deleting a report: every control with its RDF:SysID, whatever its level, then the header. A
// failed read or delete of a control leaves the header and says so; a failed delete of the header
// says so too ("ERROR DELETING REPORT"). Answers true when the report's row is to leave the list:
// the controls were all deleted, whether or not the header delete succeeded.
#pragma once

#include <cstdint>

namespace editor {

bool deleteReport(std::int32_t reportId);

}  // namespace editor
