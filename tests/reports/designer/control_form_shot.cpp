// control_form_shot FORM [SYSID]: opens one control form on the Qt front in the current
// directory (a company's data folder), on control SYSID to change or, without one, to insert, so
// that tools/screenshot can picture it:
//   cd demo/<company> && screenshot field.png control_form_shot UpdateRCF_Field 3
#include <cstdlib>
#include <map>
#include <string>

#include "reports/designer/control_forms.h"
#include "reports/designer/field_look_up.h"
#include "reports/dictionary/field_list_browses.h"
#include "reports/tables/kercf_table.h"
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
  RCF = KErcfRecord();
  GlobalRequest = request::InsertRecord;
  if (gArgc > 2) {
    shell::OpenTableForUse(KErcf, 0);
    RCF.SysID = std::atoi(gArgv[2]);
    KErcf.get(RCF_K__);
    GlobalRequest = request::ChangeRecord;
  }
  form->second();
}

}  // namespace

int main(int argc, char** argv) {
  gArgc = argc;
  gArgv = argv;
  rt::qt::run(argc, argv, showForm);
  return 0;
}
