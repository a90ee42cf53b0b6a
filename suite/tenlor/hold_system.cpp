/*
 * Decides whether an invoice may be picked by reading its hold mark from the database at each
 * check.
 */
#include "suite/tenlor/hold_system.h"

#include "runtime/base/text.h"
#include "runtime/data/sql_server.h"

namespace {

constexpr std::string_view invoiceHold = "SELECT OnHold FROM dbo.Header WHERE SeqNum = $1";

}  // namespace

bool HoldSystemClass::CanDoPickingTicket(std::int32_t customer, std::int32_t recordNumber) {
  // Cleared first, so that a passed check does not show an earlier refusal.
  error_.clear();
  rt::SqlQuery hold{std::string(invoiceHold)};
  hold.add(std::int64_t{recordNumber});
  if (rt::textToLong(hold.scalar()) == 0) return true;
  error_ = "Invoice Is On Hold For Customer " + std::to_string(customer);
  return false;
}
