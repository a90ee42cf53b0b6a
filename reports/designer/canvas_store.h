// What the designer canvas holds of one report and how it reads and writes the control table
// (`KErcf`, this thread's buffer and table, open): the queues PF and PFT, the scale, and the
// Sys IDs the loaded tree placed on the page.
//
// - `load` reads the format's controls into PFT (canvas geometry by the scale) and orders them
//   into PF; orphans stay in PFT, shown nowhere and never deleted by a save. The store keeps the
//   format as loaded: a save writes only while that format stands.
// - `addDropped` numbers a new control (the highest Sys ID + 1), adds it at once as a temporary
//   record and appends it to PF; a Sys ID another writer took meanwhile (40) is numbered again,
//   any other failure shows standard warning 14 and places nothing.
// - `move` changes the moved entry's stored X/Y by its canvas displacement converted once
//   (rounded), and each direct child's stored relative X/Y by the opposite amount: no control
//   the user did not move changes its place on the paper, and a move back to the same place
//   gives back the same stored position.
// - `save` writes every PF entry in one transaction: found by Sys ID under this format it is put,
//   not found it is added (the three flag bytes 0); a record whose Sys ID now belongs to another
//   format was deleted meanwhile and is never overwritten. It deletes only controls the load placed
//   on the page that PF no longer holds. At the first failure everything is rolled back, standard
//   warning 15 names "KErcf" and the canvas keeps its temporary marks; after the commit no entry is
//   temporary. Inside the transaction it first checks that the format still stands (its Sys ID
//   read with the same source type and creation date and time, so a later format numbered the same
//   counts as another): when it does not, nothing is written under its Sys ID, the temporary
//   records still standing under it are deleted, no entry stays temporary (the page can still be
//   saved as a new report) and standard warning 35 names "KErdf".
// - `copyTo` adds a copy of every PF entry to another report in one transaction, each under the
//   next Sys ID, with the three flag bytes of the control it copies; parents are mapped once all
//   copies exist.
// - `removeTempRecords` deletes the temporary records and their entries; one that is no longer
//   this format's (deleted, its Sys ID perhaps given again) is reported and left alone.
#pragma once

#include <cstdint>
#include <set>

#include "reports/designer/canvas_entry.h"
#include "reports/designer/canvas_scale.h"
#include "reports/tables/kerdf_table.h"

namespace designer {

enum class SaveResult { Saved, Failed, FormatDeleted };

class CanvasStore {
 public:
  CanvasStore();

  void load(const KErdfRecord& format);
  void clear();
  bool addDropped(CanvasEntry entry, std::int32_t report);
  // Moves PF entry `n` to (x, y) on the canvas.
  void move(std::size_t n, std::int32_t x, std::int32_t y);
  SaveResult save();
  bool copyTo(std::int32_t report);
  void removeTempRecords();
  bool hasTempRecords() const;

  // The PF entry with Sys ID `id`, 0 when there is none.
  std::size_t findEntry(std::int32_t id) const;
  // An entry staged: its position relative to its parent's PF entry.
  CanvasEntry stageEntry(const CanvasEntry& entry) const;
  // The control record (RCF) from a staged entry; the three flag bytes stay as they are.
  static void fillControlRecord(const CanvasEntry& entry, std::int32_t report);

  CanvasQueue PF;
  CanvasQueue PFT;
  CanvasScale scale;

 private:
  std::int32_t nextControlId(bool& failed) const;
  bool formatStands() const;
  bool writeAll();
  bool addCopies(std::int32_t report);
  bool eraseStandingTempRecords();

  KErdfRecord format_;
  std::set<std::int32_t> shown_;
};

}  // namespace designer
