// The ledger of a demo company: the transactions of a few batches with their batch and year rows,
// some of them faulty so that the ledger checker's batch integrity report has lines to show.
#pragma once

#include <string_view>

#include "tools/fixture/installation_builder.h"

namespace fixture {

// `GLacc`, `GLbal`, `GLtrn` and `PBnum` in the company folder; with `batches` false, empty.
void addLedger(InstallationBuilder& demo, std::string_view folder, bool batches);

}  // namespace fixture
