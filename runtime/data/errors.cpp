/*
 * Keeps one error record per thread and turns its number into text. Each setter replaces all three
 * parts of the record together, so a driver's message cannot outlive the error it came with. The
 * functions that read the record return copies, which later operations do not change.
 */
#include "runtime/data/errors.h"

#include <utility>

namespace rt {

namespace {

struct ErrorState {
  int code = 0;
  std::string driverCode;
  std::string driverMessage;
};

// The record is made, with code 0 and empty texts, when a thread first asks for it, and lasts
// until that thread ends.
ErrorState& state() {
  thread_local ErrorState threadState;
  return threadState;
}

}  // namespace

int errorCode() { return state().code; }
std::string error() { return state().code == 0 ? std::string() : std::string(errorText(state().code)); }
std::string fileErrorCode() { return state().driverCode; }
std::string fileError() { return state().driverMessage; }
// With no error set the result is "0 - ", since the text for 0 is empty.
std::string errorDetail() { return std::to_string(errorCode()) + " - " + error(); }

// The views point at string literals, so they stay valid for the whole run.
std::string_view errorText(int code) {
  switch (code) {
    case 0: return "";
    case 2: return "File Not Found";
    case 3: return "Path Not Found";
    case 4: return "Too Many Open Files";
    case 5: return "Access Denied";
    case 30: return "Entry Not Found";
    case 32: return "Record Is Already Locked";
    case 33: return "Record Not Available";
    case 35: return "Record Not Found";
    case 36: return "Invalid Data File";
    case 37: return "File Not Open";
    case 38: return "Invalid Key File";
    case 40: return "Creates Duplicate Key";
    case 43: return "Record Is Already Held";
    case 46: return "Key Files Must Be Rebuilt";
    case 47: return "Invalid Record Declaration";
    case 48: return "Unable To Log Transaction";
    case 52: return "File Already Open";
    case 54: return "No Create Attribute";
    case 56: return "LOGOUT Already Active";
    case 57: return "Invalid Memo File";
    case 75: return "Invalid Field Type Descriptor";
    case 78: return "Invalid Number Of Parameters";
    case 80: return "Function Not Supported";
    case 89: return "Record Changed By Another Station";
    case 90: return "File System Error";
    case 91: return "No Logout Active";
    default: return "Unknown Error Posted";
  }
}

void clearError() {
  ErrorState& now = state();
  now.code = 0;
  now.driverCode.clear();
  now.driverMessage.clear();
}

void setError(int code) { state() = ErrorState{code, {}, {}}; }

// The number is fixed here, so errorDetail() gives "90 - File System Error" whatever the driver
// reported.
void setDriverError(std::string driverCode, std::string driverMessage) {
  state() = ErrorState{errFileSystem, std::move(driverCode), std::move(driverMessage)};
}

}  // namespace rt
