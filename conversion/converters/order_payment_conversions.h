// `KEoop`, the links from a payment to what it pays, and the payment re-link pass.
//
// Old set 1 is the same record in the TopSpeed file "KEOOP.TPS": ConvertKEoopSet1 moves it into
// "KEOOP.BTV" unchanged and removes "KEOOP.TPS" only once the new file is in place, so that a
// failed replace keeps the table's only copy.
//
// The re-link pass runs after it, or alone when the run created "KEOOP.BTV" empty, or whenever
// an unfinished pass left its mark (conversion/payment_pass_mark.h); PBoom, PBdim and BKrec have
// their current layouts by then:
// - MapKEoopOrderPayments links each payment of an open order to the newest unposted invoice made
//   from the order (and a payment of an invoice to the order it came from), unless some link
//   already names an invoice;
// - MapKEoopInvoicePayments turns each bank-register record of origin "I" (an old invoice
//   payment) into a KEoop record with the next link number; the bank record is then rewritten to
//   origin "W" pointing at that link.
// The pass writes its mark with its first link number, then commits the KEoop links and the
// order pass's rewrites in one KEoop transaction, then every bank rewrite in one BKrec
// transaction, then removes KEoop's old file if a run that ended after its replace left it, then
// the mark. A run that finds the mark while the bank register still holds the old invoice payment
// the mark's first link was made for (the bank rewrites were not committed) removes the links from
// that number on and makes them again under the same numbers; bank records that already pointed
// at links before the pass, whatever their numbers, play no part. A
// failed open, read or write of the pass rolls back what is not committed and stops the run; a
// bank amount the link cannot hold is a refused record: logged, counted, the record left as it
// was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertKEoopSet1;

namespace payments {

// Opens KEoop, PBoom, PBdim and BKrec in their current layouts and runs both passes; answers the
// stop flag (non-zero only after StopConversion).
std::uint8_t ConvertKEoopPayments();
// A bank record of origin "I" (by its physical position) and the link made for it.
struct BankRewrite {
  std::string position;
  std::int32_t link = 0;
};

// The passes on the open tables, inside the pass's KEoop transaction; they answer 0 and log
// their failures, after which the pass stops. The invoice pass numbers its links from
// `firstLink` and leaves the bank rewrites in `rewrites`.
std::uint8_t MapKEoopOrderPayments();
std::uint8_t MapKEoopInvoicePayments(std::int32_t firstLink, std::vector<BankRewrite>& rewrites);

}  // namespace payments
}  // namespace conv
