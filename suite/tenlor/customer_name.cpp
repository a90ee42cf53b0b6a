/*
 * Splits a customer's whole name into two trimmed parts and joins them again.
 */
#include "suite/tenlor/customer_name.h"

#include "runtime/base/text.h"

void CustomerNameClass::SetFirstName(std::string_view name) { first_ = std::string(rt::trim(name)); }

void CustomerNameClass::SetLastName(std::string_view name) { last_ = std::string(rt::trim(name)); }

void CustomerNameClass::SetCustomerName(std::string_view name) {
  std::size_t comma = name.find(',');
  // Without a comma substr takes the whole text. "Smith, Ann, Jr" gives the last name "Smith" and
  // the first name "Ann, Jr".
  SetLastName(name.substr(0, comma));
  SetFirstName(comma == std::string_view::npos ? std::string_view{} : name.substr(comma + 1));
}

std::string CustomerNameClass::GetCustomerName() const {
  if (first_.empty()) return last_;
  if (last_.empty()) return first_;
  return last_ + ", " + first_;
}
