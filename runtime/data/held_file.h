// A file of lines that one running program holds: while its holder runs no other opener can take
// it, in this process or another; when the holder's process ends, however it ends (a kill, a
// crash, the machine stopped), the system lets go of it and another program may take it over
// and read what the holder left there.
//
// create() makes a new file under another name, holds it, and only then gives it its name, so no
// one ever takes over a file its creator has not held yet. append() writes a whole line and
// brings it to the disk before it answers; a line a stop cut short (no line end) is never read
// back. The hold is the access mode of share_lock.h, exclusive, on the file itself.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/share_lock.h"

namespace rt {

class HeldFile {
 public:
  HeldFile() = default;
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Creates `file`, which must not exist yet, and holds it: 0; 40 when a file of that name
  // exists; else the run-time's number of the failure (5, 90).
  int create(const std::filesystem::path& file);
  // Takes over the existing `file` from a holder that ended: 0; 32 while another holds it; 2
  // when it is gone.
  int take(const std::filesystem::path& file);
  bool held() const { return lock_.held(); }
  const std::filesystem::path& path() const { return path_; }

  // The whole lines of the file, without their line ends.
  std::vector<std::string> lines() const;
  // Appends `line` and a line end, on the disk when it answers true.
  bool append(std::string_view line);
  // Removes the file, then lets go of it.
  void remove();
  // Lets go of the file and leaves it where it is.
  void release();

 private:
  ShareLock lock_;
  int fd_ = -1;  // for appending, while held after create()
  std::filesystem::path path_;
};

}  // namespace rt
