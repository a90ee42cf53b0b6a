// `EGLtlCod`, the browse "Names": the names of one name type ("S" suppliers, "D" customers ...) by
// their ledger code in `PBegl`, with an incremental locator on the code and, beside the list, the
// address of the highlighted name (GetAddress, without telephone numbers). Called with
// GlobalRequest 4 it selects: "Select" answers GlobalResponse 1 with the chosen name in the `PBegl`
// buffer (`EGL`); "Close" answers 2.
#pragma once

#include <string_view>

namespace ledger {

void EGLtlCod(std::string_view nameType);

}  // namespace ledger
