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
// target ("<target>.tarvin-copy"), which this process holds locked from its creation until it took
// the target's name, so that a cleanup never takes a copy that is still being made
// (removeAbandonedCopy). It is flushed to the disk, given the mode, group and owner of the file it
// replaces (or of `attributesOf` when that file exists: the file the copy stands in for under
// another name), renamed into place and the folder flushed, so a failed copy, a killed process or
// a stopped machine leaves the old target or the whole copy, and the users who could write the
// old file can write the new one. Without either file the copy keeps the source's mode.
// The owner is set where the process may (as the superuser); the group where it may (a group it
// belongs to). A group it cannot set fails the copy with sysAccessDenied, the target left as it
// was, when that group may do more with the file than everyone else: its members would lose that
// access. sysFileNotFound / sysPathNotFound for a missing source or target folder,
// sysAccessDenied when the source is a folder or the same file as the target.
int copyFile(std::string_view fromPath, std::string_view toPath, std::string_view attributesOf = {});

// Moves a file over a new or existing file in the same file system: what copyFile and then
// removeFile of the source leave, done by giving the source the copy's mode, group and owner,
// bringing it to the disk and renaming it over the target, so that it needs no room on the disk,
// and a failure, a killed process or a stopped machine leaves the target as it was and the source
// (perhaps with the target's mode, group and owner) or the source in the target's place. Errors
// as copyFile's.
int moveFileOver(std::string_view fromPath, std::string_view toPath, std::string_view attributesOf = {});

// True when `name` (a file name without folder) is one that copyFile gives its temporary files.
bool isCopyTemporary(std::string_view name);

// Removes the temporary file of a copy that ended without renaming it (its process ended): only
// while no copy holds the file's lock. sysAccessDenied while a copy still holds it or when the name
// is no copy's temporary file.
int removeAbandonedCopy(std::string_view windowsPath);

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
