// The guarded open on real files: created, missing, damaged, of another layout or other keys,
// locked by another station, and memory-resident.
#include "shell/guarded_open.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/data/share_lock.h"
#include "tests/shell/shell_test_support.h"

namespace shell {
namespace {

using namespace rt::ui;

// Runs OpenTableWithRecovery against real files in a temporary installation and records what a
// user would meet: the message boxes, the halt text and whether the table ended up open. Each test
// first puts KERFT.BTV into some state, missing, damaged, of other keys or layout, or held by
// another process, and then calls open(). The file stays between calls in one test, so a later
// open() sees what the earlier one left.
struct GuardedOpenTest : ::testing::Test {
  shelltest::Installation installation;

  struct Outcome {
    std::vector<ShownMessage> boxes;
    // Empty when the program was not halted.
    std::optional<std::string> halt;
    bool open = false;
  };

  // Opens KErft on a program thread, answering its boxes with `answer`.
  Outcome open(std::uint8_t mayCreate, std::uint8_t neverCreate = 0, int answer = Button::Ok) {
    // Declared before ui, because the program thread writes to it through a reference.
    Outcome outcome;
    Headless ui(shelltest::onPress([&] {
      OpenTableWithRecovery(KErft, mayCreate, neverCreate, 0, 1);
      outcome.open = KErft.isOpen();
      // KErft is a global table, so it is closed here for the next open() to start from a closed
      // one.
      KErft.close();
    }));
    // Queued before the press; it goes unused when no box appears.
    ui.answerMessage(answer);
    ui.press("?Go");
    outcome.boxes = ui.messages();
    outcome.halt = ui.haltText();
    return outcome;
  }

  // Writes an empty file under the name KErft opens, but with the layout and keys of `decl`.
  void kerftWith(const rt::TableDecl& decl) {
    installation.build().table(decl, "KERFT.BTV", std::span<const KErftRecord>{});
  }
};

TEST_F(GuardedOpenTest, AMissingFileIsCreatedOnlyWhenAllowed) {
  Outcome created = open(1);
  EXPECT_TRUE(created.open);
  EXPECT_TRUE(created.boxes.empty());
  EXPECT_TRUE(std::filesystem::exists(installation.folder() / "KERFT.BTV"));
  // Takes the file just created away again, so the next call also starts from a missing one.
  std::filesystem::remove(installation.folder() / "KERFT.BTV");

  Outcome refused = open(0);
  ASSERT_EQ(refused.boxes.size(), 1u);
  EXPECT_EQ(refused.boxes[0].caption, "File Creation Error");
  EXPECT_EQ(refused.boxes[0].text,
            "xError: (File Not Found (2)) creating KERFT.BTV.  Press OK to end this application."
            "||xFile (KERFT.BTV) could not be created");
  EXPECT_EQ(refused.halt, "File Creation Error!");

  // The second flag outweighs the first: although creating is allowed, the missing file ends as an
  // access error and not as a creation error.
  Outcome neverCreated = open(1, 1);
  ASSERT_EQ(neverCreated.boxes.size(), 1u);
  EXPECT_EQ(neverCreated.boxes[0].caption, "File Access Error (KERFT)");
  EXPECT_EQ(neverCreated.halt, "Disk Error");
}

TEST_F(GuardedOpenTest, AMemoryTableIsCreatedSilentlyAndAnOpenTableCountsAsOpened) {
  static constexpr rt::TableDecl scratchDecl{.label = "Scratch",
                                             .prefix = "SCR",
                                             .driver = rt::Driver::Memory,
                                             .file = "ShellGuardedOpenScratch",
                                             .layout = &KErftRecordLayout};
  std::vector<ShownMessage> boxes;
  bool open = false;
  Headless ui(shelltest::onPress([&] {
    KErftRecord record;
    rt::Table scratch(scratchDecl, record);
    OpenTableWithRecovery(scratch, 1, 0, 0, 1);
    // The flag for creating is 0 here, so this success cannot come from making the table anew.
    OpenTableWithRecovery(scratch, 0, 0, 0, 1);  // already open: 52
    open = scratch.isOpen();
  }));
  ui.press("?Go");
  EXPECT_TRUE(open);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(ui.haltText());
}

TEST_F(GuardedOpenTest, KeysThatDoNotMatchAreRebuiltWhenTheUserAgrees) {
  // The same record layout with just one of the keys, so the mismatch lies in the keys and not in
  // the records.
  static constexpr rt::TableDecl fewerKeys{
      .label = "KErft", .prefix = "RFT", .file = "KERFT.BTV", .layout = &KErftRecordLayout, .keys = {&RFT_K__}};
  kerftWith(fewerKeys);
  // Refusing halts the program and leaves the file unmended, which is why the next call asks
  // again.
  Outcome no = open(0, 0, Button::No);
  ASSERT_EQ(no.boxes.size(), 1u);
  EXPECT_EQ(no.boxes[0].caption, "Invalid Key");
  EXPECT_EQ(no.boxes[0].text, "KERFT.BTV key file is invalid.  Do you want to rebuild the key?");
  EXPECT_EQ(no.halt, "Invalid Key!");

  Outcome yes = open(0, 0, Button::Yes);
  EXPECT_TRUE(yes.open);
  EXPECT_EQ(yes.boxes.size(), 1u);
  EXPECT_FALSE(yes.halt);
  // No box this time: the rebuilt keys were written to the file and did not just serve the one
  // open.
  Outcome again = open(0);
  EXPECT_TRUE(again.open);
  EXPECT_TRUE(again.boxes.empty());
}

TEST_F(GuardedOpenTest, AFileOfAnotherLayoutIsAnInvalidFile) {
  // A KErfs table under KErft's file name. Another layout gives error 47, and no rebuild is
  // offered as it is for keys.
  installation.build().table(KErfsDecl, "KERFT.BTV", std::span<const KErfsRecord>{});
  Outcome outcome = open(0);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0].caption, "Invalid File");
  EXPECT_EQ(outcome.boxes[0].text,
            "Error: (Invalid Record Declaration (47)) accessing KERFT.BTV.  Press OK to end this application.");
  EXPECT_EQ(outcome.halt, "Invalid File!");
}

TEST_F(GuardedOpenTest, ADamagedFileEndsTheProgramWithADiskError) {
  installation.build().file("KERFT.BTV", "this is no table file");
  // Creating is allowed, yet the damaged file is reported with error 36 and not replaced by a new
  // one.
  Outcome outcome = open(1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0].caption, "File Access Error (KERFT)");
  // Compares just the start, since the path that follows depends on where the test runs.
  EXPECT_TRUE(outcome.boxes[0].text.starts_with("Table: KERFT||Error: Invalid Data File (36)||SPD Path: "));
  EXPECT_EQ(outcome.halt, "Disk Error");
}

TEST_F(GuardedOpenTest, AFileHeldByAnotherStationStaysLockedAfterTheRecoverCommand) {
  kerftWith(KErftDecl);
  // Another process plays the station. It returns 1 when its exclusive open fails, so the final
  // wait() == 0 shows that the file really was held.
  fixture::ChildProcess station([](const std::function<void()>& ready) {
    KErftRecord record;
    rt::Table held(KErftDecl, record);
    held.open(rt::accessExclusive);
    if (!held.isOpen()) return 1;
    ready();
    return 0;
  });
  // Without this wait the open below could come before the station has its lock.
  station.waitReady();
  Outcome outcome = open(0);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0].caption, "File Access Error (KERFT)");
  EXPECT_TRUE(outcome.boxes[0].text.starts_with("Table: KERFT||Error: Record Is Already Locked (32)"));
  EXPECT_EQ(outcome.halt, "Disk Error");
  EXPECT_EQ(station.wait(), 0);
}

}  // namespace
}  // namespace shell
