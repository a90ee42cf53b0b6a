// The catalogue of standard warning messages: one numbered message box per situation, so that the
// same failure always reads the same way.
//
// ShowStandardWarning(case, first, second) builds the error detail from the saved error state (when
// SaveErrorAndRollback saved one) or else from this thread's error state, clears the saved state,
// shows the box of the case and answers the button pressed (events.h Button codes). Cases 1, 3, 4,
// 5 and 22, and case 2 answered No, end the program with their stop texts and do not return. A case
// outside 1 to 38 shows nothing and answers 0.
//
// The saved error state is one for the program: SaveErrorAndRollback keeps the error of a failed
// write across the rollback of its transaction, for the warning shown right after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

std::int32_t ShowStandardWarning(std::int32_t warningCase, std::string_view first, std::string_view second);
std::int32_t ShowWarningWithName(std::int32_t warningCase, std::string_view first);
std::int32_t ShowWarning(std::int32_t warningCase);

// Saves this thread's error state and rolls the current transaction back; answers the saved error
// number.
std::int32_t SaveErrorAndRollback();

// The table name case 30 shows: a file name without ".TPS"/".BTV", an SQL name without "dbo.".
std::string accessErrorTableName(std::string_view name);

}  // namespace shell
