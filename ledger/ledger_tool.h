// What sets the two ledger tools apart, as data: the ledger editor and the ledger checker share
// one company selection, one frame and one login, and differ only in the first items of their
// Edit menu, in whether the frame's title names the company, and in the short user IDs the login
// accepts.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ledger {

// An item of the Edit menu before its separator: the procedure it starts on a new thread with a
// stack of `stack` bytes; none: the item does nothing.
struct ToolItem {
  std::string use;
  std::string text;
  int key = 0;
  std::function<void()> procedure = {};
  std::size_t stack = 0;
};

struct LedgerTool {
  std::vector<ToolItem> editItems;
  // SetUtilityCaption after the login and after every "&Open Company": "GL Utility - CODE - PATH".
  bool utilityCaption = false;
  // User IDs the login accepts with any password, besides the support login.
  std::vector<std::string> shortUserIds;
};

// The ledger editor `FENWIK`: "&Dummy" (F6) starts the launcher on a stack of 50,000 bytes.
LedgerTool ledgerEditor(std::function<void()> launcher);
// The ledger checker `OSTRAV`: "&GL Scans\tF6" (F6) starts the GL Scans window on a stack of
// 25,000 bytes; "GL Report" does nothing; the title names the company; "ZQ" logs in as well.
LedgerTool ledgerChecker(std::function<void()> scans);

}  // namespace ledger
