// What the designer canvas holds of one report and how it reads and writes the control table
// (`KErcf`, this thread's buffer and table, open): the queues PF and PFT, the scale, and the
// Sys IDs the loaded tree placed on the page.
//
// - `load` reads the report's controls into PFT (canvas geometry by the scale) and orders them
//   into PF; orphans stay in PFT, shown nowhere and never deleted by a save.
// - `addDropped` numbers a new control (the highest Sys ID + 1), adds it at once as a temporary
//   record and appends it to PF; a Sys ID another writer took meanwhile (40) is numbered again,
//   any other failure shows standard warning 14 and places nothing.
// - `save` writes every PF entry in one transaction: found by Sys ID it is put, else added (the
//   three flag bytes 0); it deletes only controls the load placed on the page that PF no longer
//   holds. At the first failure everything is rolled back, standard warning 15 names "KErcf" and
//   the canvas keeps its temporary marks; after the commit no entry is temporary.
// - `copyTo` adds a copy of every PF entry to another report in one transaction, each under the
//   next Sys ID, with the three flag bytes of the control it copies; parents are mapped once all
//   copies exist.
// - `removeTempRecords` deletes the temporary records and their entries.
#pragma once

#include <cstdint>
#include <set>

#include "reports/designer/canvas_entry.h"
#include "reports/designer/canvas_scale.h"

namespace designer {

class CanvasStore {
 public:
  CanvasStore();

  void load(std::int32_t report);
  void clear();
  bool addDropped(CanvasEntry entry, std::int32_t report);
  // After a move of PF entry `n`: its stored place, and its children's (relative to it), follow
  // what the canvas shows.
  void moved(std::size_t n);
  // The stored geometry of an entry from its canvas geometry, relative to its parent.
  void storeGeometry(CanvasEntry& entry) const;
  bool save(std::int32_t report);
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
  bool writeAll(std::int32_t report);
  bool addCopies(std::int32_t report);

  std::set<std::int32_t> shown_;
};

}  // namespace designer
