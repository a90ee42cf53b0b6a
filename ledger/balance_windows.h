// The balances `GLbal`: the browse `GLBtu` (captioned "Browse the GLtrn File", as the system has
// it), the form its buttons call, `GLBfe` "Form GLbal", and the form the account form's balance
// list calls, `UpdateGLbal` "Update the GLbal File". The forms add a new balance only when it is
// accepted: `GLbal` has no record number.
#pragma once

namespace ledger {

void GLBtu();
void GLBfe();
void UpdateGLbal();

}  // namespace ledger
