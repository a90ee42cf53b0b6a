/*
 * Runs the edit form of one KErft record from a single descriptor handed to the shell's update
 * form. `UpdateRFT` names the tables, the writers and the window builder, and `typeRecords`
 * supplies two child lists tied to RFT.SysID. The child forms and the extra button go through
 * `keepingFileType`, so a nested window may move KErft and the outer form still finds its record.
 * The form and its lists work on shared global record buffers, which is why that wrapping matters.
 */
#include "reports/dictionary/update_rft.h"

#include <functional>

#include "reports/designer/update_rdf.h"
#include "reports/dictionary/dictionary_writers.h"
#include "reports/dictionary/new_rfs.h"
#include "reports/dictionary/update_rfl.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/data/record_binding.h"
#include "shell/templates/record_keeper.h"
#include "shell/templates/update_form.h"
#include "suite/varnix32/shared_globals.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

// Calls a window that may move the thread's KErft buffer and table; the type being edited is
// put back afterwards.
std::function<void()> keepingFileType(void (*call)()) {
  // The pointer is captured by value, so the returned function stays usable after
  // `keepingFileType` has returned. Nothing is saved or called here; that happens anew at each
  // invocation, with the record that is current then.
  return [call] {
    // This must stay a named local declared ahead of the call: it takes the record now and gives
    // it back when the lambda ends, after the nested window has returned. An unnamed temporary
    // would be gone before `call()` ran.
    shell::RecordKeeper keep(KErft, RFT_K__);
    call();
  };
}

// A list of the type's records in another table: those whose link field holds the type's Sys ID,
// the range value bound as `boundAs`.
shell::BrowseListDesc typeRecords(rt::Table& table, const rt::KeyDecl& key, rt::VariableRef link, const char* boundAs,
                                  void (*form)()) {
  // One order only, with no locator, limited by equality of `link` and the parent's Sys ID: with
  // RFT.SysID at 12, the KErfl list holds the records whose RFT_SysID is 12. The update form is
  // wrapped here, so callers pass the bare procedure and cannot forget to protect KErft.
  return {.table = &table,
          .orders = {{&key, shell::Locator::None, {{.link = link, .parent = RFT.SysID, .boundAs = boundAs}}}},
          .thumb = shell::ThumbKind::Ends,
          .popup = shell::PopupKind::None,
          .updateForm = keepingFileType(form)};
}

// The Insert, Change and Delete buttons of the KErdf tab carry the number 2 in their roles and
// those of the KErfl tab carry none, in step with the order of the lists in `UpdateRFT`, KErfl
// first. Keep both in the same order when adding a list. "?BUTTON10" has no such role, so it gets
// an action of its own, wrapped like the child forms.
ui::WindowDesc rftFormWindow() {
  return ui::window("Update the KErft File", {0, 0, 360, 210})
      .mdi()
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::sheet(
              "?CURRENTTAB", {4, 4, 352, 180},
              {
                  ui::tab(
                      "?TAB:1", "General",
                      {
                          ui::prompt("?RFT:SYSID:PROMPT", "Sys ID:", {8, 22, 50, 10}).role(Role::FirstField),
                          ui::entry("?RFT:SYSID", "@n-13", {62, 22, 60, 10})
                              .use(RFT.SysID)
                              .tip("Unique record identifier")
                              .readOnly(),
                          ui::prompt("?RFT:FILETYPE:PROMPT", "File Type:", {8, 36, 50, 10}),
                          ui::entry("?RFT:FILETYPE", "@s100", {62, 36, 200, 10}).use(RFT.FileType).tip("Description"),
                          ui::prompt("?RFT:TYPE:PROMPT", "Type:", {8, 50, 50, 10}),
                          ui::entry("?RFT:TYPE", "@s5", {62, 50, 30, 10}).use(RFT.Type).tip("File type"),
                      }),
                  ui::tab("?TAB:2", "KErfl",
                          {
                              ui::list("?LIST1", {8, 22, 344, 134},
                                       {
                                           ui::column(RFL.SysID, "60R(2)|M~Sys ID~C(0)@n-13@"),
                                           ui::column(RFL.RFT_SysID, "60R(2)|M~RFT Sys ID~C(0)@n-13@"),
                                           ui::column(RFL.FieldName, "80L(2)|M~Display Name~L(2)@s30@"),
                                           ui::column(RFL.FieldNumber, "60R(2)|M~Field Number~C(0)@n-13@"),
                                           ui::column(RFL.AllowedUse, "80L(2)|M~Allowed Use~L(2)@s20@"),
                                           ui::column(RFL.FieldPicture, "80L(2)|M~Field Picture~L(2)@s255@"),
                                           ui::column(RFL.Offset, "60R(2)|M~Offset~C(0)@n-13@"),
                                           ui::column(RFL.Alignment, "40L(2)|M~Alignment~L(2)@s1@"),
                                       })
                                  .tip("Browsing Records"),
                              ui::button("?INSERT", "&Insert", {209, 162, 45, 14}).role(Role::Insert),
                              ui::button("?CHANGE", "&Change", {258, 162, 45, 14}).role(Role::Change),
                              ui::button("?DELETE", "&Delete", {307, 162, 45, 14}).role(Role::Delete),
                          }),
                  ui::tab("?TAB:3", "KErdf",
                          {
                              ui::list("?LIST:2", {8, 22, 344, 134},
                                       {
                                           ui::column(RDF.SysID, "60R(2)|M~Sys ID~C(0)@n-13@"),
                                           ui::column(RDF.RFT_SysID, "60R(2)|M~RFT Sys ID~C(0)@n-13@"),
                                           ui::column(RDF.ReportName, "80L(2)|M~Report Name~L(2)@s60@"),
                                           ui::column(RDF.REPORTTYPE, "48L(2)|M~Report Type~L(2)@s6@"),
                                           ui::column(RDF.PAGEHEIGHT, "80R(2)|M~Page Height~C(0)@n_8@"),
                                           ui::column(RDF.PAGEWIDTH, "80R(2)|M~Page Width~C(0)@n_8@"),
                                           ui::column(RDF.PAGEORIENTATION, "68L(2)|M~Page Orientation~L(2)@s9@"),
                                           ui::column(RDF.FILEKEYSTRUCTURE, "80L(2)|M~File Key Structure~L(2)@s20@"),
                                           ui::column(RDF.TYPEFACE, "80L(2)|M~Type Face~L(2)@s255@"),
                                       })
                                  .tip("Browsing Records"),
                              ui::button("?INSERT:2", "&Insert", {209, 162, 45, 14}).role(Role::Insert, 2),
                              ui::button("?CHANGE:2", "&Change", {258, 162, 45, 14}).role(Role::Change, 2),
                              ui::button("?DELETE:2", "&Delete", {307, 162, 45, 14}).role(Role::Delete, 2),
                          }),
              }),
          ui::button("?BUTTON10", "Button 10", {4, 190, 45, 14}).action(keepingFileType(NewRFS)),
          ui::button("?OK", "&OK", {262, 190, 45, 14}).defaultButton().role(Role::Ok),
          ui::button("?CANCEL", "Cancel", {311, 190, 45, 14}).role(Role::Cancel),
      });
}

}  // namespace

void UpdateRFT() {
  // KErdf and KErfl are named beside KErft because the child lists read them while the form is
  // open. Both lists are limited by the same RFT.SysID, yet each binds it under a name of its own
  // (BRW2 and BRW4), so the two ranges do not share one bound name.
  shell::RunUpdateForm({
      .procedure = "UpdateRFT",
      .table = &KErft,
      .writers = kRftWriters,
      .tables = {&KErdf, &KErfl, &KErft},
      .window = rftFormWindow,
      .lists = {typeRecords(KErfl, RFL_K_RFT, RFL.RFT_SysID, "BRW2::Sort1:Reset:RFT:SysID", UpdateRFL),
                typeRecords(KErdf, RDF_K_RFT, RDF.RFT_SysID, "BRW4::Sort1:Reset:RFT:SysID", UpdateRDF)},
  });
}
