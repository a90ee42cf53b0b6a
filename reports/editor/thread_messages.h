// Messages from the page window to the window of its field list, which runs on another thread:
// each is a KLTC record addressed to the receiving thread, followed by the user event that
// MEM:TCEVENT holds, posted to that thread. A receiver takes its messages in the order they were
// added and removes each one it takes. Both sides keep KLTC open while they run.
#pragma once

#include <cstdint>
#include <optional>

#include "suite/varnix32/kltc_table.h"

namespace editor {

inline constexpr std::int32_t kShowFields = 1;  // show the fields of the source type in TC:FileType
inline constexpr std::int32_t kEmptyList = 2;

// Sends `code` to the window of `thread`; for kShowFields with the source type `fileType`, for any
// other code TC:FileType stays as it was.
void sendThreadMessage(int thread, std::int32_t code, std::int32_t fileType = 0);
// The oldest message waiting for `thread`, removed from KLTC; nullopt when none waits.
std::optional<KltcRecord> takeThreadMessage(int thread);

}  // namespace editor
