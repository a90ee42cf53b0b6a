/*
 * Builds a browse over KErcf in two variants from shared pieces: five tabs over all reports, or
 * the controls of the one report in the KErdf buffer. Each entry procedure keeps its state in
 * locals and passes orders, callbacks and a window builder to shell::RunBrowse; the callbacks
 * point back to those locals. Buttons start forms by setting GlobalRequest, and the outcome comes
 * back through GlobalResponse and the record buffers. Since the forms share the KErdf buffer with
 * the browse, their calls are wrapped to put the report back.
 */
#include "reports/designer/browse_rcf.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/designer/browse_rdf.h"
#include "reports/designer/control_clone.h"
#include "reports/designer/control_forms.h"
#include "reports/designer/update_rcf_dispatch.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/bindings.h"
#include "runtime/ui/window.h"
#include "shell/templates/browse_procedure.h"
#include "suite/varnix32/shared_globals.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

// The colour values hold blue, green and red from the high byte down, so 0x000080 is a dark red
// and 0x800000 a dark blue.
constexpr int kMaroon = 0x000080, kGreen = 0x008000, kNavy = 0x800000;

// The colours of a row's "Field Name" cell: its text colour tells the control's field type.
struct NameColours {
  // -1 stands for no colour of its own: the cell is then drawn in the list's colours.
  std::int32_t text = -1, fill = -1, selectedText = -1, selectedFill = -1;

  // Sets the text colour on every call, -1 included, so that a row cannot keep the colour of the
  // row filled before it. A "Group" row gets 0x008000, a type outside the three named ones gets
  // -1; the other three colours stay at -1 for all rows.
  void fillFromRecord() {
    std::string_view type = RCF.FieldType.clipped();
    text = type == "Constant" ? kMaroon : type == "Group" ? kGreen : type == "Other" ? kNavy : -1;
  }
  std::vector<shell::RowField> rowFields() {
    return {{text, "RCF:FieldName:Colour"},
            {fill, "RCF:FieldName:Fill"},
            {selectedText, "RCF:FieldName:SelectedColour"},
            {selectedFill, "RCF:FieldName:SelectedFill"}};
  }
};

// What tells the two browses apart, and the rows' colours.
struct Variant {
  bool allReports;                       // BrowseRCF: five tabs; else one report's controls
  // Stays null in the one-report browse, whose single tab has no report button to write through
  // it.
  std::int32_t* chosenReport = nullptr;  // BrowseRCF's L:RDF_SysID
  // Points to a local of the entry procedure, so copies of a Variant all share the same colours.
  NameColours* colours = nullptr;
};

// Runs a control form, whose report format box reads KErdf, keeping the report in the buffer:
// the one-report list takes its report from there at every load.
void keepingReport(void (*form)()) {
  // Copies the whole record rather than its key alone, so that RDF.SysID, the range value of the
  // one-report browse, and the fields used for the title are the same after the form, whatever row
  // its report box read meanwhile.
  KErdfRecord report = RDF;
  form();
  RDF = report;
}

// Once a form that changes or adds a control returned: BrowseRCF reloads its list (except after
// the box form, which only refreshes it); the one-report browse, when the form completed, lists
// and highlights the control the form wrote.
void afterForm(const Variant& variant, bool reload) {
  // The two variants decide differently: BrowseRCF reloads whether or not the form was completed,
  // as it does not look at GlobalResponse, while the one-report browse ignores the reload flag and
  // acts only on a completed form.
  if (variant.allReports) {
    if (reload) ui::post(ui::Event::Refresh);
  } else if (GlobalResponse == request::RequestCompleted) {
    shell::ShowBrowseRecord();
  }
}

// The action takes the variant by value, because it runs long after the reference passed here has
// ended. Only the Box button passes a reload of false, and only in BrowseRCF; in the other browse
// the flag has no effect.
ui::ControlDesc addButton(const Variant& variant, std::string use, std::string text, ui::Rect at, void (*form)(),
                          bool reload = true) {
  return ui::button(std::move(use), std::move(text), at).action([variant, form, reload] {
    // Set immediately before the form starts, since the form learns from this shared value whether
    // it adds or changes a record.
    GlobalRequest = request::InsertRecord;
    keepingReport(form);
    afterForm(variant, reload);
  });
}

// The all-fields form on the highlighted control: "(R)aw" or "Modify".
ui::ControlDesc rawButton(const Variant& variant) {
  // Both variants share the place and the action and differ only in the control's name and label.
  // The action calls UpdateRCF itself, whereas the list's own Change goes through
  // UpdateRCF_Dispatch.
  ui::Rect at{504, 148, 45, 14};
  auto run = [variant] {
    GlobalRequest = request::ChangeRecord;
    keepingReport(UpdateRCF);
    afterForm(variant, true);
  };
  return variant.allReports ? ui::button("?RAW", "(R)aw", at).action(run)
                            : ui::button("?MODIFY", "Modify", at).action(run);
}

// "Browse the KErcf File - " and the report in the KErdf buffer, by its source type's code.
void titleAfterReport() {
  // Needs the report in the KErdf buffer and the browse window open: the report's RFT_SysID is the
  // key for reading the source type, and the title is set on the current window. Hence the calls
  // after the window opened or after a report was chosen.
  RFT.SysID = RDF.RFT_SysID;
  KErft.get(RFT_K__);
  ui::currentWindow().setTitle("Browse the KErcf File - " + RFT.Type.str() + "  " + std::string(RDF.ReportName.view()));
}

// "Select KErdf": the report format list in select mode; whatever report it leaves current
// becomes the limited tabs' report. On the first tab it also titles the window.
ui::ControlDesc selectReportButton(std::string use, std::int32_t* chosen, bool titled) {
  return ui::button(std::move(use), "Select KErdf", {8, 166, 60, 14}).action([chosen, titled] {
    GlobalRequest = request::SelectRecord;
    BrowseRDF();
    *chosen = RDF.SysID;
    // Only the first tab passes true here. Choosing on the fifth tab changes the report for both
    // limited tabs but leaves the caption as it was.
    if (titled) titleAfterReport();
    // The list still holds the rows of the earlier choice at this point; the refresh loads it
    // again with the new range value.
    ui::post(ui::Event::Refresh);
  });
}

// The asterisk in the "Field Name" format announces colours for that column, which are taken from
// the four queue fields right behind it. The kept colours therefore have to follow it directly, in
// the order text, fill, selected text, selected fill; moving a column in between would shift them.
ui::ControlDesc recordList(bool allReports, NameColours& colours) {
  return ui::list("?LIST", {8, 20, 556, 124},
                  {
                      ui::column(RCF.SysID, "35R(2)|M~Sysid~C(0)@n-_11@"),
                      ui::column(RCF.ParentSysid, "38R(2)|M~Parent ID~C(0)@n-_11@"),
                      ui::column(RCF.Sequence, "28R(2)|M~Seq~C(0)@n-_7@"),
                      ui::column(RCF.RDF_SysID, "38R(2)|M~RDFsysid~C(0)@n-_11@"),
                      ui::column(RCF.FieldType, allReports ? "34L(2)|M~Fld Typ~@s8@" : "34L(2)|M~FieldTyp~@s8@"),
                      ui::column(RCF.Level, "18L(2)|M~Lvl~@s5@"),
                      ui::column(RCF.PAGETYPE, allReports ? "32L(2)|M~Pg Typ~@s10@" : "32L(2)|M~PageTyp~@s10@"),
                      ui::column(RCF.FieldNumber, "32R(2)|M~Field#~C(0)@n-_7@"),
                      ui::column(RCF.FieldName, "90L(2)|M*~Field Name~@s30@"),
                      ui::kept(colours.text),
                      ui::kept(colours.fill),
                      ui::kept(colours.selectedText),
                      ui::kept(colours.selectedFill),
                      ui::column(RCF.XPOS, "38R(2)|M~X-pos~C(0)@n-_8@"),
                      ui::column(RCF.YPOS, "38R(2)|M~Y-pos~C(0)@n-_8@"),
                      ui::column(RCF.WIDTH, "38R(2)|M~Width~C(0)@n-_8@"),
                      ui::column(RCF.HEIGHT, "38R(2)|M~Height~C(0)@n-_8@"),
                      ui::column(RCF.FIELDPICTURE, "60L(2)|M~Field Picture~@s20@"),
                  })
      .tip("Browsing Records");
}

ui::ControlDesc orders(const Variant& variant) {
  // The tabs stand in the same sequence as the orders given to RunBrowse, one tab for each order.
  // Adding, removing or moving a tab needs the same step in that list, or a tab would show another
  // order than its caption says.
  if (!variant.allReports)
    return ui::sheet("?CURRENTTAB", {4, 4, 564, 184}, {ui::tab("?TAB1", "RCF:K_RDF_SysID")}).role(Role::Orders);
  std::int32_t* chosen = variant.chosenReport;
  return ui::sheet("?CURRENTTAB", {4, 4, 564, 184},
                   {
                       ui::tab("?TAB1", "RCF:K_RDF_SysID", {selectReportButton("?SELECTKERDF", chosen, true)}),
                       ui::tab("?TAB2", "RCF:K__",
                               {ui::entry("?RCF:SYSID", "@n-14", {8, 168, 60, 10}).use(RCF.SysID).role(Role::Locator)}),
                       ui::tab("?TAB3", "RCF:KFieldType"),
                       ui::tab("?TAB4", "RCF:KFieldName (by #)",
                               {ui::entry("?RCF:FIELDNUMBER", "@n-14", {8, 168, 60, 10})
                                    .use(RCF.FieldNumber)
                                    .role(Role::Locator)}),
                       ui::tab("?TAB5", "RCF:K_Level", {selectReportButton("?SELECTKERDF:2", chosen, false)}),
                   })
      .role(Role::Orders);
}

ui::WindowDesc rcfBrowseWindow(const Variant& v) {
  constexpr int kAddRow = 192, kStep = 46;
  // Places the nth add button: at(0) starts at x 8 and at(10) at 8 + 10 * 46 = 468. With a width
  // of 44 that leaves a gap of 2 between neighbours and ends the row at 512, within the window's
  // 572.
  auto at = [](int n) { return ui::Rect{8 + n * kStep, kAddRow, 44, 14}; };
  return ui::window(v.allReports ? "Select KErdf" : "RCF for one RDF", {0, 0, 572, 232})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          recordList(v.allReports, *v.colours),
          ui::string("?FIELDS", "Fields", {10, 150, 0, 0}),
          ui::string("?CONSTANTS", "Constants", {42, 150, 0, 0}).colour(kMaroon),
          ui::string("?GROUPS", "Groups", {90, 150, 0, 0}).colour(kGreen),
          ui::string("?OTHERS", "Others", {124, 150, 0, 0}).colour(kNavy),
          ui::button("?SELECT", "&Select", {320, 148, 45, 14}).role(Role::Select),
          ui::button("?INSERT", "&Insert", {366, 148, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE", "&Change", {412, 148, 45, 14}).role(Role::Change),
          ui::button("?DELETE", "&Delete", {458, 148, 45, 14}).role(Role::Delete),
          rawButton(v),
          orders(v),
          addButton(v, "?BODY", "Body", at(0), UpdateRCF_Body),
          addButton(v, "?CHILD", "Child", at(1), UpdateRCF_Child),
          addButton(v, "?GRANDCHILD", "Grandchild", at(2), UpdateRCF_GrandChild),
          addButton(v, "?GROUP", "Group", at(3), UpdateRCF_Group),
          addButton(v, "?OBJECT", "Object", at(4), UpdateRCF_Object),
          addButton(v, "?CONDITIONAL", "Conditional", at(5), UpdateRCF_Cond),
          addButton(v, "?FIELD", "Field", at(6), UpdateRCF_Field),
          addButton(v, "?CONSTANT", "Constant", at(7), UpdateRCF_Const),
          addButton(v, "?LINE", "Line", at(8), UpdateRCF_Line),
          addButton(v, "?BOX", "Box", at(9), UpdateRCF_Box, !v.allReports),
          addButton(v, "?IMAGE", "Image", at(10), UpdateRCF_Image),
          // The clone reads the highlighted control again itself and says when it is gone.
          ui::button("?CLONE", "Clone", {472, 212, 45, 14})
              .action([] {
                CloneControl();
                // Posted after every attempt, as no result of CloneControl is looked at here.
                ui::post(ui::Event::Refresh);
              })
              .role(Role::Unguarded),
          ui::button("?CLOSE", "Cl&ose", {520, 212, 45, 14}).role(Role::Close),
      });
}

}  // namespace

void BrowseRCF() {
  using shell::Locator;
  std::int32_t chosenReport = 0;  // L:RDF_SysID: none until one is chosen
  NameColours colours;
  // Holds the addresses of the two locals above, so they have to stay in this scope until
  // RunBrowse is done.
  Variant variant{.allReports = true, .chosenReport = &chosenReport, .colours = &colours};
  // One range part serves the first and the fifth order, which is why a single choice limits both
  // tabs; the three orders between them have no range and run over all reports.
  shell::RangePart ofReport{.link = RCF.RDF_SysID, .parent = chosenReport, .boundAs = "L:RDF_SysID"};
  shell::RunBrowse({
      .procedure = "BrowseRCF",
      .tables = {&KErcf, &KErdf, &KErft},
      .window = [variant] { return rcfBrowseWindow(variant); },
      .list = {.table = &KErcf,
               .orders = {{&RCF_K_RDF_SysID, Locator::Step, {ofReport}},
                          {&RCF_K__, Locator::Incremental},
                          {&RCF_KFieldType, Locator::Step},
                          {&RCF_KFieldName, Locator::Incremental},
                          {&RCF_K_Level, Locator::Step, {ofReport}}},
               .updateForm = [] { keepingReport(UpdateRCF_Dispatch); },
               .rowFields = colours.rowFields(),
               .fillRow = [&colours] { colours.fillFromRecord(); }},
      // Both limited tabs filter on the chosen report itself.
      .afterOpen = [&chosenReport] { rt::Bindings::current().bind("L:RDF_SysID", chosenReport); },
  });
}

void BrowseRCF_K_RDF() {
  using shell::Locator;
  NameColours colours;
  // No chosen report is given: the range comes from the KErdf buffer instead.
  Variant variant{.allReports = false, .colours = &colours};
  // The caller has to leave the wanted report in the KErdf buffer, since RDF.SysID is the parent
  // value of the only order. The title is set from afterOpen because it needs an open window.
  shell::RunBrowse({
      .procedure = "BrowseRCF:K_RDF",
      .tables = {&KErcf, &KErdf, &KErft},
      .window = [variant] { return rcfBrowseWindow(variant); },
      .list = {.table = &KErcf,
               .orders = {{&RCF_K_RDF_SysID, Locator::Step, {{.link = RCF.RDF_SysID, .parent = RDF.SysID}}}},
               .updateForm = [] { keepingReport(UpdateRCF_Dispatch); },
               .rowFields = colours.rowFields(),
               .fillRow = [&colours] { colours.fillFromRecord(); }},
      .afterOpen = titleAfterReport,
  });
}
