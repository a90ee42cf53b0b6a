// Writing back and deleting records inside their own transactions: a record changed by another
// station, a transaction that cannot begin, a duplicate key, a delete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/dictionary/dictionary_writers.h"
#include "reports/tables/kerft_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/transaction.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/report_records.h"
#include "tests/support/stored_records.h"

namespace {

using namespace rt::ui;

using fixture::fileType;

// The file type stored under `id`, or "(none)".
std::string storedName(std::int32_t id) {
  // Searches what the table holds rather than the RFT buffer, so a test can tell a refused write
  // from one that changed the file.
  for (const KErftRecord& record : fixture::stored<KErftRecord>(KErftDecl, RFT_K__)) {
    if (record.SysID == id) return record.FileType.str();
  }
  // A text of its own, so a deleted record is not mistaken for one whose file type is blank.
  return "(none)";
}

// Each test gets a new fixture, so records 1 ("Orders") and 2 ("Invoices") are back in KErft
// whatever an earlier test wrote or deleted.
struct RecordWriterTest : ::testing::Test {
  shelltest::Installation installation;

  explicit RecordWriterTest() {
    const KErftRecord records[] = {fileType(1, "ORD", "Orders"), fileType(2, "INV", "Invoices")};
    installation.build().table(KErftDecl, "KERFT.BTV", std::span<const KErftRecord>(records));
  }
};

// Reads record `id` of KErft under watch on the calling thread.
void readWatched(std::int32_t id) {
  // A second call in the same program finds the table already open and goes straight to the read.
  if (!KErft.isOpen()) KErft.open();
  RFT.SysID = id;
  // The watch has to precede the read it applies to. The later put depends on it to notice that
  // the stored record has changed since.
  KErft.watch();
  KErft.get(RFT_K__);
}

// Another station reads file type `id` and acts on it; answers the error of its action.
int atAnotherStation(std::int32_t id, void (*action)(rt::Table& table, KErftRecord& record)) {
  // The other station is a process with its own table and record buffer, so its changes reach this
  // one only through the file. As `action` is a plain function pointer, the lambdas passed in
  // cannot capture anything from the test.
  fixture::ChildProcess other([id, action](const std::function<void()>&) {
    KErftRecord record;
    rt::Table table(KErftDecl, record);
    table.open();
    record.SysID = id;
    table.get(RFT_K__);
    action(table, record);
    return rt::errorCode();
  });
  return other.wait();
}

// The work is spread over three presses so that the other station can act between the read and the
// first write. Press 1 reads, press 2 is refused with answer 2 and reloads the buffer, and press 3
// writes with answer 0 because the reload counts as a fresh read.
TEST_F(RecordWriterTest, ARecordChangedByAnotherStationIsNotOverwrittenAndIsShownAsStored) {
  std::vector<std::int32_t> answers;
  std::vector<std::string> buffers;
  int step = 0;
  Headless ui(shelltest::onPress([&] {
    if (++step == 1) return readWatched(1);
    // Set again on each write, since the refused one leaves the other station's text in the
    // buffer.
    RFT.FileType = "Orders (mine)";
    answers.push_back(PutRecordRFT(0));
    buffers.push_back(RFT.FileType.str());
  }));
  ui.press("?Go");
  ASSERT_EQ(atAnotherStation(1,
                             [](rt::Table& table, KErftRecord& record) {
                               record.FileType = "Orders (theirs)";
                               table.put();
                             }),
            0);
  // The box appears while the press is being handled, so its answer is queued beforehand. One is
  // enough because the third press shows no box.
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  ui.press("?Go");  // the user writes again over the version now shown
  EXPECT_EQ(answers, (std::vector<std::int32_t>{2, 0}));
  // Taken right after the refused write: the user's own text has already given way to the stored
  // one.
  EXPECT_EQ(buffers[0], "Orders (theirs)");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Update Operation Error");
  EXPECT_EQ(ui.messages()[0].text, "This record was changed by another station.");
  EXPECT_EQ(storedName(1), "Orders (mine)");
}

TEST_F(RecordWriterTest, ATransactionThatCannotBeginWithinTwoSecondsWritesAndDeletesNothing) {
  fixture::ChildProcess other([](const std::function<void()>& ready) {
    KErftRecord record;
    rt::Table table(KErftDecl, record);
    table.open();
    // The child signals ready only once its transaction stands, and rolls back only after ready().
    // The table therefore stays locked while this process tries to write and delete.
    rt::logout(1, {&table});
    if (rt::errorCode() != 0) return 1;
    ready();
    rt::rollback();
    return 0;
  });
  other.waitReady();
  std::vector<std::int32_t> answers;
  Headless ui(shelltest::onPress([&] {
    readWatched(2);
    RFT.FileType = "Changed";
    answers.push_back(PutRecordRFT(0));
    answers.push_back(DeleteRecordRFT());
  }));
  // One answer for the box of the refused write and one for that of the refused delete.
  ui.answerMessage(Button::Ok);
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  // Must come after the press, or the lock would be gone and both calls could succeed, and before
  // wait(), which needs the child to finish.
  other.release();
  EXPECT_EQ(other.wait(), 0);
  EXPECT_EQ(answers, (std::vector<std::int32_t>{1, 1}));
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].caption, "Transaction Framing Error");
  EXPECT_EQ(ui.messages()[0].text,
            "Error: (Record Is Already Locked (32)) attempting to frame the update transaction on KErft.  "
            "Update transaction cancelled.");
  EXPECT_EQ(ui.messages()[1].text,
            "Error: (Record Is Already Locked (32)) attempting to frame the delete transaction on KErft.  "
            "Delete transaction cancelled.");
  EXPECT_EQ(storedName(2), "Invoices");
}

// Record 2 is given number 1, which "Orders" already has, so the write answers 1 with error 40.
// That is a different answer from the 2 of a record changed elsewhere.
TEST_F(RecordWriterTest, ADuplicateKeyNamesTheTableAndADeleteRemovesTheRecord) {
  std::vector<std::int32_t> answers;
  Headless ui(shelltest::onPress([&] {
    readWatched(2);
    RFT.SysID = 1;
    answers.push_back(PutRecordRFT(0));
    // Reading again puts SysID back to 2 after the refused write, so that the delete is aimed at
    // record 2 and not at the number it collided with.
    readWatched(2);
    answers.push_back(DeleteRecordRFT());
  }));
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  EXPECT_EQ(answers, (std::vector<std::int32_t>{1, 0}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "An error (Creates Duplicate Key (40)) was experienced when attempting to update a record from the "
            "file.  Probable Cause: KErft.");
  EXPECT_EQ(storedName(1), "Orders");
  EXPECT_EQ(storedName(2), "(none)");
}

// Record 2 is read on the first press, erased by the other station, and deleted on the second. The
// delete must answer 1 and must not fall on the neighbouring record instead.
TEST_F(RecordWriterTest, ARecordDeletedElsewhereIsNotFoundAgainAndNothingElseIsDeleted) {
  std::vector<std::int32_t> answers;
  int step = 0;
  Headless ui(shelltest::onPress([&] {
    if (++step == 1) return readWatched(2);
    answers.push_back(DeleteRecordRFT());
  }));
  ui.press("?Go");
  ASSERT_EQ(atAnotherStation(2, [](rt::Table& table, KErftRecord&) { table.erase(); }), 0);
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  EXPECT_EQ(answers, (std::vector<std::int32_t>{1}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Delete Operation Error");
  EXPECT_EQ(ui.messages()[0].text,
            "An error (Record Not Found (35)) was experienced when attempting to delete a record from the file KErft.");
  // Record 1 is the only one left that a misplaced delete could have hit.
  EXPECT_EQ(storedName(1), "Orders");
}

}  // namespace
