// control_form_shot FORM [LEVEL]: opens one control form on the Qt front to insert a control of
// report format 1 (of level LEVEL, when given) in the current directory, a company's data folder
// (a scratch copy: the form adds its control at once, and two report formats are added to an
// empty KErdf), so that tools/screenshot can picture it:
//   cd /tmp/demo-copy/<company> && screenshot field.png control_form_shot UpdateRCF_Field
#include <map>
#include <string>

#include "reports/designer/control_forms.h"
#include "reports/designer/field_look_up.h"
#include "reports/dictionary/field_list_browses.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "runtime/qt/qt_run.h"
#include "shell/guarded_open.h"
#include "suite/varnix32/shared_globals.h"

namespace {

int gArgc = 0;
char** gArgv = nullptr;

void showForm() {
  static const std::map<std::string, void (*)()> kForms = {{"UpdateRCF", UpdateRCF},
                                                           {"UpdateRCF_Body", UpdateRCF_Body},
                                                           {"UpdateRCF_Child", UpdateRCF_Child},
                                                           {"UpdateRCF_GrandChild", UpdateRCF_GrandChild},
                                                           {"UpdateRCF_Group", UpdateRCF_Group},
                                                           {"UpdateRCF_Field", UpdateRCF_Field},
                                                           {"UpdateRCF_Const", UpdateRCF_Const},
                                                           {"UpdateRCF_Box", UpdateRCF_Box},
                                                           {"UpdateRCF_Line", UpdateRCF_Line}};
  designer::setFieldLookUp(BrowseRFL_K_RFT);
  auto form = kForms.find(gArgc > 1 ? gArgv[1] : "UpdateRCF");
  if (form == kForms.end()) return;
  shell::OpenTableForUse(KErdf, 0);
  KErdf.set(RDF_K__);
  KErdf.next();
  if (rt::errorCode() != 0) {
    for (std::int32_t id : {1, 2}) {
      RDF = KErdfRecord();
      RDF.SysID = id;
      RDF.RFT_SysID = id;
      RDF.ReportName = id == 1 ? "Sales Order" : "Statement";
      KErdf.add();
    }
  }
  RCF = KErcfRecord();
  RCF.RDF_SysID = 1;
  if (gArgc > 2) RCF.Level = gArgv[2];
  GlobalRequest = request::InsertRecord;
  form->second();
}

}  // namespace

int main(int argc, char** argv) {
  gArgc = argc;
  gArgv = argv;
  rt::qt::run(argc, argv, showForm);
  return 0;
}
