/*
 * Describes the staff schedule browser to the shared shell and runs it. The description is a
 * function-local static, built on the first call, so the reference handed to the start-up stays
 * valid for the rest of the run.
 */
#include "programs/zepharon/zepharon_program.h"

#include <cstddef>

#include "runtime/ui/window_desc.h"
#include "shell/program_startup.h"
#include "staff/browse_sts.h"
#include "staff/browse_stt.h"

namespace {

// The stack of each browse's thread, in bytes.
constexpr std::size_t kBrowseStack = 25000;

}  // namespace

const shell::ShellProgram& ZepharonProgram() {
  static const shell::ShellProgram zepharon{
      .name = "ZEPHARON",
      .applicationCode = "ZEPHARON01",
      .menus = {{"&Data",
                 {{rt::ui::item("?KEsts", "KEsts").tip("Browse the KEsts File"), STStu, kBrowseStack},
                  {rt::ui::item("?KEstt", "KEstt").tip("Browse the KEstt File"), STTtu, kBrowseStack}}}},
      .toolbarControls = {rt::ui::panel("?Panel1", {0, 0, 460, 14})}};
  return zepharon;
}

void RunZepharon() { shell::ProgramStartup(ZepharonProgram()); }
