// `Test`, the window "GL Scans" of the ledger checker, from which its reports and scans run. It
// holds the batch reports' parameters (the exclude-multi-year flag, the starting batch type and
// number) and one button per report or scan; the reports run on its thread and block it meanwhile.
// Its position is kept in "TarvinUtil.INI", section "Test". On return GlobalResponse is 1 after
// "Cl&ose", else 2.
#pragma once

namespace ledger {

void Test();

}  // namespace ledger
