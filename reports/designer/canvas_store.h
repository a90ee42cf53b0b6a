// What the designer canvas holds of one report and how it reads and writes the control table
// (`KErcf`, this thread's buffer and table, open): the queues PF and PFT, the scale, and the
// Sys IDs the loaded tree placed on the page.
//
// The canvas knows its format and each of its controls as the stored record it read or added
// (its position, as the table remembers a record: the same record or none, never another that
// took its place or its Sys ID). Whatever is edited in a record meanwhile, it stays the same.
// It also keeps each control's record as it last read or committed it, so that a save writes a
// control nobody else wrote since without reading it again (the put itself refuses another
// version); a control another writer changed or deleted is read again first.
//
// - `load` reads the format's controls into PFT (canvas geometry by the scale) and orders them
//   into PF; orphans stay in PFT, shown nowhere and never deleted by a save. The format is the
//   record KErdf last read (`LoadReport` has just read it).
// - `addDropped` numbers a new control (the highest Sys ID + 1) and adds it as a temporary record
//   in one transaction with its line in the canvas's drop log (drop_log.h), then appends it to PF;
//   any failure shows standard warning 14 and places nothing. A format that no longer stands (see
//   `save`) takes no drop: standard warning 35 names "KErdf".
// - `move` changes the moved entry's stored X/Y by its canvas displacement converted once
//   (rounded), and each direct child's stored relative X/Y by the opposite amount: no control
//   the user did not move changes its place on the paper, and a move back to the same place
//   gives back the same stored position.
// - Another canvas's drop: a control the drop log of another canvas (another program, or another
//   window of this one) listed as unsaved when this canvas read or last wrote it belongs to that
//   canvas until it is saved there. A save neither writes it nor adds it again; once it is saved
//   there, it is written as any other control.
// - `save` first checks, inside its transaction, that the format still stands: its own record,
//   still under its Sys ID. When it does not, it writes nothing at all, the page and its
//   temporary records stay as they were (Save As can keep them) and standard warning 35 names
//   "KErdf". Otherwise it writes every PF entry in one transaction into its own record (put). A
//   saved control or one of this canvas's drops deleted meanwhile is added again under its Sys
//   ID. An entry the save cannot store leaves the page: a saved control or own drop whose Sys ID
//   another record holds now, a record another window moved to another format, another canvas's
//   drop that is gone; in one message ("FIELDS NOT SAVED") the save names those whose changes
//   are lost (every saved control or drop of this canvas among them, and another canvas's drop
//   changed here), and never counts them as saved. It deletes only controls the load placed on
//   the page that PF no longer holds, and only while they are still this format's and no other
//   canvas's unsaved drop. At the first failure everything is rolled back, standard warning 15
//   names "KErcf" and the canvas keeps its temporary marks and its page; after the commit no
//   entry is temporary and nothing is unsaved.
// - `addReport` adds the header in the thread's RDF buffer under the next Sys ID and a copy of
//   every PF entry to it (another canvas's unsaved drops left out), each under the next Sys ID
//   with the three flag bytes of the control it copies, parents mapped once all copies exist, all
//   in one commit: a failure or a stop anywhere leaves no new report at all.
// - `removeTempRecords` deletes the temporary records that are still this format's and drops
//   their entries; one already gone counts as removed.
// - Unsaved changes are drops, moves and edits (`edit`) since the load or the last save.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "reports/designer/canvas_entry.h"
#include "reports/designer/canvas_scale.h"
#include "reports/tables/drop_log.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/table.h"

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
  // Leaves the error of the failure when it answers false, everything rolled back.
  bool addReport();
  void removeTempRecords();
  bool hasTempRecords() const;
  // Replaces PF entry `n`, as the Field Properties dialog left it.
  void edit(std::size_t n, const CanvasEntry& entry);
  bool hasUnsavedChanges() const;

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
  // An entry's stored record: where it is, and the record as the canvas last read or wrote it,
  // known while that is committed (a save that fails forgets every one).
  struct StoredControl {
    std::string at;
    std::optional<rt::Table::Known> known;
    bool othersDrop = false;  // another canvas's unsaved drop when the canvas read or last wrote it
  };
  // What a save does with the entries it cannot store: they leave the page, and the names of
  // those whose changes are lost are told.
  struct NotStored {
    std::set<std::int32_t> leaving;
    std::vector<std::string> lost;
  };
  // How putKnown went: written; not written because the canvas knows no such record or another
  // writer changed or deleted it since (the caller reads it again); or failed.
  enum class KnownPut { Written, Unknown, Failed };

  std::int32_t nextControlId(bool& failed) const;
  int formatStands() const;
  // Reads the stored record of the entry with Sys ID `id` into the RCF buffer; true when it is
  // still there (35 when it is gone).
  bool readStored(std::int32_t id) const;
  // Writes the staged entry into its stored record as the canvas knows it, without reading it.
  KnownPut putKnown(const CanvasEntry& entry, std::int32_t report, StoredControl& stored);
  // Places the entry relative to `parent`, its parent's PF entry (none: as it stands).
  static void stageUnder(CanvasEntry& entry, const CanvasEntry* parent);
  // The PF entries in Sys ID order, those of one Sys ID in PF order, each beside its Sys ID so
  // that a search reads no entry.
  using EntriesById = std::vector<std::pair<std::int32_t, const CanvasEntry*>>;
  EntriesById entriesById() const;
  // The first PF entry with Sys ID `id` (as findEntry), or null; `byId` is entriesById().
  static const CanvasEntry* entryWithId(const EntriesById& byId, std::int32_t id);
  // Fills PFT with every PF entry staged, in Sys ID order; `byId` is entriesById().
  void stagePF(const EntriesById& byId);
  // Writes the entry of another canvas's drop: false when it is not written now, true when it
  // goes on as any entry because its canvas saved it since.
  bool takeOthersDrop(const CanvasEntry& entry, std::int32_t report, const std::set<std::string>& othersUnsaved,
                      NotStored& notStored);
  void notStoring(const CanvasEntry& entry, bool lost, NotStored& notStored) const;
  bool writeAll(std::map<std::int32_t, std::optional<std::string>>& replaced, NotStored& notStored);
  void leavePage(const NotStored& notStored);
  bool addCopies(std::int32_t report);

  KErdfRecord format_;
  std::string formatAt_;                                    // the format's stored record
  std::vector<std::int32_t> shown_;                         // the Sys IDs the load or the last save placed on the page
  std::unordered_map<std::int32_t, StoredControl> stored_;  // each entry's stored record, by Sys ID
  std::set<std::int32_t> edited_;                           // the entries moved or edited since the last save
  bool changed_ = false;
  reports::DropLog drops_;
};

}  // namespace designer
