/*
 * Stores a new header and its Body control as one unit. `storeNewReport` runs the transaction, and
 * `addReport` does the steps in order: source type, header, control. Each step that fails returns
 * the opening of its message, to which `storeNewReport` appends the error detail before rolling
 * back. On success the added header is still in `RDF`.
 */
#include "reports/editor/report_creation.h"

#include <optional>
#include <string>

#include "reports/editor/report_numbering.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/dialogs.h"

namespace editor {
namespace {

constexpr int kCreationTransactionWait = 2;

// Adds the buffer's record numbered after the highest SysID, numbering again while another
// station takes the number; answers false on any other failure.
template <class Record>
bool addNumbered(rt::Table& table, const rt::KeyDecl& primary, Record& buffer, Record record) {
  for (;;) {
    // Overwrites `buffer` with the highest record; `record` is a separate copy, so the values to
    // add survive each retry.
    std::optional<std::int32_t> highest = highestSysId(table, primary, buffer.SysID);
    if (!highest) return false;
    record.SysID = *highest + 1;
    buffer = record;
    table.add();
    if (rt::errorCode() != rt::errDuplicateKey) return rt::errorCode() == 0;
  }
}

KErcfRecord bodyOf(const KErdfRecord& header, std::int32_t sysId) {
  KErcfRecord body;
  body.SysID = sysId;
  body.ParentSysid = sysId;
  body.RDF_SysID = header.SysID;
  body.Level = "B";
  body.PAGETYPE = "1FIL";
  body.FieldName = "Body";
  body.FieldType = "Other";
  body.XPOS = 0;
  body.WIDTH = header.PAGEWIDTH - header.LEFTMARGIN - header.RIGHTMARGIN;
  // With a page height of 1000 and margins of 100 above and below, 800 is printable: the body
  // starts at 100, is 600 high and leaves 100 beneath it.
  body.YPOS = (header.PAGEHEIGHT - header.TOPMARGIN - header.BOTTOMMARGIN) / 8;
  body.HEIGHT = 6 * body.YPOS;
  return body;
}

// The text of the failure, or nullopt when both records were added.
std::optional<std::string> addReport(const KErdfRecord& header, const std::string& fileType) {
  if (!fileType.empty()) {
    KErft.reget(fileType);
    if (rt::errorCode() != 0) return "Could not create New Report!||Error: ";
  }
  if (!addNumbered(KErdf, RDF_K__, RDF, header)) return "Could not create New Report!||Error: ";
  // A blank control is added first to obtain its SysID, which the body needs twice, as its own
  // number and as its parent. The `put` below then fills in that same record.
  if (!addNumbered(KErcf, RCF_K__, RCF, KErcfRecord())) return "Could not create New Report Body!||Error: ";
  RCF = bodyOf(RDF, RCF.SysID);
  KErcf.put();
  if (rt::errorCode() != 0) return "Could not save New Report Body!||Error: ";
  return std::nullopt;
}

}  // namespace

bool storeNewReport(const KErdfRecord& header, const std::string& fileType) {
  std::optional<std::string> failure;
  rt::logout(kCreationTransactionWait, {&KErdf, &KErcf, &KErft});
  if (rt::errorCode() != 0) {
    failure = "Could not create New Report!||Error: ";
  } else {
    failure = addReport(header, fileType);
    if (!failure) {
      rt::commit();
      if (rt::errorCode() != 0) failure = "Could not create New Report!||Error: ";
    }
  }
  if (!failure) return true;
  std::string text = *failure + errorDetail();
  if (rt::inLogout()) rt::rollback();
  RDF = KErdfRecord();
  rt::ui::message(text, "ERROR CREATING REPORT");
  return false;
}

}  // namespace editor
