#pragma once
// The run-time's error numbers that the file services of this folder give back. 0 is success.

namespace rt {

enum SysError : int {
  sysOk = 0,
  sysFileNotFound = 2,     // "File Not Found": the folder exists, the last name does not
  sysPathNotFound = 3,     // "Path Not Found": a folder on the way is missing, or a name Windows cannot hold
  sysAccessDenied = 5,     // "Access Denied": refused by the file system, or the target already exists
  sysFileSystemError = 90  // "File System Error": any other failure of the file system
};

}  // namespace rt
