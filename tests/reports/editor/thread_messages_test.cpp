// Messages between the editor's threads: each receiver takes its own, in the order they came.
#include "reports/editor/thread_messages.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/ui/headless.h"
#include "runtime/ui/window.h"
#include "shell/guarded_open.h"
#include "tests/shell/shell_test_support.h"

namespace {

TEST(ThreadMessages, AReceiverTakesItsOwnInTheOrderTheyCame) {
  shelltest::Installation installation;
  // Declared ahead of ui because the callback given to ui fills it by reference.
  std::vector<std::vector<std::int32_t>> taken;
  rt::ui::Headless ui([&] {
    shell::OpenTableForUse(KLTC, 1);
    // The message for 8 is sent between the two for 7, so a take that ignored the receiver would
    // show up as a wrong row.
    editor::sendThreadMessage(7, editor::kEmptyList);
    editor::sendThreadMessage(8, editor::kShowFields, 3);
    editor::sendThreadMessage(7, editor::kShowFields, 12);
    while (auto message = editor::takeThreadMessage(7)) taken.push_back({message->Code, message->FileType});
    if (auto other = editor::takeThreadMessage(8)) taken.push_back({other->Thread, other->FileType});
    // A second take for 8 must find nothing, which shows that taking a message removes it.
    taken.push_back({editor::takeThreadMessage(8) ? 1 : 0});
    shell::CloseTableForUse(KLTC);
  });
  // The first two rows are code and file type, {2, 0} being kEmptyList sent without a type; {8, 3}
  // is receiver and file type.
  EXPECT_EQ(taken, (std::vector<std::vector<std::int32_t>>{{2, 0}, {1, 12}, {8, 3}, {0}}));
}

}  // namespace
