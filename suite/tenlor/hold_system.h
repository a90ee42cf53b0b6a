// `HoldSystemClass`: whether an invoice may go out. A picking (delivery) ticket is refused while
// the invoice, found by its record number, is marked on hold (`Header.OnHold`).
#pragma once

#include <cstdint>
#include <string>

class HoldSystemClass {
 public:
  // True when the invoice of record number `recordNumber` of customer `customer` may be picked;
  // an invoice that is not found is not held.
  bool CanDoPickingTicket(std::int32_t customer, std::int32_t recordNumber);
  // Why the last check refused.
  const std::string& GetErrorMessage() const { return error_; }

 private:
  std::string error_;
};
