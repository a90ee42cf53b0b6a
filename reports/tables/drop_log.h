// The drops of one designer canvas that are not saved yet: control records (KErcf) it added at
// once, kept on disk so that none outlives its program and every other reader of the controls
// can tell them from saved ones.
//
// While a canvas has such drops it holds a file "RDFtuGDI.<computer>.<process>.<n>.drops" in the
// folder of the company's control table, with a line for each drop it added ("+ <format Sys ID>
// <control Sys ID> <position>", the position of the stored record, written before the add
// commits) and one for each such drop saved or removed since ("- <position>"); the file goes once
// no drop is left unsaved. A program that ends, however it ends, lets go of its files
// (held_file.h).
//
// - `othersUnsaved` reads every other such file of the folder, held by a running program or not
//   (a line being written meanwhile is read once it is whole), and answers the positions of the
//   drops they list as unsaved: records that belong to their canvases, not to this one.
// - `removeDeadDrops` takes over every such file that no running program holds, deletes the drops
//   listed there that are still the records their program added (the same stored record, with
//   its Sys ID and format, never written since: version 1), then the file. A drop saved, changed
//   or deleted since is left alone; one that cannot be deleted now keeps its file for the next
//   start. Every program that shows report controls runs it as it signs on to a company, before
//   any of its windows reads them; the canvas runs it again as it opens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "runtime/data/held_file.h"

namespace reports {

class DropLog {
 public:
  // A drop added to KErcf, now the table's current record, inside the add's transaction.
  bool dropped(std::int32_t report, std::int32_t sysId, const std::string& position);
  // The drop stored at `position` is saved or removed: no longer to be undone.
  void settled(const std::string& position);
  std::set<std::string> othersUnsaved() const;

 private:
  bool openFile();
  // The folder of the company's control table, empty when it cannot be found; resolved again
  // only when the table's name changes (another company), as a canvas saves over and over.
  const std::filesystem::path& folder() const;

  rt::HeldFile file_;
  std::set<std::string> unsaved_;
  mutable std::string folderOf_;
  mutable std::filesystem::path folder_;
};

void removeDeadDrops();

}  // namespace reports
