#include "reports/editor/report_saving.h"

#include <optional>
#include <string>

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
    if (auto failure = putHeader()) return failure;
    if (auto failure = deleteControls()) return failure;
    if (auto failure = numberNewControls()) return failure;
    if (auto failure = linkNewControls()) return failure;
    return writeControls();
  }

  rt::Queue<RqEntry>& saved() { return rq_; }

 private:
  std::optional<Failure> putHeader() {
    RDF = KErdfRecord();
    RDF.SysID = model_.reportId;
    KErdf.get(RDF_K__);
    if (rt::errorCode() != 0) return failed("Could not read KErdf record!", "READ ERROR");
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
      RCF.SysID = entry.RECORD.SysID;
      KErcf.get(RCF_K__);
      if (rt::errorCode() != 0) return failedFor("Could not read KErcf record for field ", entry, "READ ERROR 19");
      KErcf.erase();
      if (rt::errorCode() != 0) return failedFor("Could not delete KErcf record for field ", entry, "DELETE ERROR 26");
      rq_.remove(i);
    }
    return std::nullopt;
  }

  std::optional<Failure> numberNewControls() {
    for (std::size_t i = 1; i <= rq_.records(); ++i) {
      RqEntry& entry = *rq_.get(i);
      if (entry.RECORD.SysID != 0) continue;
      std::int32_t sysId = 0;
      for (;;) {
        std::optional<std::int32_t> highest = highestSysId(KErcf, RCF_K__, RCF.SysID);
        if (!highest) return failed("Could not read KErcf record!", "READ ERROR 58");
        sysId = *highest + 1;
        RCF = KErcfRecord();
        RCF.SysID = sysId;
        KErcf.add();
        if (rt::errorCode() == 0) break;
        if (rt::errorCode() != rt::errDuplicateKey) return failed("Could not add KErcf record!", "ADD ERROR 72");
      }
      entry.RECORD.SysID = sysId;
      entry.RECORD.ParentSysid = 0;
      entry.RECORD.RDF_SysID = model_.reportId;
      RCF = entry.RECORD;
      KErcf.put();
      if (rt::errorCode() != 0) return failed("Could not save KErcf record!", "READ ERROR 87");
    }
    return std::nullopt;
  }

  std::optional<Failure> linkNewControls() {
    RCF = KErcfRecord();
    RCF.RDF_SysID = model_.reportId;
    KErcf.setAt(RCF_K_Level);
    for (KErcf.next(); rt::errorCode() == 0 && RCF.RDF_SysID == model_.reportId; KErcf.next()) {
      if (RCF.ParentSysid != 0) continue;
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

  std::optional<Failure> writeControls() {
    for (const RqEntry& entry : rq_) {
      RCF.SysID = entry.RECORD.SysID;
      KErcf.get(RCF_K__);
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
};

}  // namespace

bool saveReport(PageModel& model) {
  rt::logout(kTransactionWait, {&KErdf, &KErcf});
  if (rt::errorCode() != 0) {
    Failure failure = failed("Could not begin to save the report!", "SAVE ERROR");
    rt::ui::message(failure.text, failure.title);
    return false;
  }
  Saving saving(model);
  std::optional<Failure> failure = saving.run();
  if (!failure) {
    rt::commit();
    if (rt::errorCode() != 0) failure = failed("Could not save the report!", "SAVE ERROR");
  }
  if (failure) {
    if (rt::inLogout()) rt::rollback();
    rt::ui::message(failure->text, failure->title);
    return false;
  }
  model.RQ = saving.saved();
  return true;
}

}  // namespace editor
