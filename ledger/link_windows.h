// The typed links `PBlnk`: the browse `PBLtu` "Browse the PBlnk File" and the form `PBLfe`
// "Update the PBlnk File".
#pragma once

namespace ledger {

void PBLtu();
void PBLfe();

}  // namespace ledger
