// The ledger of a demo company: accounts with their balances and links, and transactions. With
// `batches`, the transactions are a few batches with their batch and year rows, some of them faulty
// so that the ledger checker's batch integrity report has lines to show; without, a few hundred
// plain transactions in batches of ten and no batch rows. The batches include supplier-coded entries
// on account "2100", of which one supplier's do not balance. Both have the names of the ledger
// checks: suppliers and customers with their addresses and account transactions.
#pragma once

#include <string_view>

#include "tools/fixture/installation_builder.h"

namespace fixture {

// `GLacc`, `GLbal`, `PBlnk`, `GLtrn`, `PBnum`, `PBegl`, `PBeam` and `PBatm` in the company folder.
void addLedger(InstallationBuilder& demo, std::string_view folder, bool batches);

}  // namespace fixture
