#include "reports/designer/canvas_store.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "reports/designer/control_tree.h"
#include "reports/designer/format_records.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/events.h"
#include "shell/record_numbering.h"
#include "shell/standard_warning.h"

namespace designer {
namespace {

constexpr int kTransactionWait = 2;  // seconds

void clearControlRecord() { KErcf.decl().layout->clear(KErcf.record()); }

// Reads the control that holds Sys ID `id` now, whichever record it is; true when found.
bool readControl(std::int32_t id) {
  RCF.SysID = id;
  KErcf.get(RCF_K__);
  return rt::errorCode() == 0;
}

CanvasEntry entryOfRecord(const CanvasScale& scale) {
  CanvasEntry e;
  e.SYSID = RCF.SysID;
  e.PARENTSYSID = RCF.ParentSysid;
  e.FIELDNAME = RCF.FieldName.clipped();
  e.XPOS = scale.toCanvasX(RCF.XPOS);
  e.YPOS = scale.toCanvasY(RCF.YPOS);
  e.HEIGHT = scale.toCanvasY(RCF.HEIGHT);
  e.WIDTH = scale.toCanvasX(RCF.WIDTH);
  e.SEQUENCE = RCF.Sequence;
  e.PAGETYPE = RCF.PAGETYPE.str();
  e.FIELDNUMBER = RCF.FieldNumber;
  e.FIELDPICTURE = RCF.FIELDPICTURE.str();
  e.TYPEFACE = RCF.TYPEFACE.str();
  e.FONTSIZE = RCF.FONTSIZE;
  e.FONTCOLOR = RCF.FONTCOLOR;
  e.FONTSTYLE = RCF.FONTSTYLE;
  e.REPORTXPOS = RCF.XPOS;
  e.REPORTYPOS = RCF.YPOS;
  e.REPORTWIDTH = RCF.WIDTH;
  e.REPORTHEIGHT = RCF.HEIGHT;
  e.FIELDTYPE = RCF.FieldType.str();
  e.REQUESTEDHEIGHT = RCF.REQUESTEDHEIGHT;
  e.REQUESTEDWIDTH = RCF.REQUESTEDWIDTH;
  e.REPEATDIRECTION = RCF.REPEATDIRECTION.str();
  e.ALIGNMENT = RCF.ALIGNMENT.str();
  e.OFFSET = RCF.OFFSET;
  e.LEVEL = RCF.Level.str();
  e.TEMP = 0;
  return e;
}

// Ends the transaction of a save: committed, or at a failure rolled back and reported.
bool finish(bool written) {
  if (written) {
    rt::commit();
    if (rt::errorCode() == 0) return true;
  }
  shell::SaveErrorAndRollback();
  shell::ShowWarningWithName(15, "KErcf");
  return false;
}

// Ends a transaction that adds: committed, or at a failure rolled back, its error kept for the
// warning that tells it and left in the error state.
bool commitOrRollBack(bool written) {
  if (written) {
    rt::commit();
    if (rt::errorCode() == 0) return true;
  }
  int code = rt::errorCode();
  shell::SaveErrorAndRollback();
  rt::setError(code);
  return false;
}

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += "|" + name;
  return text;
}

}  // namespace

CanvasStore::CanvasStore() : PF(canvasQueue("PF")), PFT(canvasQueue("PFT")) {}

void CanvasStore::clear() {
  PF.free();
  PFT.free();
  shown_.clear();
  stored_.clear();
  edited_.clear();
  changed_ = false;
}

void CanvasStore::load(const KErdfRecord& format) {
  clear();
  format_ = format;
  formatAt_ = KErdf.position();
  // Read before and after the controls: a drop another canvas adds or settles meanwhile is known
  // for what it was when its record was read.
  std::set<std::string> othersUnsaved = drops_.othersUnsaved();
  readFormatControls(format.SysID, [this] {
    PFT.add(entryOfRecord(scale));
    stored_[RCF.SysID] = {KErcf.position(), KErcf.known()};
  });
  othersUnsaved.merge(drops_.othersUnsaved());
  for (auto& [id, control] : stored_) control.othersDrop = othersUnsaved.count(control.at) != 0;
  OrderControlTree(PFT, PF);
  for (const CanvasEntry& e : PF) shown_.push_back(e.SYSID);
}

bool CanvasStore::readStored(std::int32_t id) const {
  auto stored = stored_.find(id);
  if (stored == stored_.end()) {
    rt::setError(rt::errRecordNotFound);
    return false;
  }
  KErcf.reget(stored->second.at);
  return rt::errorCode() == 0;
}

// A known record is this format's control as that version: when the stored record is still that
// version, reading it again would give the same fields, so the put's own check of the version
// stands for the read.
CanvasStore::KnownPut CanvasStore::putKnown(const CanvasEntry& entry, std::int32_t report, StoredControl& stored) {
  if (!stored.known) return KnownPut::Unknown;
  KErcf.recall(*stored.known);
  if (rt::errorCode() != 0 || RCF.RDF_SysID != report) return KnownPut::Unknown;
  fillControlRecord(entry, report);
  KErcf.put();
  if (rt::errorCode() == rt::errRecordChanged) return KnownPut::Unknown;
  if (rt::errorCode() != 0) return KnownPut::Failed;
  KErcf.refreshKnown(stored.known);
  return KnownPut::Written;
}

std::size_t CanvasStore::findEntry(std::int32_t id) const {
  std::size_t n = 0;
  for (const CanvasEntry& e : PF) {
    ++n;
    if (e.SYSID == id) return n;
  }
  return 0;
}

CanvasEntry CanvasStore::stageEntry(const CanvasEntry& entry) const {
  CanvasEntry staged = entry;
  stageUnder(staged, PF.get(findEntry(entry.PARENTSYSID)));
  return staged;
}

void CanvasStore::stageUnder(CanvasEntry& entry, const CanvasEntry* parent) {
  if (parent == nullptr || entry.PARENTSYSID == entry.SYSID) return;
  entry.XPOS -= parent->XPOS;
  entry.YPOS -= parent->YPOS;
}

CanvasStore::EntriesById CanvasStore::entriesById() const {
  EntriesById byId;
  byId.reserve(PF.records());
  for (const CanvasEntry& e : PF) byId.emplace_back(e.SYSID, &e);
  std::stable_sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return byId;
}

const CanvasEntry* CanvasStore::entryWithId(const EntriesById& byId, std::int32_t id) {
  auto found =
      std::lower_bound(byId.begin(), byId.end(), id, [](const auto& e, std::int32_t v) { return e.first < v; });
  return found != byId.end() && found->first == id ? found->second : nullptr;
}

void CanvasStore::stagePF(const EntriesById& byId) {
  PFT.free();
  const CanvasEntry* parent = nullptr;  // of the entry before, which its siblings share
  for (const auto& [id, e] : byId) {
    if (parent == nullptr || parent->SYSID != e->PARENTSYSID) parent = entryWithId(byId, e->PARENTSYSID);
    PFT.add(*e);
    stageUnder(*PFT.get(PFT.records()), parent);
  }
}

void CanvasStore::move(std::size_t n, std::int32_t x, std::int32_t y) {
  CanvasEntry* entry = PF.get(n);
  if (!entry) return;
  std::int32_t storedX = scale.toStoredX(x - entry->XPOS);
  std::int32_t storedY = scale.toStoredY(y - entry->YPOS);
  entry->XPOS = x;
  entry->YPOS = y;
  changed_ = true;
  edited_.insert(entry->SYSID);
  entry->REPORTXPOS += storedX;
  entry->REPORTYPOS += storedY;
  std::int32_t id = entry->SYSID;
  for (std::size_t i = 1; i <= PF.records(); ++i) {
    CanvasEntry* child = PF.get(i);
    if (child->PARENTSYSID != id || child->SYSID == id) continue;
    child->REPORTXPOS -= storedX;  // drawn where it was: its place relative to the moved parent changes
    child->REPORTYPOS -= storedY;
    edited_.insert(child->SYSID);
  }
}

void CanvasStore::fillControlRecord(const CanvasEntry& e, std::int32_t report) {
  RCF.SysID = e.SYSID;
  RCF.ParentSysid = e.PARENTSYSID;
  RCF.RDF_SysID = report;
  RCF.Sequence = e.SEQUENCE;
  RCF.Level = e.LEVEL;
  RCF.PAGETYPE = e.PAGETYPE;
  RCF.FieldName = e.FIELDNAME.view().substr(0, 150);
  RCF.FieldNumber = e.FIELDNUMBER;
  RCF.FIELDPICTURE = e.FIELDPICTURE;
  RCF.TYPEFACE = e.TYPEFACE;
  RCF.FONTSIZE = e.FONTSIZE;
  RCF.FONTCOLOR = e.FONTCOLOR;
  RCF.FONTSTYLE = e.FONTSTYLE;
  RCF.XPOS = e.REPORTXPOS;
  RCF.YPOS = e.REPORTYPOS;
  RCF.WIDTH = e.REPORTWIDTH;
  RCF.HEIGHT = e.REPORTHEIGHT;
  RCF.FieldType = e.FIELDTYPE;
  RCF.REQUESTEDHEIGHT = e.REQUESTEDHEIGHT;
  RCF.REQUESTEDWIDTH = e.REQUESTEDWIDTH;
  RCF.REPEATDIRECTION = e.REPEATDIRECTION;
  RCF.ALIGNMENT = e.ALIGNMENT;
  RCF.OFFSET = e.OFFSET;
}

// The highest Sys ID of the control table + 1 (1 when it is empty).
std::int32_t CanvasStore::nextControlId(bool& failed) const {
  std::optional<std::int32_t> next = shell::nextSysId(KErcf, RCF_K__);
  failed = !next;
  return next.value_or(1);
}

bool CanvasStore::addDropped(CanvasEntry entry, std::int32_t report) {
  if (int code = formatStands(); code != 0) {
    rt::setError(code);
    if (code == rt::errRecordNotFound) {
      shell::ShowWarningWithName(35, "KErdf");  // the control would belong to no format, or another's
    } else {
      shell::ShowWarning(14);
    }
    return false;
  }
  // Numbered, added and listed in the drop log in one transaction: no other canvas reads the drop
  // before the log lists it, and none numbers the same Sys ID meanwhile.
  rt::logout(kTransactionWait, {&KErcf});
  bool added = rt::errorCode() == 0;
  if (added) {
    bool failed = false;
    entry.SYSID = nextControlId(failed);
    entry.PARENTSYSID = entry.SYSID;
    clearControlRecord();
    fillControlRecord(stageEntry(entry), report);
    if (!failed) KErcf.add();
    added = !failed && rt::errorCode() == 0;
    std::string at = added ? KErcf.position() : std::string();
    if (added && !drops_.dropped(report, entry.SYSID, at)) rt::setError(rt::errAccessDenied);
    added = commitOrRollBack(added);
    if (added) stored_[entry.SYSID] = {at, std::nullopt};
  }
  if (!added) {
    shell::ShowWarning(14);
    return false;
  }
  PF.add(entry);
  changed_ = true;
  return true;
}

void CanvasStore::edit(std::size_t n, const CanvasEntry& entry) {
  PF.put(n, entry);
  changed_ = true;
  edited_.insert(entry.SYSID);
}

bool CanvasStore::hasUnsavedChanges() const { return changed_ || hasTempRecords(); }

bool CanvasStore::hasTempRecords() const {
  for (const CanvasEntry& e : PF) {
    if (e.TEMP == 1) return true;
  }
  return false;
}

// Reads the format's record again into the thread's buffer, which keeps what it held: 0 when it
// is still stored under the Sys ID its controls name, whatever else was edited in it; 35 when it
// is gone (another record that took its number is not it); else the read's error.
int CanvasStore::formatStands() const {
  KErdfRecord kept = RDF;
  KErdf.reget(formatAt_);
  int code = rt::errorCode();
  if (code == 0 && RDF.SysID != format_.SysID) code = rt::errRecordNotFound;
  RDF = kept;
  return code;
}

void CanvasStore::notStoring(const CanvasEntry& entry, bool lost, NotStored& notStored) const {
  notStored.leaving.insert(entry.SYSID);
  if (lost) notStored.lost.emplace_back(entry.FIELDNAME.clipped());
}

bool CanvasStore::takeOthersDrop(const CanvasEntry& entry, std::int32_t report,
                                 const std::set<std::string>& othersUnsaved, NotStored& notStored) {
  StoredControl& stored = stored_[entry.SYSID];
  bool edited = edited_.count(entry.SYSID) != 0;
  if (othersUnsaved.count(stored.at) != 0) {  // still that canvas's: it stays, unwritten
    if (edited) notStoring(entry, true, notStored);
    return false;
  }
  bool found = readStored(entry.SYSID);
  if (!found && rt::errorCode() != rt::errRecordNotFound) return false;
  if (found && RCF.RDF_SysID == report) {  // saved there since: a control as any other
    stored.othersDrop = false;
    return true;
  }
  notStoring(entry, edited, notStored);  // removed there, or moved to another format
  rt::clearError();
  return false;
}

// Deletes the controls taken off the page and writes every entry into its own stored record, as
// the header says; `replaced` notes the stored record each add replaced in stored_ (none: the
// entry had none), `notStored` the entries that are not written.
bool CanvasStore::writeAll(std::map<std::int32_t, std::optional<std::string>>& replaced, NotStored& notStored) {
  std::int32_t report = format_.SysID;
  std::set<std::string> othersUnsaved = drops_.othersUnsaved();
  EntriesById onPage = entriesById();
  stagePF(onPage);
  for (std::int32_t id : shown_) {
    if (entryWithId(onPage, id) != nullptr) continue;
    if (!readStored(id)) {
      if (rt::errorCode() != rt::errRecordNotFound) return false;
      continue;
    }
    if (RCF.RDF_SysID != report || othersUnsaved.count(stored_[id].at) != 0) continue;
    KErcf.erase();
    if (rt::errorCode() != 0) return false;
  }
  for (const CanvasEntry& e : PFT) {
    auto ownRecord = stored_.find(e.SYSID);
    if (ownRecord != stored_.end()) {
      if (ownRecord->second.othersDrop && !takeOthersDrop(e, report, othersUnsaved, notStored)) {
        if (rt::errorCode() != 0) return false;
        continue;
      }
      KnownPut known = putKnown(e, report, ownRecord->second);
      if (known == KnownPut::Written) continue;
      if (known == KnownPut::Failed) return false;
    }
    bool found = readStored(e.SYSID);
    if (!found && rt::errorCode() != rt::errRecordNotFound) return false;
    if (found && RCF.RDF_SysID != report) {  // another window moved it to another format
      notStoring(e, edited_.count(e.SYSID) != 0, notStored);
      continue;
    }
    if (!found) {
      if (readControl(e.SYSID)) {  // another record took its Sys ID: it cannot be added again
        notStoring(e, true, notStored);
        continue;
      }
      if (rt::errorCode() != rt::errRecordNotFound) return false;
      clearControlRecord();
    }
    fillControlRecord(e, report);
    if (found) {
      KErcf.put();  // the same record: its position stays
      if (rt::errorCode() != 0) return false;
      KErcf.refreshKnown(stored_[e.SYSID].known);
      continue;
    }
    KErcf.add();
    if (rt::errorCode() != 0) return false;
    auto before = stored_.find(e.SYSID);
    replaced.emplace(e.SYSID, before != stored_.end() ? std::optional(before->second.at) : std::nullopt);
    stored_[e.SYSID] = {KErcf.position(), KErcf.known()};
  }
  return true;
}

// The entries the committed save did not store leave the page; a drop of this canvas among them
// is settled, its record gone or another's.
void CanvasStore::leavePage(const NotStored& notStored) {
  for (std::size_t n = 1; n <= PF.records();) {
    const CanvasEntry& e = *PF.get(n);
    if (notStored.leaving.count(e.SYSID) == 0) {
      ++n;
      continue;
    }
    auto stored = stored_.find(e.SYSID);
    if (stored != stored_.end()) {
      if (e.TEMP == 1) drops_.settled(stored->second.at);
      stored_.erase(stored);
    }
    PF.remove(n);
  }
  if (notStored.lost.empty()) return;
  rt::ui::message(
      "These controls were deleted or replaced at another station, or are drops another designer has not "
      "saved, and their changes have not been saved:" +
          listed(notStored.lost) + "||The rest of the report has been saved.",
      "FIELDS NOT SAVED", rt::ui::Icon::Exclamation);
}

SaveResult CanvasStore::save() {
  rt::logout(kTransactionWait, {&KErcf, &KErdf});
  if (rt::errorCode() != 0) {
    shell::ShowWarningWithName(15, "KErcf");
    return SaveResult::Failed;
  }
  if (int code = formatStands(); code != 0) {
    if (code != rt::errRecordNotFound) {
      finish(false);
      return SaveResult::Failed;
    }
    rt::rollback();
    rt::setError(rt::errRecordNotFound);
    shell::ShowWarningWithName(35, "KErdf");
    return SaveResult::FormatDeleted;
  }
  std::map<std::int32_t, std::optional<std::string>> replaced;
  NotStored notStored;
  if (!finish(writeAll(replaced, notStored))) {
    for (const auto& [id, at] : replaced) {  // the records as they were before the save
      if (at) {
        stored_[id].at = *at;
      } else {
        stored_.erase(id);
      }
    }
    return SaveResult::Failed;
  }
  leavePage(notStored);
  shown_.clear();
  for (std::size_t n = 1; n <= PF.records(); ++n) {
    CanvasEntry& e = *PF.get(n);
    if (e.TEMP == 1) {  // the drop log names the record the drop added
      auto was = replaced.find(e.SYSID);
      auto stored = stored_.find(e.SYSID);
      if (was != replaced.end()) {
        drops_.settled(was->second.value_or(""));
      } else if (stored != stored_.end()) {
        drops_.settled(stored->second.at);
      }
    }
    e.TEMP = 0;
    shown_.push_back(e.SYSID);
  }
  edited_.clear();
  changed_ = false;
  return SaveResult::Saved;
}

bool CanvasStore::addCopies(std::int32_t report) {
  std::set<std::string> othersUnsaved = drops_.othersUnsaved();
  stagePF(entriesById());
  std::map<std::int32_t, std::int32_t> copies;  // XR: the old Sys ID to its copy's
  for (const CanvasEntry& e : PFT) {
    auto stored = stored_.find(e.SYSID);
    if (stored != stored_.end() && stored->second.othersDrop && othersUnsaved.count(stored->second.at) != 0) continue;
    bool found = readStored(e.SYSID) && RCF.SysID == e.SYSID;
    std::uint8_t locked = found ? static_cast<std::uint8_t>(RCF.TEXTBOXHEIGHTLOCKED) : 0;
    std::uint8_t multiline = found ? static_cast<std::uint8_t>(RCF.MULTILINEFIELD) : 0;
    std::uint8_t spacer = found ? static_cast<std::uint8_t>(RCF.VERTICALTEXTBOXSPACER) : 0;
    bool failed = false;
    CanvasEntry copy = e;
    copy.SYSID = nextControlId(failed);
    if (failed) return false;
    copy.PARENTSYSID = copy.SYSID;  // mapped below, once every copy exists
    clearControlRecord();
    fillControlRecord(copy, report);
    RCF.TEXTBOXHEIGHTLOCKED = locked;
    RCF.MULTILINEFIELD = multiline;
    RCF.VERTICALTEXTBOXSPACER = spacer;
    KErcf.add();
    if (rt::errorCode() != 0) return false;
    copies[e.SYSID] = copy.SYSID;
  }
  for (const CanvasEntry& e : PFT) {
    auto copy = copies.find(e.SYSID);
    if (e.PARENTSYSID == e.SYSID || copy == copies.end()) continue;
    auto parent = copies.find(e.PARENTSYSID);
    if (parent == copies.end() || !readControl(copy->second)) continue;
    RCF.ParentSysid = parent->second;
    KErcf.put();
    if (rt::errorCode() != 0) return false;
  }
  return true;
}

bool CanvasStore::addReport() {
  KErdfRecord header = RDF;
  rt::logout(kTransactionWait, {&KErdf, &KErcf});
  if (rt::errorCode() != 0) return false;
  std::optional<std::int32_t> id = shell::nextSysId(KErdf, RDF_K__);
  RDF = header;
  if (id) {
    RDF.SysID = *id;
    KErdf.add();
  }
  bool added = id && rt::errorCode() == 0 && addCopies(*id);
  if (!commitOrRollBack(added)) {
    RDF = header;
    return false;
  }
  return true;
}

void CanvasStore::removeTempRecords() {
  for (std::size_t n = 1; n <= PF.records();) {
    const CanvasEntry& e = *PF.get(n);
    if (e.TEMP != 1) {
      ++n;
      continue;
    }
    bool removed = readStored(e.SYSID);
    if (removed && RCF.RDF_SysID == format_.SysID) {
      KErcf.erase();
      removed = rt::errorCode() == 0;
    } else if (!removed) {
      removed = rt::errorCode() == rt::errRecordNotFound;  // gone already: nothing left to remove
    }
    if (removed) drops_.settled(stored_[e.SYSID].at);
    stored_.erase(e.SYSID);
    PF.remove(n);
  }
  rt::clearError();
}

}  // namespace designer
