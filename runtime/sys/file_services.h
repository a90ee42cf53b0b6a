#pragma once
// File services on Windows paths (windows_path.h): existence, the short path, copy, rename,
// remove and the process's current directory. Each operation that can fail returns sysOk or the
// run-time's error number (sys_error.h).

#include <string>
#include <string_view>

#include "runtime/sys/sys_error.h"

namespace rt {

// True when the path names an existing file or folder ("C:\DATA\C1\." tests a folder).
bool fileExists(std::string_view windowsPath);

// The short form of an existing path. Linux has no separate short names, so this is the path as
// found (absolute, in the case the file system holds); empty when the path does not exist.
std::string shortPath(std::string_view windowsPath);

// Copies a file over a new or existing file. The copy is written to a temporary file beside the
// target ("<target>.copying"), flushed to the disk, renamed into place and the folder flushed, so
// a failed copy, a killed process or a stopped machine leaves the old target or the whole copy.
// sysFileNotFound / sysPathNotFound for a missing source or target folder, sysAccessDenied when
// the source is a folder or the same file as the target.
int copyFile(std::string_view fromPath, std::string_view toPath);

// Renames or moves a file or folder. sysAccessDenied when the target exists and is another entry:
// nothing is overwritten. A rename that changes only the case of the name is allowed.
int renameFile(std::string_view fromPath, std::string_view toPath);

// Removes a file. sysAccessDenied for a folder.
int removeFile(std::string_view windowsPath);

// The process's current directory as a Linux path, and the change of it (relative paths count
// from the old one). setCurrentDirectory gives sysPathNotFound when the path is no folder.
std::string currentDirectory();
int setCurrentDirectory(std::string_view windowsPath);

}  // namespace rt
