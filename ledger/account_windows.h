// The chart of accounts `GLacc`: its browse `GLAtu` "Browse the GLacc File", one tab per key
// order, and its form `GLAfe` "Update the GLacc File", which also lists and edits the account's
// balances. Both run on the caller's thread (GlobalRequest in, GlobalResponse out).
#pragma once

namespace ledger {

void GLAtu();
void GLAfe();

}  // namespace ledger
