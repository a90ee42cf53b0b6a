/*
 * Builds the data by which the shared frame and login tell the two tools apart. The caller's
 * procedure is moved into the first Edit item, and members left out keep their defaults, such as
 * key 0 and an empty procedure.
 */
#include "ledger/ledger_tool.h"

#include <utility>

#include "runtime/ui/events.h"

namespace ledger {

namespace {

constexpr std::size_t kLauncherStack = 50000;
constexpr std::size_t kScansStack = 25000;

}  // namespace

LedgerTool ledgerEditor(std::function<void()> launcher) {
  return {.editItems = {{"?Dummy", "&Dummy", rt::ui::Key::F(6), std::move(launcher), kLauncherStack}},
          .utilityCaption = false,
          .shortUserIds = {"JQ"}};
}

LedgerTool ledgerChecker(std::function<void()> scans) {
  return {.editItems = {{"?GLScans", "&GL Scans\tF6", rt::ui::Key::F(6), std::move(scans), kScansStack},
                        {"?GLReport", "GL Report"}},
          .utilityCaption = true,
          .shortUserIds = {"JQ", "ZQ"}};
}

}  // namespace ledger
