#include "reports/editor/report_saving.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "reports/editor/report_numbering.h"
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
  Saving(const PageModel& model) : model_(model), rq_(model.RQ) {}

  std::optional<Failure> run() {
    if (auto failure = readHeader()) return failure;
    if (reportGone_) return std::nullopt;
    if (auto failure = findControlsGone()) return failure;
    if (auto failure = putHeader()) return failure;
    if (auto failure = deleteControls()) return failure;
    if (auto failure = numberNewControls()) return failure;
    if (auto failure = linkNewControls()) return failure;
    if (auto failure = writeControls()) return failure;
    forgetNotSaved();
    return std::nullopt;
  }

  bool reportGone() const { return reportGone_; }
  rt::Queue<RqEntry>& saved() { return rq_; }
  // The controls left out, by CHILDID, and their names.
  const std::vector<std::int32_t>& notSaved() const { return notSaved_; }
  const std::vector<std::string>& notSavedNames() const { return notSavedNames_; }

 private:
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
  // new controls placed in one of them: none of them is written.
  std::optional<Failure> findControlsGone() {
    std::set<std::int32_t> gone;
    for (const RqEntry& entry : rq_) {
      if (entry.RECORD.SysID == 0 || entry.DELETE != 0) continue;
      std::optional<bool> stored = stillStored(entry);
      if (!stored) return failedFor("Could not read KErcf record for field ", entry, "READ ERROR 187");
      if (!*stored) gone.insert(entry.CHILDID);
    }
    for (const RqEntry& entry : rq_) {
      bool left = gone.count(entry.CHILDID) != 0 || (entry.RECORD.SysID == 0 && placedInOneOf(entry, gone));
      if (!left) continue;
      notSaved_.push_back(entry.CHILDID);
      notSavedNames_.emplace_back(entry.RECORD.FieldName.clipped());
    }
    return std::nullopt;
  }

  bool placedInOneOf(const RqEntry& entry, const std::set<std::int32_t>& gone) {
    std::set<std::int32_t> met{entry.CHILDID};
    for (const RqEntry* at = &entry; at->PARENTID != at->CHILDID;) {
      std::int32_t parentId = at->PARENTID;
      at = find([&](const RqEntry& e) { return e.CHILDID == parentId; });
      if (at == nullptr || !met.insert(at->CHILDID).second) return false;
      if (gone.count(at->CHILDID) != 0) return true;
    }
    return false;
  }

  bool notSaved(const RqEntry& entry) const {
    return std::find(notSaved_.begin(), notSaved_.end(), entry.CHILDID) != notSaved_.end();
  }

  void forgetNotSaved() {
    for (std::size_t i = rq_.records(); i >= 1; --i) {
      if (notSaved(*rq_.get(i))) rq_.remove(i);
    }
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
      // under its SysID is left alone.
      std::optional<bool> stored = stillStored(entry);
      if (!stored) return failedFor("Could not read KErcf record for field ", entry, "READ ERROR 19");
      if (*stored) KErcf.erase();
      if (*stored && rt::errorCode() != 0) {
        return failedFor("Could not delete KErcf record for field ", entry, "DELETE ERROR 26");
      }
      rq_.remove(i);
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
      RqEntry& entry = *rq_.get(i);
      if (entry.RECORD.SysID != 0 || notSaved(entry)) continue;
      entry.RECORD.RDF_SysID = model_.reportId;
      for (;;) {
        if (!lastKnown) {
          std::optional<std::int32_t> highest = highestSysId(KErcf, RCF_K__, RCF.SysID);
          if (!highest) return failed("Could not read KErcf record!", "READ ERROR 58");
          last = *highest;
          lastKnown = true;
        }
        entry.RECORD.SysID = last + 1;
        entry.RECORD.ParentSysid = knownParentOf(entry);
        RCF = entry.RECORD;
        KErcf.add();
        if (rt::errorCode() == 0) {
          entry.stored = KErcf.position();
          break;
        }
        if (rt::errorCode() != rt::errDuplicateKey) return failed("Could not add KErcf record!", "ADD ERROR 72");
        lastKnown = false;
      }
      last = entry.RECORD.SysID;
      added_.insert(entry.RECORD.SysID);
    }
    return std::nullopt;
  }

  // The SysID of the entry's parent (its own for a top-level entry), 0 while the parent has none.
  std::int32_t knownParentOf(const RqEntry& entry) {
    if (entry.PARENTID == entry.CHILDID) return entry.RECORD.SysID;
    const RqEntry* parent = find([&](const RqEntry& e) { return e.CHILDID == entry.PARENTID; });
    return parent == nullptr ? 0 : static_cast<std::int32_t>(parent->RECORD.SysID);
  }

  std::optional<Failure> linkNewControls() {
    RCF = KErcfRecord();
    RCF.RDF_SysID = model_.reportId;
    KErcf.setAt(RCF_K_Level);
    KErcf.useOrder(formatControlsOrder(RCF_K_Level, model_.reportId), true);
    for (KErcf.next(); rt::errorCode() == 0 && RCF.RDF_SysID == model_.reportId; KErcf.next()) {
      if (RCF.ParentSysid != 0 || added_.count(RCF.SysID) == 0) continue;
      RqEntry* entry = find([&](const RqEntry& e) { return e.RECORD.SysID == RCF.SysID; });
      if (entry == nullptr) return failed("Could not read RQ record!", "MEMORY ERROR 121");
      std::int32_t parentSysId = entry->RECORD.SysID;
      if (entry->PARENTID != entry->CHILDID) {
        const RqEntry* parent = find([&](const RqEntry& e) { return e.CHILDID == entry->PARENTID; });
        if (parent == nullptr) return failed("Could not read RQ record!", "MEMORY ERROR 132");
        parentSysId = parent->RECORD.SysID;
      }
      RCF.ParentSysid = parentSysId;
      entry->RECORD.ParentSysid = parentSysId;
      KErcf.put();
      if (rt::errorCode() != 0) return failed("Could not save KErcf record!", "SAVE ERROR 159");
    }
    if (rt::errorCode() != 0 && rt::errorCode() != rt::errRecordNotAvailable) {
      return failed("Could not read KErcf record!", "READ ERROR 112");
    }
    return std::nullopt;
  }

  // Every control stored before this save and still there, written as the queue holds it; those
  // added by this save hold it already.
  std::optional<Failure> writeControls() {
    for (const RqEntry& entry : rq_) {
      if (added_.count(entry.RECORD.SysID) != 0 || notSaved(entry)) continue;
      KErcf.reget(entry.stored);
      if (rt::errorCode() != 0) return failedFor("Could not read KErcf record for field ", entry, "READ ERROR 187");
      RCF = entry.RECORD;
      KErcf.put();
      if (rt::errorCode() != 0) return failedFor("Could not save KErcf record for field ", entry, "READ ERROR 195");
    }
    return std::nullopt;
  }

  template <class Match>
  RqEntry* find(Match match) {
    for (std::size_t i = 1; i <= rq_.records(); ++i) {
      if (match(*rq_.get(i))) return rq_.get(i);
    }
    return nullptr;
  }

  const PageModel& model_;
  rt::Queue<RqEntry> rq_;
  std::set<std::int32_t> added_;
  bool reportGone_ = false;
  std::vector<std::int32_t> notSaved_;
  std::vector<std::string> notSavedNames_;
};

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += "|" + name;
  return text;
}

}  // namespace

SaveResult saveReport(PageModel& model) {
  rt::logout(kTransactionWait, {&KErdf, &KErcf});
  if (rt::errorCode() != 0) {
    Failure failure = failed("Could not begin to save the report!", "SAVE ERROR");
    rt::ui::message(failure.text, failure.title);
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
    rt::ui::message(failure->text, failure->title);
    return {SaveResult::Failed, {}};
  }
  model.RQ = std::move(saving.saved());
  if (!saving.notSaved().empty()) {
    rt::ui::message(
        "These fields were deleted at another station, or placed in a field deleted there, and have not "
        "been saved:" +
            joined(saving.notSavedNames()) + "||The rest of the report has been saved.",
        "FIELDS NOT SAVED", rt::ui::Icon::Exclamation);
  }
  return {SaveResult::Saved, saving.notSaved()};
}

}  // namespace editor
