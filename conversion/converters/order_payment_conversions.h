// `KEoop`, the links from a payment to what it pays, and the payment re-link pass.
//
// Old set 1 is the same record in the TopSpeed file "KEOOP.TPS": ConvertKEoopSet1 moves it into
// "KEOOP.BTV" unchanged and removes "KEOOP.TPS" only once the new file is in place, so that a
// failed replace keeps the table's only copy.
//
// The re-link pass runs after it, or alone when the run created "KEOOP.BTV" empty; PBoom, PBdim
// and BKrec have their current layouts by then:
// - MapKEoopOrderPayments links each payment of an open order to the newest unposted invoice made
//   from the order (and a payment of an invoice to the order it came from), unless some link
//   already names an invoice;
// - MapKEoopInvoicePayments turns each bank-register record of origin "I" (an old invoice
//   payment) into a KEoop record with the next link number and rewrites the bank record to origin
//   "W" pointing at that link. Both records are written or neither: when the bank record cannot be
//   rewritten the new link is erased, the failure counts in the run's record errors, and the pass
//   ends. Every "I" record is handled once, however the rewrites move it in the key read.
// Only the opens stop the run; every failure inside the passes is a log line.
#pragma once

#include <cstdint>

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertKEoopSet1;

namespace payments {

// Opens KEoop, PBoom, PBdim and BKrec in their current layouts and runs both passes; answers the
// stop flag (non-zero only after a failed open or a failed commit of the new links).
std::uint8_t ConvertKEoopPayments();
// The passes on the open tables; they answer 0, their failures are logged.
std::uint8_t MapKEoopOrderPayments();
std::uint8_t MapKEoopInvoicePayments();

}  // namespace payments
}  // namespace conv
