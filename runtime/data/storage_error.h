// A failure of the table storage as the run-time reports it.
//
// Storage code throws it; table operations catch it at their edge and post it as the thread's
// error state (errors.h).
#pragma once

#include <string>

namespace rt {

struct StorageError {
  int code = 0;        // the run-time's error number
  int driverCode = 0;  // the driver's own code, 0 when the run-time number says it all
  std::string driverMessage{};
};

}  // namespace rt
