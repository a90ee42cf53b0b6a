// `CMUPValidatorClass`: the checks a sales lead must pass before it is stored: a sales person, a
// description, an amount that is a number (not NaN, not infinite) and not negative. GetErrorList gives the failed
// checks' texts, one a line.
#pragma once

#include <string>

#include "suite/tenlor/document_tables.h"

class CMUPValidatorClass {
 public:
  bool Validate(const CmupsRecord& lead);
  std::string GetErrorList() const { return errors_; }

 private:
  std::string errors_;
};
