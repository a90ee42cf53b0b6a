// `CustomerNameClass`: a customer's whole name as "Last, First", and back. The whole name splits
// at its first comma: the last name before it, the first name after it, each without surrounding
// blanks; a name without comma is all last name. A whole name of one part has no comma.
#pragma once

#include <string>
#include <string_view>

class CustomerNameClass {
 public:
  void SetFirstName(std::string_view name);
  void SetLastName(std::string_view name);
  void SetCustomerName(std::string_view name);
  std::string GetFirstName() const { return first_; }
  std::string GetLastName() const { return last_; }
  std::string GetCustomerName() const;

 private:
  std::string first_;
  std::string last_;
};
