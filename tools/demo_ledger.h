// The ledger of a demo company: accounts with their balances and links, and transactions. With
// `batches`, the transactions are a few batches with their batch and year rows, some of them faulty
// so that the ledger checker's batch integrity report has lines to show; without, a few hundred
// plain transactions in batches of ten and no batch rows.
#pragma once

#include <string_view>

#include "tools/fixture/installation_builder.h"

namespace fixture {

// `GLacc`, `GLbal`, `PBlnk`, `GLtrn` and `PBnum` in the company folder.
void addLedger(InstallationBuilder& demo, std::string_view folder, bool batches);

}  // namespace fixture
