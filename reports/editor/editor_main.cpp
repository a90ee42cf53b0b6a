/*
 * Starts the report editor by handing the shell one program descriptor, which names the page
 * window's procedure to start on opening and the removal of dead drops to run at sign-on.
 */
#include "reports/editor/editor_main.h"

#include "reports/editor/rdftu_gdi.h"
#include "reports/tables/drop_log.h"
#include "shell/application_frame.h"

namespace editor {

void Main() {
  static const shell::ShellProgram editorProgram{.name = "RAPTIQN",
                                                 .applicationCode = "RAPTIQN",
                                                 .caption = "Tarvin Report Editor",
                                                 .openCompanyRefreshes = true,
                                                 .startOnOpen = RDFtuGDI,
                                                 .onSignOn = reports::removeDeadDrops};
  shell::Main(editorProgram);
}

}  // namespace editor
