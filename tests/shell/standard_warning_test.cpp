// The catalogue of standard warnings: every case's box, the cases that end the program, and the
// saved error state that outlives a rollback.
#include "shell/standard_warning.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/data/errors.h"
#include "tests/shell/shell_test_support.h"

namespace shell {
namespace {

using namespace rt::ui;

// The first three fields are the arguments of the call and the rest is what it must show. Rows are
// filled by position, so a row that needs `stop` has to spell out the icon before it, even when
// that is the usual one.
struct Box {
  int warningCase;
  std::string first, second;
  std::string caption, text;
  int buttons, defaultButton;
  std::string icon = Icon::Asterisk;
  std::string stop = {};  // the stop text of a case that ends the program
};

// Buttons are added to form a set, as YES + NO, and the box reports the same sum.
constexpr int OK = Button::Ok, YES = Button::Yes, NO = Button::No, RETRY = Button::Retry, CANCEL = Button::Cancel;
// The text of the error that show() sets before each call. The two have to be changed together, or
// every row that quotes an error fails.
const std::string ERR = "Record Not Found (35)";
// END brings its own leading full stop, and RET its two leading spaces, so the rows join them on
// without punctuation. These strings have to stay above kCatalogue, whose rows are built from them
// in order of definition.
const std::string END = ".  Press OK to end this application.";
const std::string RET = "  Press OK to return to the calling procedure";

// Covers cases 1 to 38 except 30, whose text goes on with a path and which has its own test. Cases
// 29 and 31 have two rows each because their first argument chooses the wording: "Down" gives the
// end of the file and "Up" its beginning. Case 2 has no stop text because its default answer, Yes,
// lets the program go on.
const Box kCatalogue[] = {
    {1, "KERFT.BTV", "", "Invalid File", "Error: (" + ERR + ") accessing KERFT.BTV" + END, OK, OK, Icon::Asterisk,
     "Invalid File!"},
    {2, "KERFT.BTV", "", "Invalid Key", "KERFT.BTV key file is invalid.  Do you want to rebuild the key?", YES + NO,
     YES, Icon::Exclamation},
    {3, "KERFT.BTV", "", "Key Rebuild Error", "Error: (" + ERR + ") repairing key for KERFT.BTV" + END, OK, OK,
     Icon::Asterisk, "Error Rebuilding Key!"},
    {4, "KERFT.BTV", "", "File Creation Error",
     "xError: (" + ERR + ") creating KERFT.BTV" + END + "||xFile (KERFT.BTV) could not be created", OK, OK,
     Icon::Asterisk, "File Creation Error!"},
    {5, "KERFT.BTV", "", "File Creation Error", "Error: (" + ERR + ") opening created file:KERFT.BTV" + END, OK, OK,
     Icon::Asterisk, "File Creation Error!"},
    {6, "BrowseXYZ", "", "Procedure not defined", "The Procedure BrowseXYZ has not been defined.", OK, OK},
    {7, "", "", "", "Unable to read keyed record.  Error: " + ERR + ".  Insert Aborted", OK,
     OK},  // no default of its own: the first
    {8, "Sequence", "100", "Range Error", "The value of Sequence must be lower than 100.", OK, OK},
    {9, "Sequence", "1", "Range Error", "The value of Sequence must be higher than 1.", OK, OK},
    {10, "Sequence", "1 and 9", "Range Error", "The value of Sequence must be between 1 and 9.", OK, OK},
    {11, "RFT:SysID", "KErft", "Field Contents Error", "The value for RFT:SysID must be found in the KErft file.", OK,
     OK},
    {12, "KErfs", "", "Referential Integrity Update Error",
     "This record is referenced from the file KErfs.  Linking field(s) have been restricted from change and have been "
     "reset to original values.",
     OK, OK},
    {13, "KErfs", "", "Referential Integrity Delete Error",
     "This record is referenced from the file KErfs.  This record cannot be deleted while these references exist.", OK,
     OK},
    {14, "", "", "Record Insert Error", "An error was experienced during the update of record.  Error: " + ERR + ".",
     OK, OK},
    {15, "KErft", "", "Update Operation Error",
     "An error (" + ERR + ") was experienced when attempting to update a record from the file.  Probable Cause: KErft.",
     OK, OK},
    {16, "", "", "Record Update Error",
     "An error was experienced changing this record.  Do you want to try to save again?", YES + NO + CANCEL, CANCEL},
    {17, "KErft", "", "Delete Operation Error",
     "An error (" + ERR + ") was experienced when attempting to delete a record from the file KErft.", OK, OK},
    {18, "", "", "Record Update Error",
     "An error was experienced deleting this record.  Do you want to try to save again?", YES + NO + CANCEL, CANCEL},
    {19, "", "", "Invalid Request",
     "This procedure was called to insert a record, however inserts are not allowed for this procedure." + RET, OK, OK},
    {20, "", "", "Invalid Request",
     "This procedure was called to change a record, however changes are not allowed for this procedure." + RET, OK, OK},
    {21, "", "", "Invalid Request",
     "This procedure was called to delete a record, however deletions are not allowed for this procedure." + RET, OK,
     OK},
    {22, "KERFT.BTV", "", "File Creation Not Allowed",
     "The File KERFT.BTVwas not found, and creation of the file is not allowed.  Press OK to end this application.", OK,
     OK, Icon::Asterisk, "File Creation Error!"},
    {23, "", "", "Update Cancelled", "Are you sure you want to cancel?", YES + NO, NO, Icon::Exclamation},
    {24, "RFL:K__", "", "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:RFL:K__", OK,
     OK},
    {25, "", "", "Auto Increment Error",
     "Attempts to automatically number this record have failed.  Error: " + ERR + ".", RETRY + CANCEL, CANCEL},
    {26, "Notes", "", "File Load Error", "Notes File Load Error.  Error: " + ERR + ".", OK, OK},
    {27, "Notes", "", "Cancel Request", "Are you certain you want to stop loading Notes?", OK + CANCEL, CANCEL,
     Icon::Exclamation},
    {28, "Notes", "", "File Load Error", "Notes File Load Error.  The file you've requested contains no text.", OK, OK},
    {29, "Down", "", "End of File Error",
     "The end of the viewed file was encountered.  Do you want to start again from the beginning?", YES + NO, YES,
     Icon::Exclamation},
    {29, "Up", "", "Beginning of File Error",
     "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?",
     YES + NO, YES, Icon::Exclamation},
    {31, "Put", "KErft", "Process PUT Error",
     "An error was experienced when making changes to the KErft file.  Error: " + ERR, OK, OK},
    {31, "Delete", "KErft", "Process DELETE Error",
     "An error was experienced when deleting a record from the KErft file.  Error: " + ERR, OK, OK},
    {32, "", "", "Confirm Delete",
     "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", OK + CANCEL,
     CANCEL, Icon::Exclamation},
    {33, "", "", "Update Cancelled", "Do you want to save the changes to this record?", YES + NO + CANCEL, NO,
     Icon::Exclamation},
    {34, "Delete", "KErft", "Transaction Framing Error",
     "Error: (" + ERR + ") attempting to frame the delete transaction on KErft.  Delete transaction cancelled.", OK,
     OK},
    {35, "KErfs", "", "Record Retrieval Error",
     "Error: (" + ERR + ") attempting to access a record from the KErfs file.  Returning to previous window.", OK, OK},
    {36, "", "", "View Open Error",
     "Error: (" + ERR + ") attempting to open the current VIEW. Filter and Range Limits ignored.", OK, OK},
    {37, "", "", "Record Added", "This record has been added to the file. Do you want to add another record?", YES + NO,
     YES, Icon::Exclamation},
    {38, "", "", "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or Ctrl+' "
     "to recall your changes.",
     OK, OK},
};

// `answer` starts at -1 because 0 is a real result, that of a case number outside the catalogue. A
// value of -1 therefore means that the call did not return. `halt` stays empty unless the program
// was ended.
struct Outcome {
  std::vector<ShownMessage> boxes;
  std::optional<std::string> halt;
  int answer = -1;
};

// Shows the case with error 35 set and the given answer to its box.
Outcome show(int warningCase, std::string first, std::string second, int answer) {
  // Filled from inside the program by reference, and then completed with what the headless screen
  // recorded.
  Outcome outcome;
  Headless ui(shelltest::onPress([&] {
    // Set directly before the call, within the program, because the warning quotes the error
    // current at that moment.
    rt::setError(rt::errRecordNotFound);
    outcome.answer = ShowStandardWarning(warningCase, first, second);
  }));
  // Queued before the press, since the press does not come back until the box has been answered.
  // For a case that shows no box the answer is simply left over.
  ui.answerMessage(answer);
  ui.press("?Go");
  outcome.boxes = ui.messages();
  outcome.halt = ui.haltText();
  return outcome;
}

// Runs every row in a program of its own, so a case that ends the program does not stop the rows
// after it.
TEST(StandardWarning, EveryCaseShowsItsCaptionTextButtonsAndDefault) {
  for (const Box& box : kCatalogue) {
    SCOPED_TRACE("case " + std::to_string(box.warningCase) + " " + box.first);
    // Answering with the default button keeps case 2 from ending the program and gives each row a
    // known result to compare.
    int answer = box.defaultButton;
    Outcome outcome = show(box.warningCase, box.first, box.second, answer);
    // Has to be an ASSERT, because the next line takes the first box and there may be none.
    ASSERT_EQ(outcome.boxes.size(), 1u);
    const ShownMessage& shown = outcome.boxes[0];
    EXPECT_EQ(shown.caption, box.caption);
    EXPECT_EQ(shown.text, box.text);
    EXPECT_EQ(shown.buttons, box.buttons);
    EXPECT_EQ(shown.default_button, box.defaultButton);
    EXPECT_EQ(shown.icon, box.icon);
    if (box.stop.empty()) {
      EXPECT_EQ(outcome.halt, std::nullopt);
      EXPECT_EQ(outcome.answer, answer);
    } else {
      // No answer is compared here: the program ended inside the call, so there is no result to
      // expect.
      EXPECT_EQ(outcome.halt, box.stop);
    }
  }
}

// The catalogue answers this case with Yes only, so the answer that ends the program is tried
// here, next to Yes for contrast.
TEST(StandardWarning, InvalidKeyEndsTheProgramOnlyWhenAnsweredNo) {
  EXPECT_EQ(show(2, "KERFT.BTV", "", Button::No).halt, "Invalid Key!");
  Outcome yes = show(2, "KERFT.BTV", "", Button::Yes);
  EXPECT_EQ(yes.halt, std::nullopt);
  EXPECT_EQ(yes.answer, Button::Yes);
}

// The table name is the file name without its extension or its owner: "KERFT.BTV" gives KERFT and
// "dbo.KErft" gives KErft. A folder in front is kept, so "C:\DATA\KERFT.tps" loses just ".tps",
// and a name without a point stays whole.
TEST(StandardWarning, FileAccessErrorNamesTheTableAndCasesOutsideTheCatalogueShowNothing) {
  struct Case {
    std::string file, table;
  } cases[] = {
      {"KERFT.BTV", "KERFT"}, {"dbo.KErft", "KErft"}, {"C:\\DATA\\KERFT.tps", "C:\\DATA\\KERFT"}, {"Notes", "Notes"}};
  for (const Case& c : cases) {
    Outcome outcome = show(30, c.file, "", OK);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].caption, "File Access Error (" + c.table + ")");
    // Only the beginning is compared, because the text goes on with a path that depends on where
    // the test runs.
    EXPECT_TRUE(outcome.boxes[0].text.starts_with("Table: " + c.table + "||Error: " + ERR + "||SPD Path: "));
  }
  // The numbers just below and just above the catalogue: no box is shown and the answer is 0.
  for (int none : {0, 39}) {
    Outcome outcome = show(none, "x", "", OK);
    EXPECT_TRUE(outcome.boxes.empty());
    EXPECT_EQ(outcome.answer, 0);
  }
}

// Three warnings in one program show which error each of them quotes: the first the saved one, the
// second the one the rollback left, the third a driver error set since. One program is needed
// because the saved error has to carry over from call to call.
TEST(StandardWarning, TheSavedErrorOutlivesTheRollbackForOneWarning) {
  std::vector<std::string> texts;
  Headless ui(shelltest::onPress([&] {
    rt::setError(rt::errRecordChanged);
    SaveErrorAndRollback();  // no transaction: the rollback leaves its own error
    // Uses the saved error, not the current one. For a record changed elsewhere the whole text is
    // replaced by a plain sentence, although the case number is that of the general update error.
    ShowWarningWithName(15, "KErft");
    // The saved error was used up by the warning before, so this one falls back on the current
    // error, 91.
    ShowWarningWithName(17, "KErft");
    // A driver error is quoted as its text with its code in brackets, in the same form as "Record
    // Not Found (35)".
    rt::setDriverError("SQLITE_FULL", "database or disk is full");
    ShowWarningWithName(17, "KErft");
  }));
  // One answer for each of the three boxes, queued before the press that shows them all.
  for (int i = 0; i < 3; ++i) ui.answerMessage(OK);
  ui.press("?Go");
  std::vector<ShownMessage> boxes = ui.messages();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "This record was changed by another station.");
  EXPECT_EQ(boxes[1].text,
            "An error (No Logout Active (91)) was experienced when attempting to delete a record from the file KErft.");
  EXPECT_EQ(boxes[2].text,
            "An error (database or disk is full (SQLITE_FULL)) was experienced when attempting to delete a record from "
            "the file KErft.");
}

}  // namespace
}  // namespace shell
