/*
 * Copies a report in two passes inside one transaction. `copyReport` opens and ends the
 * transaction, while `copyInTransaction` reads the source header again, adds the new one, gathers
 * the source's controls and adds their copies. The copies get their numbers first and their
 * parents afterwards, through an old-to-new id map. All steps work through the shared buffers
 * `RDF` and `RCF` and the one error state, so values needed later are copied out and errors are
 * tested before the next table call.
 */
#include "reports/editor/report_copy.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "reports/editor/report_numbering.h"
#include "reports/tables/kercf_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/dialogs.h"

namespace editor {
namespace {

constexpr int kCopyTransactionWait = 2;

struct IdMapping {
  std::int32_t OLDID = 0;
  std::int32_t OLDPID = 0;
  std::int32_t NEWID = 0;
};

bool addHeader(KErdfRecord header) {
  for (;;) {
    std::optional<std::int32_t> highest = highestSysId(KErdf, RDF_K__, RDF.SysID);
    // This read leaves the highest record in `RDF`, which is why the whole header is assigned to
    // the buffer again in each round.
    if (!highest) return false;
    header.SysID = *highest + 1;
    RDF = header;
    KErdf.add();
    if (rt::errorCode() != rt::errDuplicateKey) return rt::errorCode() == 0;
  }
}

// Leaves the error state of its last read for the caller, who must tell the end of the table from
// a failed read. The list is complete before any copy is added, so the loop never meets the
// copies.
std::vector<KErcfRecord> controlsOf(std::int32_t reportId) {
  std::vector<KErcfRecord> controls;
  RCF = KErcfRecord();
  RCF.RDF_SysID = reportId;
  KErcf.setAt(RCF_K_RDF_SysID);
  for (KErcf.next(); rt::errorCode() == 0 && RCF.RDF_SysID == reportId; KErcf.next()) controls.push_back(RCF);
  return controls;
}

// Adds the copies; answers the id map (by old SysID), or nullopt on a failure.
std::optional<std::map<std::int32_t, IdMapping>> addControls(const std::vector<KErcfRecord>& controls,
                                                             std::int32_t newReportId) {
  std::optional<std::int32_t> highest = highestSysId(KErcf, RCF_K__, RCF.SysID);
  if (!highest) return std::nullopt;
  std::int32_t last = *highest;
  std::map<std::int32_t, IdMapping> ids;
  for (KErcfRecord copy : controls) {
    IdMapping mapping{copy.SysID, copy.ParentSysid, 0};
    copy.RDF_SysID = newReportId;
    do {
      // Each copy starts as its own parent, and one whose old parent was not copied stays so. With
      // 50 the highest SysID, controls 10 (parent 10) and 11 (parent 10) become 51 and 52, each
      // its own parent; `linkParents` then puts 52 under 51.
      copy.SysID = copy.ParentSysid = ++last;
      RCF = copy;
      KErcf.add();
    } while (rt::errorCode() == rt::errDuplicateKey);
    if (rt::errorCode() != 0) return std::nullopt;
    mapping.NEWID = copy.SysID;
    ids[mapping.OLDID] = mapping;
  }
  return ids;
}

// A separate pass, because a control may be listed before its parent, whose new SysID is known
// only once every copy has been added.
bool linkParents(const std::map<std::int32_t, IdMapping>& ids) {
  for (const auto& [oldId, mapping] : ids) {
    if (mapping.OLDPID == mapping.OLDID) continue;
    auto parent = ids.find(mapping.OLDPID);
    if (parent == ids.end()) continue;
    RCF.SysID = mapping.NEWID;
    KErcf.get(RCF_K__);
    if (rt::errorCode() != 0) return false;
    RCF.ParentSysid = parent->second.NEWID;
    KErcf.put();
    if (rt::errorCode() != 0) return false;
  }
  return true;
}

bool copyInTransaction(const std::string& sourceStored, const KErdfRecord& header) {
  KErdf.reget(sourceStored);
  if (rt::errorCode() != 0) return false;
  std::int32_t sourceId = RDF.SysID;
  if (!addHeader(header)) return false;
  KErdfRecord added = RDF;
  std::vector<KErcfRecord> controls = controlsOf(sourceId);
  // Still the error state that ended `controlsOf`: the end of the table is normal, anything else
  // means the list may be incomplete.
  if (rt::errorCode() != 0 && rt::errorCode() != rt::errRecordNotAvailable) return false;
  std::optional<std::map<std::int32_t, IdMapping>> ids = addControls(controls, added.SysID);
  if (!ids || !linkParents(*ids)) return false;
  RDF = added;
  return true;
}

}  // namespace

bool copyReport(const std::string& sourceStored, const KErdfRecord& header) {
  rt::ui::setWaitCursor(true);
  bool copied = false;
  rt::logout(kCopyTransactionWait, {&KErdf, &KErcf});
  if (rt::errorCode() == 0) {
    copied = copyInTransaction(sourceStored, header);
    if (copied) {
      rt::commit();
      copied = rt::errorCode() == 0;
    }
  }
  if (!copied) {
    // The text is built before the rollback, which may replace the error state that `errorDetail`
    // reads.
    std::string text = "Could not copy the report!||Error: " + errorDetail();
    if (rt::inLogout()) rt::rollback();
    RDF = KErdfRecord();
    rt::ui::setWaitCursor(false);
    rt::ui::message(text, "ERROR COPYING REPORT");
    return false;
  }
  rt::ui::setWaitCursor(false);
  return true;
}

}  // namespace editor
