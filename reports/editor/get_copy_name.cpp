/*
 * Runs a dialog on copies of a report's code and name and hands them back once both pass a
 * duplicate check. Each field is checked against KErdf when it is accepted; OK has the window
 * accept all its fields again, and the result is stored on the Completed event. The lookups use
 * the shared RDF buffer, so whatever record it held before is overwritten.
 */
#include "reports/editor/get_copy_name.h"

#include <string>

#include "reports/editor/procedure_window.h"
#include "reports/editor/report_numbering.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"

namespace editor {
namespace {

namespace ui = rt::ui;

enum class Check { Free, InUse, Failed };

// Whether a report of `fileType` has `value` in the key's second component.
template <class Field>
Check inUse(std::int32_t fileType, Field& field, const Field& value, const rt::KeyDecl& key) {
  // `field` refers into RDF, so the buffer is cleared first and the wanted value set after it.
  RDF = KErdfRecord();
  RDF.RFT_SysID = fileType;
  field = value;
  KErdf.setAt(key);
  KErdf.next();
  if (rt::errorCode() == rt::errRecordNotAvailable) return Check::Free;
  if (rt::errorCode() != 0) return Check::Failed;
  // The read gives the next record in key order, not necessarily a match: with "AC" stored and
  // "AB" wanted it returns "AC", which must count as free.
  return RDF.RFT_SysID == fileType && rt::upper(field.clipped()) == rt::upper(value.clipped()) ? Check::InUse
                                                                                               : Check::Free;
}

}  // namespace

std::int32_t GetCopyName(std::int32_t fileType, rt::String<5>& code, rt::String<60>& name) {
  rt::String<2> newCode = code.view().substr(0, 2);
  rt::String<60> newName = name;
  int codeEntry = 0, nameEntry = 0, ok = 0, cancel = 0;
  ProcedureWindow procedure("GetCopyName",
                            ui::window("Name for new report to COPY to", {0, 0, 250, 70})
                                .font("MS Sans Serif", 8)
                                .centred()
                                .controls({
                                    ui::prompt("?Prompt1", "New Report Code:", {8, 10, 70, 10}),
                                    ui::entry("?NewCode", "@s2", {80, 10, 20, 10}).use(newCode).numbered(codeEntry),
                                    ui::prompt("?Prompt2", "New Report Name:", {8, 26, 70, 10}),
                                    ui::entry("?NewName", "@s60", {80, 26, 160, 10}).use(newName).numbered(nameEntry),
                                    ui::button("?OK", "OK", {140, 48, 45, 14}).defaultButton().numbered(ok),
                                    ui::button("?Cancel", "Cancel", {190, 48, 45, 14}).numbered(cancel),
                                }));
  ui::Window& w = procedure.window();
  std::int32_t result = 0;
  // Set on a failed read, so that a Completed event arriving before the window closes cannot store
  // the values.
  bool unreadable = false;
  // Checks one field as it is accepted; false keeps the focus on it (or ends the dialog on a failure).
  auto check = [&](int field) {
    Check answer = Check::Free;
    std::string shown;
    if (field == codeEntry) {
      if (newCode.clipped().empty()) {
        w.select(codeEntry);
        return false;
      }
      // Widened to the key field's five characters, since `inUse` takes both values in the same
      // type.
      rt::String<5> wanted = newCode.view();
      answer = inUse(fileType, RDF.RDFCode, wanted, RDF_K_RFT_Code);
      shown = "The Report Code \"" + newCode.str() + "\" is already in use!";
    } else {
      if (newName.clipped().empty()) {
        w.select(nameEntry);
        return false;
      }
      answer = inUse(fileType, RDF.ReportName, newName, RDF_K_RFT_REPORTNAME);
      shown = "The Report Name \"" + newName.str() + "\" is already in use!";
    }
    if (answer == Check::Failed) {
      ui::message("Could NOT read a record in the \"KErdf\" file!||Error: " + errorDetail());
      unreadable = true;
      ui::post(ui::Event::CloseWindow);
      return false;
    }
    if (answer == Check::InUse) {
      ui::message(shown);
      w.select(field);
      return false;
    }
    return true;
  };
  while (procedure.accept()) {
    int accepted = ui::accepted();
    if (accepted == codeEntry || accepted == nameEntry) check(accepted);
    // Fields the user never visited have not been checked yet; accepting them all sends each
    // through `check`.
    if (accepted == ok) w.acceptAll();
    if (accepted == cancel) ui::post(ui::Event::CloseWindow);
    if (ui::event() == ui::Event::Completed && !unreadable) {
      // The caller's strings are written only here, so Cancel or a failed read leaves them
      // untouched.
      code = newCode.view();
      name = newName;
      result = 1;
      ui::post(ui::Event::CloseWindow);
    }
  }
  return result;
}

}  // namespace editor
