// The error state of the last table operation on this thread.
//
// errorCode() is 0 after a successful operation, else the run-time's number; error() is its
// text. For a failure of the storage itself (number 90) fileErrorCode() and fileError() carry the
// driver's own code and message; they are empty otherwise. Each thread has its own state.
#pragma once

#include <string>
#include <string_view>

namespace rt {

enum ErrorNumber : int {
  errFileNotFound = 2,
  errPathNotFound = 3,
  errTooManyOpenFiles = 4,
  errAccessDenied = 5,  // also a wrong or missing owner password
  errEntryNotFound = 30,
  errLocked = 32,  // the file is held by another user's access mode or transaction
  errRecordNotAvailable = 33,
  errRecordNotFound = 35,
  errInvalidDataFile = 36,
  errFileNotOpen = 37,
  errInvalidKeyFile = 38,
  errDuplicateKey = 40,
  errRecordHeld = 43,
  errKeysMustBeRebuilt = 46,
  errInvalidRecordDeclaration = 47,
  errUnableToLogTransaction = 48,
  errFileAlreadyOpen = 52,
  errNoCreateAttribute = 54,
  errLogoutAlreadyActive = 56,
  errInvalidMemoFile = 57,
  errFunctionNotSupported = 80,
  errRecordChanged = 89,
  errFileSystem = 90,
  errNoLogoutActive = 91,
};

int errorCode();
std::string error();
std::string fileErrorCode();
std::string fileError();
// The number and the text as a message shows them: "35 - Record Not Found".
std::string errorDetail();

// The run-time's text for an error number ("File Not Found"); "Unknown Error Posted" for others.
std::string_view errorText(int code);

void clearError();
void setError(int code);
// Error 90 with the driver's code and message.
void setDriverError(std::string driverCode, std::string driverMessage);

}  // namespace rt
