// The drops of one canvas that are not saved yet, kept on disk so that none outlives its program.
//
// While the canvas has such drops it holds a file "RDFtuGDI.<computer>.<process>.<n>.drops" in
// the folder of the control table (KErcf, this thread's), with a line for each drop it added
// ("+ <format Sys ID> <control Sys ID> <position>", the position of the stored record) and one
// for each such drop saved or removed since ("- <position>"); the file goes once no drop is left
// unsaved. A program that ends, however it ends, lets go of its files (held_file.h).
//
// `removeDeadDrops` takes over every such file of the folder that no running program holds,
// deletes the drops listed there that are still the records their program added (the same stored
// record, with its Sys ID and format, never written since: version 1), then the file. A drop
// saved, changed or deleted since is left alone; one that cannot be deleted now keeps its file
// for the next start. Files that a running program holds, in this process or at another
// station, are never read.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "runtime/data/held_file.h"

namespace designer {

class DropLog {
 public:
  // A drop added to KErcf, now the table's current record.
  void dropped(std::int32_t report, std::int32_t sysId, const std::string& position);
  // The drop stored at `position` is saved or removed: no longer to be undone.
  void settled(const std::string& position);

  static void removeDeadDrops();

 private:
  bool openFile();

  rt::HeldFile file_;
  std::set<std::string> unsaved_;
};

}  // namespace designer
