// `SelectUserReport`, "Select a Report": the report formats as a tree under their source types
// (source types without reports left out), with Select (or a double click), New, Copy and Delete.
// Answers 1 when a report was selected, created or copied, its header then in the KErdf buffer;
// 0 when the window was closed otherwise. It stays open through deletions and failed actions; a
// deleted report's row leaves the tree, and its source type's row with the last report under it.
// A row comes back to the header it listed, never to a report made later under its SysID: when
// that header is gone, the row counts as no report ("Please select a report first." for Copy and
// Delete, nothing for Select) and the list is read again.
#pragma once

#include <cstdint>

namespace editor {

std::int32_t SelectUserReport();

}  // namespace editor
