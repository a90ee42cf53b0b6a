#include "reports/designer/format_clone.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "reports/designer/format_records.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/dialogs.h"
#include "shell/record_numbering.h"

namespace designer {
namespace {

namespace ui = rt::ui;

constexpr int kCloneTransactionWait = 2;  // seconds
constexpr int kCodeAttempts = 200;
constexpr std::size_t kNameSize = 60;

// One control of the format being cloned: an entry of the cross reference XREF.
struct CrossReference {
  std::int32_t OLDPARENT = 0;
  std::int32_t NEWSYSID = 0;
  std::int32_t NEWPARENT = 0;
  KErcfRecord control;
};

// XREF, kept in the order of the controls' Sys IDs (OLDSYSID). A map holds each control where it
// was read, so the cross reference neither moves nor sorts whole control records.
using CrossReferences = std::map<std::int32_t, CrossReference>;

std::string errorDetail() { return std::to_string(rt::errorCode()) + " - " + rt::error(); }

// Draws codes whose first two characters are random (33-64, then 33-96) until no format of the
// copy's source type has one; the rest of the code stays. False when every attempt found one.
bool drawFreeCode(KErdfRecord& copy) {
  static thread_local std::mt19937 draw{std::random_device{}()};
  std::uniform_int_distribution<int> first(33, 64);
  std::uniform_int_distribution<int> second(33, 96);
  for (int attempt = 0; attempt < kCodeAttempts; ++attempt) {
    copy.RDFCode.data()[0] = static_cast<char>(first(draw));
    copy.RDFCode.data()[1] = static_cast<char>(second(draw));
    RDF.RFT_SysID = copy.RFT_SysID;
    RDF.RDFCode = copy.RDFCode;
    KErdf.get(RDF_K_RFT_Code);
    if (rt::errorCode() != 0) return true;  // any failed read counts as nothing found
  }
  return false;
}

// The format's controls, read in the order of their tree key.
CrossReferences crossReference(std::int32_t report, std::vector<CloneFailure>& failures) {
  CrossReferences xref;
  int error = readFormatControls(report, [&] { xref.emplace(RCF.SysID, CrossReference{RCF.ParentSysid, 0, 0, RCF}); });
  if (error != 0) failures.push_back({"Error during XREF build|" + errorDetail(), "Getting RCF - Xref"});
  return xref;
}

// Numbers the copies from the next control Sys ID on and maps each parent to its copy; a control
// whose parent is not among the copies becomes its own parent.
bool numberCopies(CrossReferences& xref, std::vector<CloneFailure>& failures) {
  std::optional<std::int32_t> next = shell::nextSysId(KErcf, RCF_K__);
  if (!next) {
    failures.push_back({errorDetail(), "Error Getting RCF SysID"});
    return false;
  }
  for (auto& [oldSysId, entry] : xref) entry.NEWSYSID = (*next)++;
  for (auto& [oldSysId, entry] : xref) {
    auto parent = xref.find(entry.OLDPARENT);
    entry.NEWPARENT = parent != xref.end() ? parent->second.NEWSYSID : entry.NEWSYSID;
  }
  return true;
}

// Adds each control's copy, owned by format `copy`. A failed add ends the transaction, so the
// copying stops there.
void addCopies(const CrossReferences& xref, std::int32_t copy, std::vector<CloneFailure>& failures) {
  for (const auto& [oldSysId, entry] : xref) {
    RCF = entry.control;
    RCF.SysID = entry.NEWSYSID;
    RCF.ParentSysid = entry.NEWPARENT;
    RCF.RDF_SysID = copy;
    KErcf.add();
    if (rt::errorCode() != 0) {
      failures.push_back({errorDetail(), "Error Adding RCF Record"});
      return;
    }
  }
}

// Adds the format's copy and its controls' copies; false when the format could not be added.
bool writeCopies(KErdfRecord& copy, std::int32_t old, std::string& progress, std::size_t& cloned,
                 std::vector<CloneFailure>& failures) {
  std::optional<std::int32_t> next = shell::nextSysId(KErdf, RDF_K__);
  if (!next) {
    failures.push_back({"Unable to create new RDF:SysID", "Aborting Clone"});
    return false;
  }
  copy.SysID = *next;
  RDF = copy;
  KErdf.add();
  if (rt::errorCode() != 0) {
    failures.push_back({errorDetail(), "Error Adding RDF Record"});
    return true;
  }
  progress = "Building RCF Cross Reference";
  CrossReferences xref = crossReference(old, failures);
  cloned = xref.size();
  progress = "Cloning RCF Records";
  if (!numberCopies(xref, failures)) return true;
  progress = "Updating RCF Parent SysID Links";
  addCopies(xref, copy.SysID, failures);
  return true;
}

}  // namespace

CloneResult cloneFormatRecords(std::string& progress) {
  CloneResult result;
  progress = "Create RDF Record";
  KErdfRecord copy = RDF;
  std::int32_t old = RDF.SysID;
  copy.ReportName = ("[COPY] " + RDF.ReportName.str()).substr(0, kNameSize);
  result.codeFound = drawFreeCode(copy);
  if (!result.codeFound) return result;
  rt::logout(kCloneTransactionWait, {&KErdf, &KErcf});
  if (rt::errorCode() != 0) {
    result.failures.push_back({errorDetail(), "Aborting Clone"});
    return result;
  }
  result.added = writeCopies(copy, old, progress, result.controls, result.failures);
  if (result.failures.empty()) rt::commit();
  if (!result.failures.empty() || rt::errorCode() != 0) {
    if (result.failures.empty()) result.failures.push_back({errorDetail(), "Aborting Clone"});
    rt::rollback();
    result.added = false;
  }
  if (result.added) progress = std::to_string(result.controls) + " RCF Records Cloned";
  return result;
}

void CloneFormat(std::string& progress) {
  if (ui::message("OK to duplicate report format " + RDF.ReportName.str() + "?", "Confirm Clone", ui::Icon::Question,
                  ui::Button::Yes | ui::Button::No, ui::Button::Yes) != ui::Button::Yes) {
    return;
  }
  ui::setWaitCursor(true);
  CloneResult result = cloneFormatRecords(progress);
  if (!result.codeFound) {
    ui::message("Unable to generate unique code for report format.", "Warning", ui::Icon::Asterisk);
  }
  for (const CloneFailure& failure : result.failures) ui::message(failure.text, failure.caption);
  ui::setWaitCursor(false);
}

}  // namespace designer
