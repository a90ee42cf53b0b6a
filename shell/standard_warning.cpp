/*
 * Builds and shows the program's numbered warnings. A failed write goes through
 * SaveErrorAndRollback, which fills one file-level saved error; the next warning turns that, or
 * the current error state if nothing is saved, into a detail text. boxOf then maps the case
 * number, the names and the detail to a Box, and ShowStandardWarning shows it, ends the program
 * where the Box says so, and returns the button. Since a warning uses up the saved error, it
 * belongs directly after the failure it reports.
 */
#include "shell/standard_warning.h"

#include <algorithm>
#include <optional>

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/transaction.h"
#include "runtime/sys/file_services.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/events.h"
#include "shell/data_path.h"

namespace shell {
namespace {

namespace ui = rt::ui;

// An error copied out of the runtime. A number of 0 means that nothing is saved, and errorDetail
// then ignores the other three fields.
struct SavedError {
  std::int32_t number = 0;
  std::string text;
  std::string driverCode = "0";
  std::string driverText;
};

// One object for all callers and not one per thread: a second save replaces the first, and the
// next warning shown takes whatever is here.
SavedError saved;

// The detail is embedded in the sentences of the boxes, so it is held shorter than the saved texts
// it is made from.
constexpr std::size_t kDetailWidth = 150;
constexpr std::size_t kSavedWidth = 254;

// Returns an owned copy of at most `width` characters; a shorter text comes back whole.
std::string cut(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, std::min(text.size(), width)));
}

// For these numbers the useful facts are the file driver's own text and code, so errorDetail
// quotes those in place of the runtime's text and number.
bool isDriverError(std::int32_t number) { return number == rt::errFileSystem || number == 100; }

// The detail of the error the warning is about, and its number.
std::string errorDetail(std::int32_t& number) {
  // Both branches give the same form, text and then a number or code in brackets: the text "T"
  // with number 37 becomes "T (37)". For a driver error the brackets hold the driver's code, while
  // `number` still returns the runtime's error number, which boxOf needs for case 15.
  std::string detail;
  if (saved.number != 0) {
    number = saved.number;
    detail = isDriverError(number)
                 ? std::string(rt::clip(saved.driverText)) + " (" + std::string(rt::clip(saved.driverCode)) + ")"
                 : std::string(rt::clip(saved.text)) + " (" + std::to_string(number) + ")";
  } else {
    // Nothing was saved, so the current error state is read. This works if the caller has made no
    // runtime call since the failure that resets that state.
    number = rt::errorCode();
    detail = isDriverError(number)
                 ? std::string(rt::clip(rt::fileError())) + " (" + std::string(rt::clip(rt::fileErrorCode())) + ")"
                 : std::string(rt::clip(rt::error())) + " (" + std::to_string(number) + ")";
  }
  // The limit covers text and number together, whichever source they came from.
  return cut(detail, kDetailWidth);
}

// A message box as data, so that choosing the wording stays apart from showing it. boxOf fills it
// by position, which makes the field order matter: `buttons` and `defaultButton` are both int, and
// swapping them would still compile. The defaults describe a plain notice with an OK button.
struct Box {
  std::string title;
  std::string text;
  const char* icon = ui::Icon::Asterisk;
  int buttons = ui::Button::Ok;
  int defaultButton = ui::Button::Ok;
  std::optional<std::string> stopText = {};  // ends the program after the box
  std::optional<std::string> stopOnNo = {};  // ends the program when answered No
};

// Starts with the full stop that closes the sentence before it. Case 22 has already written its
// own full stop and therefore takes this text from the second character on.
constexpr std::string_view kEnd = ".  Press OK to end this application.";
constexpr std::string_view kReturn = "  Press OK to return to the calling procedure";

// The shared wording of cases 19 to 21. With "insert" and "inserts" it reads "This procedure was
// called to insert a record, however inserts are not allowed for this procedure."
Box invalidRequest(std::string_view action, std::string_view what) {
  return {"Invalid Request", "This procedure was called to " + std::string(action) + " a record, however " +
                                 std::string(what) + " are not allowed for this procedure." + std::string(kReturn)};
}

// Chooses the box and has no effect of its own: it neither shows anything nor changes the saved
// error. `one` and `two` mean something different in each case, such as a file, a field, a limit
// or an action, so a caller must look up its case here before passing names.
std::optional<Box> boxOf(std::int32_t c, const std::string& one, const std::string& two, const std::string& error,
                         std::int32_t number) {
  switch (c) {
    case 1:
      // The sixth value is the stop text. ShowStandardWarning ends the program with it once the
      // box is answered, whatever the answer.
      return Box{"Invalid File",     "Error: (" + error + ") accessing " + one + std::string(kEnd),
                 ui::Icon::Asterisk, ui::Button::Ok,
                 ui::Button::Ok,     "Invalid File!"};
    case 2:
      // The stop text is left empty and stopOnNo is set instead, so Yes returns to the caller,
      // which has to do the rebuild itself.
      return Box{"Invalid Key",         one + " key file is invalid.  Do you want to rebuild the key?",
                 ui::Icon::Exclamation, ui::Button::Yes + ui::Button::No,
                 ui::Button::Yes,       std::nullopt,
                 "Invalid Key!"};
    case 3:
      return Box{"Key Rebuild Error", "Error: (" + error + ") repairing key for " + one + std::string(kEnd),
                 ui::Icon::Asterisk,  ui::Button::Ok,
                 ui::Button::Ok,      "Error Rebuilding Key!"};
    case 4:
      return Box{
          "File Creation Error",
          "xError: (" + error + ") creating " + one + std::string(kEnd) + "||xFile (" + one + ") could not be created",
          ui::Icon::Asterisk,
          ui::Button::Ok,
          ui::Button::Ok,
          "File Creation Error!"};
    case 5:
      return Box{"File Creation Error", "Error: (" + error + ") opening created file:" + one + std::string(kEnd),
                 ui::Icon::Asterisk,    ui::Button::Ok,
                 ui::Button::Ok,        "File Creation Error!"};
    case 6: return Box{"Procedure not defined", "The Procedure " + one + " has not been defined."};
    case 7:
      // The default button is 0 here, so none of the box's buttons is named as the default.
      return Box{"", "Unable to read keyed record.  Error: " + error + ".  Insert Aborted", ui::Icon::Asterisk,
                 ui::Button::Ok, 0};
    case 8: return Box{"Range Error", "The value of " + one + " must be lower than " + two + "."};
    case 9: return Box{"Range Error", "The value of " + one + " must be higher than " + two + "."};
    case 10: return Box{"Range Error", "The value of " + one + " must be between " + two + "."};
    case 11: return Box{"Field Contents Error", "The value for " + one + " must be found in the " + two + " file."};
    case 12:
      return Box{"Referential Integrity Update Error",
                 "This record is referenced from the file " + one +
                     ".  Linking field(s) have been restricted from change and have been reset to original values."};
    case 13:
      return Box{"Referential Integrity Delete Error",
                 "This record is referenced from the file " + one +
                     ".  This record cannot be deleted while these references exist."};
    case 14:
      return Box{"Record Insert Error", "An error was experienced during the update of record.  Error: " + error + "."};
    case 15:
      // The number picks the wording. With 0 or errRecordChanged the box says that another station
      // changed the record, and `one` is not used; with another number `one` appears as the
      // probable cause, which is why PutRecord can pass the table's name there.
      return Box{"Update Operation Error",
                 number == 0 || number == rt::errRecordChanged
                     ? std::string("This record was changed by another station.")
                     : "An error (" + error +
                           ") was experienced when attempting to update a record from the file.  Probable Cause: " +
                           one + "."};
    case 16:
      // Three answers are possible, and the default is Cancel, so confirming the box without
      // choosing does not start another attempt.
      return Box{"Record Update Error",
                 "An error was experienced changing this record.  Do you want to try to save again?",
                 ui::Icon::Asterisk, ui::Button::Yes + ui::Button::No + ui::Button::Cancel, ui::Button::Cancel};
    case 17:
      return Box{
          "Delete Operation Error",
          "An error (" + error + ") was experienced when attempting to delete a record from the file " + one + "."};
    case 18:
      return Box{"Record Update Error",
                 "An error was experienced deleting this record.  Do you want to try to save again?",
                 ui::Icon::Asterisk, ui::Button::Yes + ui::Button::No + ui::Button::Cancel, ui::Button::Cancel};
    case 19: return invalidRequest("insert", "inserts");
    case 20: return invalidRequest("change", "changes");
    case 21: return invalidRequest("delete", "deletions");
    case 22:
      return Box{
          "File Creation Not Allowed",
          "The File " + one + "was not found, and creation of the file is not allowed." + std::string(kEnd.substr(1)),
          ui::Icon::Asterisk,
          ui::Button::Ok,
          ui::Button::Ok,
          "File Creation Error!"};
    case 23:
      return Box{"Update Cancelled", "Are you sure you want to cancel?", ui::Icon::Exclamation,
                 ui::Button::Yes + ui::Button::No, ui::Button::No};
    case 24: return Box{"Duplicate Key Error", "Adding this record creates a duplicate entry for the key:" + one};
    case 25:
      return Box{"Auto Increment Error",
                 "Attempts to automatically number this record have failed.  Error: " + error + ".", ui::Icon::Asterisk,
                 ui::Button::Retry + ui::Button::Cancel, ui::Button::Cancel};
    case 26: return Box{"File Load Error", one + " File Load Error.  Error: " + error + "."};
    case 27:
      return Box{"Cancel Request", "Are you certain you want to stop loading " + one + "?", ui::Icon::Exclamation,
                 ui::Button::Ok + ui::Button::Cancel, ui::Button::Cancel};
    case 28: return Box{"File Load Error", one + " File Load Error.  The file you've requested contains no text."};
    case 29:
      // `one` is the direction of the search and is compared exactly: "Down" asks about restarting
      // at the beginning, and every other value, "down" included, gives the box for the beginning
      // of the file.
      if (one == "Down") {
        return Box{"End of File Error",
                   "The end of the viewed file was encountered.  Do you want to start again from the beginning?",
                   ui::Icon::Exclamation, ui::Button::Yes + ui::Button::No, ui::Button::Yes};
      }
      return Box{
          "Beginning of File Error",
          "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?",
          ui::Icon::Exclamation, ui::Button::Yes + ui::Button::No, ui::Button::Yes};
    case 30: {
      // The table's name is shortened once and used in both title and text. The two paths show
      // where the program was looking for its data when the access failed.
      std::string table = accessErrorTableName(one);
      return Box{"File Access Error (" + table + ")",
                 "Table: " + table + "||Error: " + error + "||SPD Path: " + std::string(rt::clip(runtimeDataPath())) +
                     "|File Path: " + std::string(rt::clip(rt::currentDirectory()))};
    }
    case 31:
      // `one` selects the wording and is not shown: exactly "Put" gives the change error and
      // anything else the delete error. The file's name comes from `two`.
      if (one == "Put") {
        return Box{"Process PUT Error",
                   "An error was experienced when making changes to the " + two + " file.  Error: " + error};
      }
      return Box{"Process DELETE Error",
                 "An error was experienced when deleting a record from the " + two + " file.  Error: " + error};
    case 32:
      return Box{"Confirm Delete",
                 "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.",
                 ui::Icon::Exclamation, ui::Button::Ok + ui::Button::Cancel, ui::Button::Cancel};
    case 33:
      return Box{"Update Cancelled", "Do you want to save the changes to this record?", ui::Icon::Exclamation,
                 ui::Button::Yes + ui::Button::No + ui::Button::Cancel, ui::Button::No};
    case 34:
      // The action is passed capitalised, since it opens the last sentence, and is lowered inside
      // the first. "Delete" on table T gives "attempting to frame the delete transaction on T.
      // Delete transaction cancelled."
      return Box{"Transaction Framing Error", "Error: (" + error + ") attempting to frame the " + rt::lower(one) +
                                                  " transaction on " + two + ".  " + one + " transaction cancelled."};
    case 35:
      return Box{"Record Retrieval Error", "Error: (" + error + ") attempting to access a record from the " + one +
                                               " file.  Returning to previous window."};
    case 36:
      return Box{"View Open Error",
                 "Error: (" + error + ") attempting to open the current VIEW. Filter and Range Limits ignored."};
    case 37:
      return Box{"Record Added", "This record has been added to the file. Do you want to add another record?",
                 ui::Icon::Exclamation, ui::Button::Yes + ui::Button::No, ui::Button::Yes};
    case 38:
      return Box{"Record Was Not Updated",
                 "This record was changed by another station. Those changes will now be displayed. Use the Ditto "
                 "Button or Ctrl+' to recall your changes."};
    // An unknown case yields no box, which ShowStandardWarning answers with 0.
    default: return std::nullopt;
  }
}

}  // namespace

// The endings and the prefix are looked for in an upper-case copy, but the result is cut from the
// name as given, so its own case is kept: "dbo.Orders" gives "Orders" and "Parts.tps" gives
// "Parts".
std::string accessErrorTableName(std::string_view name) {
  std::string upperName = rt::upper(name);
  std::string table;
  if (upperName.starts_with("DBO.")) {
    table = name.substr(4);
  } else if (upperName.find(".TPS") != std::string::npos || upperName.find(".BTV") != std::string::npos) {
    // The four-character ending was found in the name, so the name has at least four characters
    // and the subtraction cannot wrap.
    table = name.substr(0, name.size() - 4);
  } else {
    table = name;
  }
  return cut(table, 32);
}

// The order of the steps matters: the detail is taken first, then the saved error is cleared, and
// the box is shown last. A later warning therefore cannot report this error again.
std::int32_t ShowStandardWarning(std::int32_t warningCase, std::string_view first, std::string_view second) {
  std::int32_t number = 0;
  std::string error = std::string(rt::clip(errorDetail(number)));
  // Cleared before the case is looked up, so a case without a box uses up the saved error too.
  saved = SavedError{};
  // The names are clipped because they land in the middle of sentences, where trailing blanks
  // would show as gaps.
  std::optional<Box> box =
      boxOf(warningCase, std::string(rt::clip(first)), std::string(rt::clip(second)), error, number);
  if (!box) return 0;
  int answer = ui::message(box->text, box->title, box->icon, box->buttons, box->defaultButton);
  // The box comes first, so that the user has read the reason before the program ends.
  if (box->stopText) ui::halt(*box->stopText);
  if (box->stopOnNo && answer == ui::Button::No) ui::halt(*box->stopOnNo);
  return answer;
}

// For cases whose text uses one name; `second` goes in empty.
std::int32_t ShowWarningWithName(std::int32_t warningCase, std::string_view first) {
  return ShowStandardWarning(warningCase, first, {});
}

// For cases with a fixed text or with just the error detail, as in 38 and 36.
std::int32_t ShowWarning(std::int32_t warningCase) { return ShowStandardWarning(warningCase, {}, {}); }

// Has to be called while the error state still describes the failed operation. All four values are
// copied before the rollback, because the rollback is itself a data operation and may leave an
// error state of its own.
std::int32_t SaveErrorAndRollback() {
  saved.number = rt::errorCode();
  saved.text = cut(rt::error(), kSavedWidth);
  saved.driverCode = cut(rt::fileErrorCode(), kSavedWidth);
  saved.driverText = cut(rt::fileError(), kSavedWidth);
  rt::rollback();
  // The saved number and not the current one, so a caller can test the cause of the failure after
  // the rollback, as PutRecord does for a changed record.
  return saved.number;
}

}  // namespace shell
