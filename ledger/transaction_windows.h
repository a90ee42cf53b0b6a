// The ledger transactions `GLtrn`: the browse `GLTtu` "Browse the GLtrn File" and the form
// `GLTfe` "Update the GLtrn File".
#pragma once

namespace ledger {

void GLTtu();
void GLTfe();

}  // namespace ledger
