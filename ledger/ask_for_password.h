// `AskForPassword`, the ledger tools' own login window "Login": a user ID and a password, three
// tries. It accepts the support login BRELKO with its password VANTRIS, and each short user ID of
// the tool with any password; user IDs and passwords compare exactly, case and all, trailing
// blanks ignored. No user table is read. The password shows masked as it is typed.
//
// A refused login shows "Invalid User ID or Password." and starts again at the user ID; the third
// refusal closes the window with "Maximum login attempts exceeded.||Program terminated.". "Cancel"
// closes it without that message. GlobalResponse is 1 after an accepted login, else 2. The
// window's position is kept in "TarvinUtil.INI", section "AskForPassword".
#pragma once

#include <string_view>

#include "ledger/ledger_tool.h"

namespace ledger {

void AskForPassword(const LedgerTool& tool);

// Whether the login takes this user ID and password.
bool loginAccepted(const LedgerTool& tool, std::string_view userId, std::string_view password);

}  // namespace ledger
