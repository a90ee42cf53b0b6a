// Work files this process made and holds until each took the place of its table or was removed.
//
// A work file is filled by one run and then moved over its table by name, and every run (stations
// converting at once, companies sharing a folder) gives its work file the same name. So that no
// run ever fills, moves or removes a work file another run made, its maker holds it from before
// the file takes its name: an open-file-description write lock on one byte of the file, beyond
// SQLite's bytes, the access modes' (share_lock.h) and a copy's (file_services.h). The system lets
// go of it when the maker's process ends, however it ends: a work file nobody holds is a leftover
// of a run that ended, and may go.
//
// Closing a descriptor drops the POSIX locks its process holds on the file, SQLite's included:
// let go of a work file only once no connection of this process is open on it (its table closed,
// and it was moved or is being removed).
#pragma once

#include <filesystem>

#include "runtime/sys/file_identity.h"

namespace rt {

class HeldWorkFiles {
 public:
  // Makes `file` anew, empty, and holds it: true; false when it cannot be made or held (nothing
  // of it is left then).
  static bool create(const std::filesystem::path& file);
  // True when `file` names a work file this process holds.
  static bool heldHere(const std::filesystem::path& file);
  // Lets go of the work file of `identity`, if this process holds it.
  static void letGo(const FileIdentity& identity);

  // Gives `file`, a work file this process holds, the name `name` where no file is, or where the
  // file there is a leftover nobody holds or this process's own from before (each goes first); the
  // name `file` had goes. 0; 32 while another run holds the file at the name; else 5 or 90.
  static int giveName(const std::filesystem::path& file, const std::filesystem::path& name);
  // Removes `file` unless a run holds it, this process included: 0; 2 when there is no such file;
  // 32 while it is held; 5 when it cannot be removed.
  static int removeUnheld(const std::filesystem::path& file);
};

}  // namespace rt
