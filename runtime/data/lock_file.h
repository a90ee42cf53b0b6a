// A lock file that one running program holds, so that a piece of work runs at one station at a
// time: while its holder runs, no other holder takes it, in this process or another, at this
// station or another on a shared folder; when the holder's process ends, however it ends (a kill,
// a crash), the system lets go of it. The hold is an open-file-description write lock on the
// file's first byte; of two programs that try at the same moment, exactly one holds it.
//
// The file is made empty when missing, with the read and write bits of its folder (a folder its
// group shares lets the group take it), and never removed, so that two holders never lock two
// files of one name; it carries nothing but its lock.
#pragma once

#include <filesystem>
#include <string_view>

#include "runtime/sys/file_descriptor.h"

namespace rt {

class LockFile {
 public:
  // Holds the file `windowsPath` names (found without regard to case), making it when missing: 0;
  // 32 while another holds it; 3 when its folder is missing; 5 when it cannot be made or opened
  // for writing.
  int take(std::string_view windowsPath);
  bool held() const { return fd_.get() >= 0; }
  // True when `file` names the held file.
  bool guards(const std::filesystem::path& file) const;
  void release() { fd_.reset(-1); }

 private:
  FileDescriptor fd_;
};

}  // namespace rt
