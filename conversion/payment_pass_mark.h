// The mark of an unfinished payment re-link pass: the file "KEOOP.MRK" in the company folder.
//
// The pass writes two tables one after the other (the new KEoop links, then the bank records that
// point at them), so a run that ends between them, or before the pass has begun once KEoop's old
// file is on its way out, leaves a folder whose checks alone no longer show that the pass is
// owed. The mark says so: it is written, flushed with its folder, before the first of those
// writes, and removed once both tables are committed. A run that finds it runs the pass whatever
// KEoop's status.
//
// The mark holds the pass's first link number once the pass has begun, 0 while it only announces
// the pass; every link from that number on was made by the unfinished pass.
#pragma once

#include <cstdint>
#include <optional>

namespace conv {

// Writes the mark; false when it could not be written (the pass must not begin).
bool markPaymentPass(std::int32_t firstLink);
// The mark's first link number (0 for a pass that had not begun); nothing without a mark.
std::optional<std::int32_t> paymentPassMark();
void removePaymentPassMark();

}  // namespace conv
