#include "reports/editor/report_saving.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "reports/editor/report_numbering.h"
#include "reports/tables/drop_log.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/dialogs.h"

namespace editor {
namespace {

constexpr int kTransactionWait = 2;

// A failed step: the text and title it shows.
struct Failure {
  std::string text;
  std::string title;
};

Failure failed(std::string_view text, std::string_view title) {
  return {std::string(text) + "|Error: " + errorDetail(), std::string(title)};
}
Failure failedFor(std::string_view text, const RqEntry& entry, std::string_view title) {
  return {std::string(text) + entry.RECORD.FieldName.str() + "!|Error: " + errorDetail(), std::string(title)};
}

class Saving {
 public:
  explicit Saving(const PageModel& model) : model_(model), rq_(model.RQ), numbered_(rq_.records()) {
    for (std::size_t i = 1; i <= rq_.records(); ++i) positionOf_[rq_.get(i)->CHILDID] = i;
  }

  std::optional<Failure> run() {
    othersUnsaved_ = reports::DropLog().othersUnsaved();
    if (auto failure = readHeader()) return failure;
    if (reportGone_) return std::nullopt;
    if (auto failure = findControlsGone()) return failure;
    if (auto failure = findMembersOfDeleted()) return failure;
    if (auto failure = putHeader()) return failure;
    if (auto failure = deleteControls()) return failure;
    if (auto failure = numberNewControls()) return failure;
    if (auto failure = linkNewControls()) return failure;
    if (auto failure = writeControls()) return failure;
    return std::nullopt;
  }

  bool reportGone() const { return reportGone_; }
  // The controls left out, by CHILDID, and their names.
  const std::vector<std::int32_t>& notSaved() const { return notSaved_; }
  const std::vector<std::string>& notSavedNames() const { return notSavedNames_; }

  // Makes RQ what the committed save stored: each new control's SysID, report, parent and place,
  // and no entry of a control deleted or left out.
  void applyTo(rt::Queue<RqEntry>& rq) const {
    for (std::size_t i = rq.records(); i >= 1; --i) {
      RqEntry& entry = *rq.get(i);
      if (entry.DELETE != 0 || notSaved(entry)) {
        rq.remove(i);
        continue;
      }
      if (unwritten_.count(entry.CHILDID) == 0) entry.othersDrop.reset();  // written: a control as any
      const Numbered& numbered = numbered_[i - 1];
      if (numbered.sysId == 0) continue;
      entry.RECORD.RDF_SysID = model_.reportId;
      entry.RECORD.SysID = numbered.sysId;
      entry.RECORD.ParentSysid = numbered.parent;
      entry.stored = numbered.stored;
    }
  }

 private:
  // What the save gave a new control: its SysID, its parent's (0 until that is known) and where
  // its record was added.
  struct Numbered {
    std::int32_t sysId = 0;
    std::int32_t parent = 0;
    std::string stored;
  };

  // The report's header into the buffer, read again where it was read; gone when it is no longer
  // stored (a report made later under its SysID is another one).
  std::optional<Failure> readHeader() {
    KErdf.reget(model_.reportStored);
    if (rt::errorCode() == rt::errRecordNotFound) {
      reportGone_ = true;
      return std::nullopt;
    }
    if (rt::errorCode() != 0) return failed("Could not read KErdf record!", "READ ERROR");
    return std::nullopt;
  }

  // Whether the control of `entry` is still stored under this report, read into the buffer where
  // it was read (a record that took its SysID since is another control); nullopt when it cannot
  // be read (the error state tells why).
  std::optional<bool> stillStored(const RqEntry& entry) {
    KErcf.reget(entry.stored);
    if (rt::errorCode() == rt::errRecordNotFound) return false;
    if (rt::errorCode() != 0) return std::nullopt;
    return RCF.RDF_SysID == model_.reportId;
  }

  // The stored controls another station deleted (whatever record took their SysID since), and the
  // new controls placed in one of them: none of them is written. Another program's drop is
  // neither written nor added again while that program still lists it as unsaved: unchanged, it
  // stays on the page; changed here, it leaves it. Such a drop gone meanwhile leaves the page,
  // and is named only when it was changed here.
  std::optional<Failure> findControlsGone() {
    std::set<std::int32_t> leaving;
    std::set<std::int32_t> unnamed;
    for (const RqEntry& entry : rq_) {
      if (entry.RECORD.SysID == 0 || entry.DELETE != 0) continue;
      std::optional<bool> stored = stillStored(entry);
      if (!stored) return failedFor("Could not read KErcf record for field ", entry, "READ ERROR 187");
      if (*stored && !othersUnsavedDrop(entry)) continue;
      if (*stored) unwritten_.insert(entry.CHILDID);
      bool changed = entry.othersDrop && changedHere(entry);
      if (*stored && !changed) continue;
      leaving.insert(entry.CHILDID);
      if (entry.othersDrop && !changed) unnamed.insert(entry.CHILDID);
    }
    if (leaving.empty()) return std::nullopt;
    for (const RqEntry& entry : rq_) {
      bool left = leaving.count(entry.CHILDID) != 0 || (entry.RECORD.SysID == 0 && placedInOneOf(entry, leaving));
      if (!left) continue;
      notSaved_.push_back(entry.CHILDID);
      if (unnamed.count(entry.CHILDID) == 0) notSavedNames_.emplace_back(entry.RECORD.FieldName.clipped());
    }
    return std::nullopt;
  }

  // Whether the entry is a control another program listed as its unsaved drop when the page read
  // it and still lists so.
  bool othersUnsavedDrop(const RqEntry& entry) const {
    return entry.othersDrop && othersUnsaved_.count(entry.stored) != 0;
  }

  // Whether the page changed another program's drop since it read it.
  static bool changedHere(const RqEntry& entry) {
    return std::memcmp(&entry.RECORD, &*entry.othersDrop, sizeof(KErcfRecord)) != 0;
  }

  // The stored controls under a control deleted here that this page does not hold (members
  // another station added to a group deleted here, and theirs in turn): they go with it.
  std::optional<Failure> findMembersOfDeleted() {
    std::set<std::string> held;
    std::vector<std::int32_t> parents;
    for (const RqEntry& entry : rq_) {
      if (!entry.stored.empty()) held.insert(entry.stored);
      if (entry.DELETE == 0) continue;
      std::optional<bool> stored = stillStored(entry);
      if (!stored) return failedFor("Could not read KErcf record for field ", entry, "READ ERROR 19");
      if (*stored) parents.push_back(entry.RECORD.SysID);
    }
    while (!parents.empty()) {
      std::int32_t parent = parents.back();
      parents.pop_back();
      RCF = KErcfRecord();
      RCF.RDF_SysID = model_.reportId;
      RCF.ParentSysid = parent;
      RCF.Sequence = std::numeric_limits<std::int32_t>::min();
      KErcf.setAt(RCF_K_RDF_SysID);
      for (KErcf.next(); rt::errorCode() == 0 && RCF.RDF_SysID == model_.reportId && RCF.ParentSysid == parent;
           KErcf.next()) {
        if (RCF.SysID == parent || !held.insert(KErcf.position()).second) continue;
        membersGoing_.push_back(KErcf.position());
        parents.push_back(RCF.SysID);
      }
      if (rt::errorCode() != 0 && rt::errorCode() != rt::errRecordNotAvailable) {
        return failed("Could not read KErcf record!", "READ ERROR 19");
      }
    }
    return std::nullopt;
  }

  bool placedInOneOf(const RqEntry& entry, const std::set<std::int32_t>& gone) const {
    std::set<std::int32_t> met{entry.CHILDID};
    for (const RqEntry* at = &entry; at->PARENTID != at->CHILDID;) {
      at = rq_.get(positionOf(at->PARENTID));  // a parent deleted on this page still counts
      if (at == nullptr || !met.insert(at->CHILDID).second) return false;
      if (gone.count(at->CHILDID) != 0) return true;
    }
    return false;
  }

  bool notSaved(const RqEntry& entry) const {
    return std::find(notSaved_.begin(), notSaved_.end(), entry.CHILDID) != notSaved_.end();
  }

  std::optional<Failure> putHeader() {
    RDF.TOPMARGIN = model_.XPAGE.C.MARGINT;
    RDF.BOTTOMMARGIN = model_.XPAGE.C.MARGINB;
    RDF.LEFTMARGIN = model_.XPAGE.C.MARGINL;
    RDF.RIGHTMARGIN = model_.XPAGE.C.MARGINR;
    KErdf.put();
    if (rt::errorCode() != 0) return failed("Could not save KErdf record!", "SAVE ERROR");
    return std::nullopt;
  }

  std::optional<Failure> deleteControls() {
    for (std::size_t i = rq_.records(); i >= 1; --i) {
      const RqEntry& entry = *rq_.get(i);
      if (entry.DELETE == 0) continue;
      // One that another station deleted already counts as deleted; a record of another report
      // under its SysID is left alone, and so is another program's unsaved drop: the deletion is
      // named as not saved.
      std::optional<bool> stored = stillStored(entry);
      if (!stored) return failedFor("Could not read KErcf record for field ", entry, "READ ERROR 19");
      if (*stored && othersUnsavedDrop(entry)) {
        notSavedNames_.emplace_back(entry.RECORD.FieldName.clipped());
        continue;
      }
      if (*stored) KErcf.erase();
      if (*stored && rt::errorCode() != 0) {
        return failedFor("Could not delete KErcf record for field ", entry, "DELETE ERROR 26");
      }
    }
    for (const std::string& member : membersGoing_) {
      KErcf.reget(member);
      if (rt::errorCode() == 0) KErcf.erase();
      if (rt::errorCode() != 0) return failed("Could not delete KErcf record!", "DELETE ERROR 26");
    }
    return std::nullopt;
  }

  // Each new control added whole under the next SysID. Its parent is set already when the parent
  // has its SysID (a stored control, or a new one numbered before it); otherwise it is 0 until the
  // next pass. Nobody else adds while the transaction lasts, so the highest SysID is read again only
  // when an add finds its number taken.
  std::optional<Failure> numberNewControls() {
    std::int32_t last = 0;
    bool lastKnown = false;
    for (std::size_t i = 1; i <= rq_.records(); ++i) {
      const RqEntry& entry = *rq_.get(i);
      if (entry.RECORD.SysID != 0 || entry.DELETE != 0 || notSaved(entry)) continue;
      Numbered& numbered = numbered_[i - 1];
      for (;;) {
        if (!lastKnown) {
          std::optional<std::int32_t> highest = highestSysId(KErcf, RCF_K__, RCF.SysID);
          if (!highest) return failed("Could not read KErcf record!", "READ ERROR 58");
          last = *highest;
          lastKnown = true;
        }
        numbered.sysId = last + 1;
        numbered.parent = knownParentOf(i);
        RCF = entry.RECORD;
        RCF.RDF_SysID = model_.reportId;
        RCF.SysID = numbered.sysId;
        RCF.ParentSysid = numbered.parent;
        KErcf.add();
        if (rt::errorCode() == 0) {
          numbered.stored = KErcf.position();
          break;
        }
        numbered = Numbered();
        if (rt::errorCode() != rt::errDuplicateKey) return failed("Could not add KErcf record!", "ADD ERROR 72");
        lastKnown = false;
      }
      last = numbered.sysId;
      if (numbered.parent == 0) unlinked_.push_back(i);
    }
    return std::nullopt;
  }

  // The SysID of the parent of the entry at RQ position `i` (its own for a top-level entry), 0
  // while the parent has none.
  std::int32_t knownParentOf(std::size_t i) const {
    const RqEntry& entry = *rq_.get(i);
    return sysIdOf(entry.PARENTID == entry.CHILDID ? i : keptPositionOf(entry.PARENTID));
  }

  // Each control added with parent 0 gets its parent's SysID, now that every new control has one.
  std::optional<Failure> linkNewControls() {
    for (std::size_t i : unlinked_) {
      Numbered& numbered = numbered_[i - 1];
      KErcf.reget(numbered.stored);
      if (rt::errorCode() != 0) return failed("Could not read KErcf record!", "READ ERROR 112");
      std::size_t parent = keptPositionOf(rq_.get(i)->PARENTID);
      if (parent == 0) return failed("Could not read RQ record!", "MEMORY ERROR 132");
      numbered.parent = sysIdOf(parent);
      RCF.ParentSysid = numbered.parent;
      KErcf.put();
      if (rt::errorCode() != 0) return failed("Could not save KErcf record!", "SAVE ERROR 159");
    }
    return std::nullopt;
  }

  // Every control stored before this save and still there, written as the queue holds it; those
  // added by this save hold it already.
  std::optional<Failure> writeControls() {
    for (const RqEntry& entry : rq_) {
      if (entry.RECORD.SysID == 0 || entry.DELETE != 0 || notSaved(entry) || unwritten_.count(entry.CHILDID) != 0) {
        continue;
      }
      KErcf.reget(entry.stored);
      if (rt::errorCode() != 0) return failedFor("Could not read KErcf record for field ", entry, "READ ERROR 187");
      RCF = entry.RECORD;
      KErcf.put();
      if (rt::errorCode() != 0) return failedFor("Could not save KErcf record for field ", entry, "READ ERROR 195");
    }
    return std::nullopt;
  }

  // The RQ position of the entry of a CHILDID, 0 when there is none.
  std::size_t positionOf(std::int32_t childId) const {
    auto found = positionOf_.find(childId);
    return found == positionOf_.end() ? 0 : found->second;
  }
  // The same among the entries the save keeps: a control deleted on the page has none.
  std::size_t keptPositionOf(std::int32_t childId) const {
    std::size_t i = positionOf(childId);
    return i != 0 && rq_.get(i)->DELETE == 0 ? i : 0;
  }

  // The SysID of the entry at RQ position `i`: stored, given by this save, or 0.
  std::int32_t sysIdOf(std::size_t i) const {
    if (i == 0) return 0;
    std::int32_t stored = rq_.get(i)->RECORD.SysID;
    return stored != 0 ? stored : numbered_[i - 1].sysId;
  }

  const PageModel& model_;
  const rt::Queue<RqEntry>& rq_;
  std::unordered_map<std::int32_t, std::size_t> positionOf_;  // RQ positions by CHILDID
  std::vector<Numbered> numbered_;                            // by RQ position - 1
  std::vector<std::size_t> unlinked_;                         // RQ positions of controls added with parent 0
  std::vector<std::string> membersGoing_;                     // KErcf positions of members of deleted controls
  std::set<std::string> othersUnsaved_;                       // KErcf positions of other programs' unsaved drops
  std::set<std::int32_t> unwritten_;                          // CHILDIDs of other programs' drops kept as they are
  bool reportGone_ = false;
  std::vector<std::int32_t> notSaved_;
  std::vector<std::string> notSavedNames_;
};

// A failed save is rolled back whole: its message says that nothing of it was stored.
void showFailure(const Failure& failure) {
  rt::ui::message(failure.text + "||The report has not been saved: nothing of it was written.", failure.title);
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += "|" + name;
  return text;
}

}  // namespace

SaveResult saveReport(PageModel& model) {
  rt::logout(kTransactionWait, {&KErdf, &KErcf});
  if (rt::errorCode() != 0) {
    showFailure(failed("Could not begin to save the report!", "SAVE ERROR"));
    return {SaveResult::Failed, {}};
  }
  Saving saving(model);
  std::optional<Failure> failure = saving.run();
  if (!failure && saving.reportGone()) {
    rt::rollback();
    rt::ui::message(
        "The report \"" + model.reportName.str() + "\" was deleted at another station!|Nothing has been saved.",
        "REPORT DELETED", rt::ui::Icon::Exclamation);
    return {SaveResult::ReportGone, {}};
  }
  if (!failure) {
    rt::commit();
    if (rt::errorCode() != 0) failure = failed("Could not save the report!", "SAVE ERROR");
  }
  if (failure) {
    if (rt::inLogout()) rt::rollback();
    showFailure(*failure);
    return {SaveResult::Failed, {}};
  }
  saving.applyTo(model.RQ);
  if (!saving.notSavedNames().empty()) {
    rt::ui::message(
        "These fields were deleted at another station, placed in a field deleted there, or are drops a "
        "designer has not saved, and have not been saved:" +
            joined(saving.notSavedNames()) + "||The rest of the report has been saved.",
        "FIELDS NOT SAVED", rt::ui::Icon::Exclamation);
  }
  return {SaveResult::Saved, saving.notSaved()};
}

}  // namespace editor
