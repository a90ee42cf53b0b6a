/*
 * Describes the report designer to the shared shell and starts it. The description is a
 * function-local static, built on the first call and then handed out by reference.
 */
#include "programs/raptiq/raptiq_program.h"

#include <cstddef>

#include "reports/designer/field_look_up.h"
#include "reports/dictionary/field_list_browses.h"
#include "reports/launcher/dummy_open.h"
#include "reports/tables/drop_log.h"
#include "runtime/ui/events.h"
#include "shell/frame_toolbar.h"
#include "shell/program_startup.h"

namespace {

constexpr std::size_t kLauncherStack = 50000;

}  // namespace

const shell::ShellProgram& RaptiqProgram() {
  static const shell::ShellProgram raptiq{
      .name = "RAPTIQ",
      .applicationCode = "RAPTIQ",
      .editItems = {{rt::ui::item("?Dummy", "&Dummy").key(rt::ui::Key::F(6)), DummyOpen, kLauncherStack}},
      .toolbar = shell::recordToolbar(shell::HistoryButton::Without),
      .onSignOn = reports::removeDeadDrops};
  return raptiq;
}

void RunRaptiq() {
  // Installed before the start-up, because that call returns only after the frame has closed.
  designer::setFieldLookUp(BrowseRFL_K_RFT);
  shell::ProgramStartup(RaptiqProgram());
}
