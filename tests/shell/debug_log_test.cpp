// The debug log: pieces on the debugger output, lines in the file, event names, offset calibration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/sys/debug_output.h"
#include "runtime/sys/ini_file.h"
#include "shell/ultimate_debug.h"
#include "tests/shell/shell_test_support.h"

namespace shell {
namespace {

using Lines = std::vector<std::string>;

// Checks two sides of the debug log: what WriteDebugLine puts out, and how an event number becomes
// a name. The fixture captures the debugger output and reads DebugLog.Txt back from the
// installation folder, so one call can be compared at both ends. The calibration tests build
// further UltimateDebug objects with a lookup function; the constructor leaves its result in
// EVENTOFFSET and, after a search, in the INI, where the next object finds it.
struct DebugLogTest : ::testing::Test {
  shelltest::Installation installation;
  rt::DebugOutputCapture output;
  UltimateDebug debug;

  DebugLogTest() { debug.DEBUGPREFIX = "!"; }

  // Splits at '\n' alone, so a '\r' in front of it stays on the line; the DEBUGNOCR check relies
  // on that.
  Lines fileLines() {
    Lines lines;
    std::string text = fixture::fileBytes(installation.folder() / "DebugLog.Txt");
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }
};

TEST_F(DebugLogTest, LongMessagesGoOutInPiecesOf160WithTheMiddleOnesIndented) {
  std::string a(160, 'a'), b(160, 'b'), c(80, 'c');
  debug.WriteDebugLine("", a);
  debug.WriteDebugLine("", a + "x");
  // 400 characters go out as 160, 160 and 80. The prefix does not count towards the 160, and the
  // middle piece gets three more blanks after it.
  debug.WriteDebugLine("", a + b + c);
  EXPECT_EQ(output.lines(), (Lines{"! " + a, "! " + a, "! x", "! " + a, "!    " + b, "! " + c}));
}

TEST_F(DebugLogTest, LinesSplitAtBreaksUnlessNoCrAndEmptyMessagesGiveTheBareStamp) {
  debug.SAVETOFILE = 1;
  debug.WriteDebugLine("", "a\r\nb");
  // A message of blanks counts as empty: the output shows the prefix and its blank, the file the
  // 18-character stamp without "- ".
  debug.WriteDebugLine("", "   ");
  debug.DEBUGNOCR = 1;
  debug.WriteDebugLine("", "a\r\nb");
  EXPECT_EQ(output.lines(), (Lines{"! a", "! b", "! ", "! a\r\nb"}));
  Lines file = fileLines();
  // Four messages give five lines, because the unsplit "a\r\nb" still holds a '\n' and is read
  // back as "a\r" and "b".
  ASSERT_EQ(file.size(), 5u) << ::testing::PrintToString(file);
  // "[12/12/2026-07:30]- a"
  EXPECT_TRUE(file[0].size() == 21 && file[0].starts_with("[") && file[0].ends_with("]- a")) << file[0];
  EXPECT_TRUE(file[1].ends_with("]- b"));
  EXPECT_EQ(file[2].size(), 18u);
  EXPECT_TRUE(file[2].ends_with("]"));
  EXPECT_TRUE(file[3].ends_with("]- a\r"));
}

TEST_F(DebugLogTest, ABlankLineInsideAMessageIsAStampedLineOfItsOwn) {
  debug.SAVETOFILE = 1;
  debug.WriteDebugLine("", "a\r\n\r\nb");
  Lines file = fileLines();
  ASSERT_EQ(file.size(), 3u) << ::testing::PrintToString(file);
  EXPECT_TRUE(file[0].ends_with("]- a")) << file[0];
  EXPECT_TRUE(file[1].ends_with("]- ")) << file[1];
  EXPECT_TRUE(file[2].ends_with("]- b")) << file[2];
}

TEST_F(DebugLogTest, FileLinesAreCutTo512AndDebugOffWithoutFileWritesNothing) {
  debug.SAVETOFILE = 1;
  debug.DEBUGOFF = 1;
  debug.WriteDebugLine("", std::string(600, 'z'));
  EXPECT_TRUE(output.lines().empty());
  // The cut applies to the whole line, so the stamp takes its share of the 512.
  EXPECT_EQ(fileLines().at(0).size(), 512u);
  debug.SAVETOFILE = 0;
  debug.WriteDebugLine("", "nowhere");
  EXPECT_TRUE(output.lines().empty());
  EXPECT_EQ(fileLines().size(), 1u);
}

TEST_F(DebugLogTest, EventNames) {
  rt::Queue<UserEventName> userNames;
  // 1030 would otherwise read "EVENT:User + 6"; the queue's name goes first.
  userNames.add({1030, "EVENT:MyRefresh"});
  debug.USEREVENTNAMEQ = &userNames;
  struct Case {
    std::int32_t event;
    std::string name;
  } cases[] = {{1, "EVENT:Accepted"},      {513, "EVENT:CloseWindow"}, {1024, "EVENT:User"},
               {1100, "EVENT:User + 76"},  {1030, "EVENT:MyRefresh"},  {32768, "EVENT:App"},
               {40000, "EVENT:App + 7232"}};
  for (const Case& c : cases) EXPECT_EQ(debug.GetEventName(c.event), c.name) << c.event;
  // -2 means that no offset works. Event 513 then falls back to its number, while the user range
  // needs just 1100 - 1024 = 76.
  debug.EVENTOFFSET = -2;
  EXPECT_EQ(debug.GetEventName(513), "EVENT[513]");
  EXPECT_EQ(debug.GetEventName(1100), "EVENT:User + 76");
}

// A message-name lookup that names event 1 only at the given offset.
UltimateDebug::MessageLookup acceptedAt(std::int32_t offset) {
  // The offset is captured by value because the lambda outlives this call.
  return [offset](std::int64_t message) { return message == offset + 1 ? "Event:Accepted" : ""; };
}

TEST_F(DebugLogTest, CalibrationTakesTheOtherDefaultWithoutStoringIt) {
  UltimateDebug calibrated(acceptedAt(5120));
  EXPECT_EQ(calibrated.EVENTOFFSET, 5120);
  EXPECT_EQ(output.lines(), (Lines{" SELF.EventOffset is not correct, trying to find a correct value"}));
  // The default "none" comes back, so the key was not written.
  EXPECT_EQ(rt::getIni("Debuger", "EventOffset", "none"), "none");
}

TEST_F(DebugLogTest, CalibrationSearchesStoresAndLaterStartsUseTheStoredOffset) {
  UltimateDebug first(acceptedAt(4100));
  EXPECT_EQ(first.EVENTOFFSET, 4100);
  EXPECT_EQ(rt::getIni("Debuger", "EventOffset"), "4100");
  UltimateDebug second(acceptedAt(4100));
  EXPECT_EQ(second.EVENTOFFSET, 4100);
  EXPECT_EQ(output.lines().back(), " Using stored value for SELF.EventOffset");
}

TEST_F(DebugLogTest, NoWorkingOffsetIsStoredAsMinusTwoAndThenNotSearchedAgain) {
  UltimateDebug first(acceptedAt(-100));
  EXPECT_EQ(first.EVENTOFFSET, -2);
  // The stored -2 is what spares the second start another search.
  EXPECT_EQ(rt::getIni("Debuger", "EventOffset"), "-2");
  EXPECT_EQ(output.lines().back(), " Could not find a working offset for .EventOffset");
  UltimateDebug second(acceptedAt(-100));
  EXPECT_EQ(second.EVENTOFFSET, -2);
  EXPECT_EQ(second.GetEventName(513), "EVENT[513]");
  EXPECT_EQ(output.lines().back(),
            " Stored value for EventOffset indicates no valid offset to be found, not searching");
}

}  // namespace
}  // namespace shell
