// The steps the browse procedure and the update form share, in the order the window conventions
// take them: the caller's request taken, the tables opened for use with their records bound, the
// events accepted with the status text kept, the tables released and the caller answered. The
// window itself (made, registered, scaled, placed and closed) stays with each template, whose
// steps between differ.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "runtime/data/table.h"
#include "runtime/ui/window.h"

namespace shell {

// GlobalRequest as the caller left it; GlobalRequest and GlobalResponse are then 0, and a right
// click that opened the window is forgotten.
std::int32_t takeCallerRequest();

// Each table opened through the guarded open with its use counter, in order, and each record bound
// by its prefix in the caller's scope of bound names, so that expressions and filters name their
// fields ("RFS:RFT_SysID").
void openTablesForUse(std::span<rt::Table* const> tables);

// The status text names the procedure of the window in front: after each event of `window`
// it becomes `status` while the window is the active one; a window behind another (whose
// procedure started the one in front, or that takes a timer or a resize) leaves it alone.
void showInStatus(const rt::ui::Window& window, const std::string& status);

// Takes the window's events until it closes; after each the status text names it (showInStatus).
void acceptEvents(rt::ui::Window& window, const std::string& status, const std::function<void(int, int)>& take);

// Each table released, in order.
void releaseTablesForUse(std::span<rt::Table* const> tables);

// The status text back to "Main Menu", and GlobalResponse the procedure's response (2 when it has
// none).
void answerCaller(std::int32_t response);

}  // namespace shell
