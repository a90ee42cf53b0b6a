// The ledger tools as a user starts them on a scratch installation: the data-tool start-up, then
// the frame of the ledger editor or the ledger checker, with the company list's companies in
// folders of their own.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "ledger/ledger_frame.h"
#include "ledger/ledger_tool.h"
#include "shell/utility_startup.h"
#include "tests/shell/shell_test_support.h"

namespace ledgertest {

using namespace rt::ui;

// A ledger tool on the data-tool start-up, as its program's entry runs it.
inline std::function<void()> program(const shell::DataTool& startup, ledger::LedgerTool tool) {
  return [&startup, tool = std::move(tool)] { shell::UtilityStartup(startup, [&] { ledger::Main(tool); }); };
}
inline std::function<void()> fenwik(std::function<void()> launcher = {}) {
  return program(shell::FENWIK, ledger::ledgerEditor(std::move(launcher)));
}
inline std::function<void()> ostrav() { return program(shell::OSTRAV, ledger::ledgerChecker({})); }

// The frame's installation (fixture::frameInstallation) with a folder for each company whose path
// is on drive O.
inline void ledgerInstallation(fixture::InstallationBuilder& build, std::span<const LocationRecord> companies) {
  fixture::frameInstallation(build, companies);
  for (const LocationRecord& c : companies) {
    std::string path(c.PATH.clipped());
    if (path.starts_with("O:\\")) build.folder(path.substr(3));
  }
}

// The frame: the first window the program opened.
inline HeadlessWindow frame(Headless& ui) { return HeadlessWindow(ui, ui.windows().at(0).id); }

// Continues with the highlighted company and logs in as `user`.
inline void chooseAndLogIn(Headless& ui, std::string_view user = "JQ", std::string_view password = "") {
  ui.window("Select Company").press("?Continue");
  HeadlessWindow login = ui.window("Login");
  login.type("?UserID", user);
  login.type("?Password", password);
  login.press("?OK");
}

}  // namespace ledgertest
