#pragma once
// Windows paths as the system's data and settings hold them ("O:\KELVO\_System\LOCATION.BTV",
// ".\DATA\C1", "GLACC.BTV"), found on Linux.
//
// Rules, applied in this order:
// - "\" and "/" both separate components; runs of separators count as one.
// - "X:" at the start names the folder of drive X in the drive map (drive_map.h), whether a
//   separator follows or not. A path that starts with a separator starts at the Linux root, so
//   Linux paths ("/home/user/x") pass unchanged. Any other path counts from the process's current
//   directory.
// - "." components are dropped and ".." takes one component back, before anything is looked up,
//   as Windows does. ".." never climbs above a drive's folder or the root; from the current
//   directory it climbs into the current directory's parents.
// - Trailing dots and blanks of a component are dropped, as Windows drops them ("C1." is "C1").
// - Every component is found without regard to case: an entry of exactly the given name wins,
//   else the first entry (in byte order of names) that differs from it only in case.
// - A component that is empty once cut, or holds a control character or one of < > : " | ? *,
//   is a name Windows cannot hold: the path gives sysPathNotFound. So does a NUL byte anywhere.
// - A path with no name after its last separator ("C:\DATA\", "DATA\.", "C:") names a folder.

#include <filesystem>
#include <string_view>

#include "runtime/sys/sys_error.h"

namespace rt {

struct ResolvedPath {
  std::filesystem::path path;  // absolute Linux path; empty when error is not sysOk
  int error = sysOk;           // sysOk, sysFileNotFound or sysPathNotFound

  explicit operator bool() const { return error == sysOk; }
};

// The existing file or folder the path names. sysFileNotFound when every folder on the way
// exists but the last name does not; sysPathNotFound when a folder on the way is missing (or is a
// file) or a name is one Windows cannot hold.
ResolvedPath resolveExisting(std::string_view windowsPath);

// Where a file of this path is to be created or written: the folders on the way must exist and
// are found without regard to case; the last name is an existing entry found so (so writing
// "GLACC.BTV" replaces "GLacc.BTV"), or else the name as given (trailing dots and blanks cut).
// sysPathNotFound as for resolveExisting. A path that names a folder resolves as resolveExisting.
ResolvedPath resolveForCreate(std::string_view windowsPath);

}  // namespace rt
