#include "reports/designer/browse_rdf.h"

#include "reports/tables/kerdf_table.h"
#include "shell/templates/browse_procedure.h"

namespace ui = rt::ui;
using ui::Role;

void BrowseRDF() {
  shell::RunBrowse({
      .procedure = "BrowseRDF",
      .tables = {&KErdf},
      .window =
          [] {
            return ui::window("Browse the KErdf File", {0, 0, 300, 170})
                .mdi()
                .controls({
                    ui::list("?LIST", {8, 8, 284, 124},
                             {ui::column(RDF.SysID, "45R(1)|M~Sys ID~C(0)@n-_11@"),
                              ui::column(RDF.RDFCode, "30L(1)|M~Code~@s5@"),
                              ui::column(RDF.ReportName, "120L(1)|M~Report Name~@s60@")}),
                    ui::button("?SELECT", "&Select", {150, 140, 45, 14}).role(Role::Select),
                    ui::button("?CLOSE", "Cl&ose", {247, 140, 45, 14}).role(Role::Close),
                });
          },
      .list = {.table = &KErdf, .orders = {{&RDF_K_RFT_Code}}},
  });
}
