// Locks of bytes of an open file, as the tool set's programs take them on table files and their
// work files: locks of the open file description (F_OFD_SETLK). Such a lock belongs to the open
// file, not to the process or thread, ends with it however the process ends, and is never waited
// for. The bytes lie past any data the files hold, each user's far from the others':
#pragma once

#include <sys/types.h>

namespace rt::file_bytes {

// SQLite's own locks: 0x40000000 to 0x400001FF.
inline constexpr off_t access_modes = 0x40000400;  // a table's access modes (share_lock.h)
inline constexpr off_t work_file = 0x40000600;     // a work file its run holds (held_work_files.h)
inline constexpr off_t copy_file = 0x40000800;     // a copy's temporary file its maker holds

// Takes (F_RDLCK, F_WRLCK) or lets go of (F_UNLCK) `count` bytes from `first` of the file open as
// `fd`; false when another open file holds one of them in a way that excludes it.
bool lockFileBytes(int fd, off_t first, off_t count, short type);
// Whether another open file holds one of `count` bytes from `first`, in any way.
bool otherHoldsFileBytes(int fd, off_t first, off_t count);

}  // namespace rt::file_bytes
