/*
 * Runs the browse over the report formats and adds to each row a short source type read from a
 * second table. The state that is not in a record buffer sits in one local structure, shared by
 * reference between the window, the row filler and the clone button. The highlighted format
 * travels to other procedures through the KErdf buffer: the control browse takes its report from
 * there.
 */
#include "reports/designer/browse_rdf.h"

#include <string>

#include "reports/designer/browse_rcf.h"
#include "reports/designer/format_clone.h"
#include "reports/designer/update_rdf.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/data/errors.h"
#include "runtime/ui/events.h"
#include "shell/templates/browse_procedure.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

// Matches the @s3 picture of the "Type" column.
constexpr std::size_t kTypeShown = 3;

// What a BrowseRDF window keeps beside the record buffers.
struct FormatBrowse {
  // Overwritten for each row that is filled; the row field "RDF:Type" keeps the text in the list.
  std::string type;     // the row's source type, looked up
  std::string message;  // XREF:MESSAGE, the clone's progress
};

// The first characters of the Type of the format's source type; blank when it is not found.
void lookUpType(FormatBrowse& browse) {
  // Works on the format in the KErdf buffer and leaves the KErft buffer changed. The error code is
  // tested straight after the read it belongs to; a Type of "Invoice" gives "Inv", a failed read
  // an empty text instead of the type of the previous row.
  RFT.SysID = RDF.RFT_SysID;
  KErft.get(RFT_K__);
  browse.type = rt::errorCode() == 0 ? RFT.Type.str().substr(0, kTypeShown) : std::string{};
}

// The column, the message line and the clone button refer to the caller's structure, which has to
// live as long as the window does.
ui::WindowDesc rdfBrowseWindow(FormatBrowse& browse) {
  return ui::window("Browse the KErdf File", {0, 0, 358, 198})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 8, 342, 140},
                   {
                       ui::column(RDF.SysID, "45R(2)|M~Sys ID~C(0)@n-_11@"),
                       ui::column(browse.type, "24L(2)|M~Type~@s3@"),
                       ui::column(RDF.RDFCode, "28L(2)|M~Code~@s5@"),
                       ui::column(RDF.ReportName, "120L(2)|M~Report Name~@s60@"),
                       ui::column(RDF.PAGEHEIGHT, "45R(2)|M~Pg Height~C(0)@n-_11@"),
                       ui::column(RDF.PAGEWIDTH, "45R(2)|M~Pg Width~C(0)@n-_11@"),
                       ui::column(RDF.PAGEORIENTATION, "50L(2)|M~Pg Orientation~@s9@"),
                       ui::column(RDF.FONTSIZE, "45R(2)|M~Font Size~C(0)@n-_11@"),
                       ui::column(RDF.FONTCOLOR, "45R(2)|M~Font Color~C(0)@n-_11@"),
                       ui::column(RDF.FONTSTYLE, "45R(2)|M~Font Style~C(0)@n-_11@"),
                       ui::column(RDF.TYPEFACE, "80L(2)|M~Type Face~@s25@"),
                       ui::column(RDF.FILEKEYSTRUCTURE, "80L(2)|M~File Key Structure~@s20@"),
                       ui::kept(RDF.RFT_SysID),
                   })
              .tip("Browsing Records"),
          ui::button("?SELECT", "&Select", {156, 152, 45, 14}).role(Role::Select),
          ui::button("?INSERT", "&Insert", {207, 152, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE", "&Change", {255, 152, 45, 14}).role(Role::Change),
          ui::button("?DELETE", "&Delete", {303, 152, 45, 14}).role(Role::Delete),
          ui::panel("?PANEL1", {8, 152, 142, 14}),
          ui::string("?XREF:MESSAGE", "", {12, 154, 134, 10}).use(browse.message).picture("@s35"),
          ui::button("?BUTTON4", "KErcf", {8, 176, 45, 14}).action(BrowseRCF_K_RDF),
          ui::button("?CLONE", "Clone", {57, 176, 45, 14}).action([&browse] {
            if (RDF.SysID == 0) return;  // an empty list leaves a cleared record: nothing to clone
            // The message is passed by reference, so progress written to it appears in the line
            // bound to the same string.
            designer::CloneFormat(browse.message);
            // Loads the list again so that a new copy can show up among its rows.
            ui::post(ui::Event::Refresh);
          }),
          ui::button("?CLOSE", "Cl&ose", {305, 176, 45, 14}).role(Role::Close),
      });
}

}  // namespace

void BrowseRDF() {
  using shell::Locator;
  // Local to the call, so two of these browses open at once do not share a type or a progress
  // text.
  FormatBrowse browse;
  // The "Select KErdf" buttons of BrowseRCF call this in select mode and read RDF.SysID as soon as
  // it returns. The KErdf buffer is thus the result of the call and must not be restored or
  // cleared on the way out.
  shell::RunBrowse({
      .procedure = "BrowseRDF",
      .tables = {&KErcf, &KErdf, &KErft},
      .window = [&browse] { return rdfBrowseWindow(browse); },
      .list = {.table = &KErdf,
               .orders = {{&RDF_K_RFT_Code, Locator::Step}},
               .thumb = shell::ThumbKind::Ends,
               .updateForm = UpdateRDF,
               .rowFields = {{browse.type, "RDF:Type"}},
               .fillRow = [&browse] { lookUpType(browse); }},
  });
}
