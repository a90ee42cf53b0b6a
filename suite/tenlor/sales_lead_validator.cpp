/*
 * Runs every check and gathers the failed ones, so the caller sees all of them at once.
 */
#include "suite/tenlor/sales_lead_validator.h"

#include <cmath>

#include "suite/tenlor/result_list.h"

bool CMUPValidatorClass::Validate(const CmupsRecord& lead) {
  errors_.clear();
  auto fail = [&](const char* text) { errors_ += errors_.empty() ? text : std::string("\r\n") + text; };
  if (lead.SalesPerson == 0) fail("A sales person is required.");
  if (lead.Description.str().empty()) fail("A description is required.");
  // Tested before the sign, because NaN compares false with 0 and would pass as not negative.
  if (!std::isfinite(lead.Amount)) {
    fail(amountNotANumber.data());
  } else if (lead.Amount < 0) {
    fail("The amount may not be negative.");
  }
  return errors_.empty();
}
