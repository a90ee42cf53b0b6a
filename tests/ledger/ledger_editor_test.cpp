// The ledger editor's browses and forms as a user works them: numbering and cancelled inserts,
// duplicate keys, two stations at once (an account or balance deleted elsewhere included), a held
// table, the balance forms that add on completion, field history, the ask loop, the locators, and
// the launcher's browses on threads of their own.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ledger/account_windows.h"
#include "ledger/balance_windows.h"
#include "ledger/dummy_open.h"
#include "ledger/ledger_writers.h"
#include "ledger/link_windows.h"
#include "ledger/transaction_windows.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_binding.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/toolbar_buttons.h"
#include "shell/templates/browse_procedure.h"
#include "shell/templates/field_recall.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"
#include "tests/ledger/ledger_editor_test_support.h"
#include "tests/ledger/ledger_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using namespace ledgertest;
using shell::FieldRecall;

// The tests count on this layout: account n is kAccounts[n - 1], the ids and the numbers sort
// alike, 2000 and 2100 begin with the same character for the locators, and "1000"/"01" is the pair
// the duplicate test types again. A sixth account would change the numbers and row counts expected
// below.
const GLaccRecord kAccounts[] = {account(1, "1000", "01", "Cash"), account(2, "2000", "", "Payables"),
                                 account(3, "2100", "", "Accruals"), account(4, "3000", "", "Equity"),
                                 account(5, "4000", "", "Sales")};
// Cash has three balances and Payables shares the year A24 with it, so a change or delete that
// strays to a neighbouring row, or to the same year of another account, shows in the stored
// records.
const GLbalRecord kBalances[] = {balance(1, "A23", 10), balance(1, "A24", 20), balance(1, "A25", 30),
                                 balance(2, "A24", 40)};

// The ids come in the order storedAccounts() returns the records, so the comparisons below check
// the order as well as the set.
std::vector<std::int32_t> accountIds() {
  std::vector<std::int32_t> ids;
  for (const GLaccRecord& r : storedAccounts()) ids.push_back(r.SYSID);
  return ids;
}

// Another station's change of transaction `id`: its description becomes `text`.
void describeElsewhere(std::int32_t id, std::string_view text) {
  // A record and table of its own leave the shared GLT buffer alone: a form or writer in the same
  // process still holds what it read before, which is what makes its copy out of date.
  GLtrnRecord record;
  rt::Table table(GLtrnDecl, record);
  table.open();
  record.SYSID = id;
  table.get(GLT_K__);
  record.DESC = text;
  table.put();
}

// The insert adds its record when the form opens, which is how the number is reserved before
// anything is typed. Cancelling therefore has to delete a stored record, not merely close the
// window.
TEST(AccountForm, TheFirstAccountIsNumberedOneAndCancellingLeavesTheTableEmpty) {
  LedgerTables tables;
  Headless ui(ledger::GLAtu);
  EXPECT_EQ(ui.active().title(), "Browse the GLacc File");
  EXPECT_FALSE(ui.active().enabled("?CHANGE"));
  ui.press("?INSERT");
  HeadlessWindow form = ui.active();
  EXPECT_EQ(form.title(), "Adding a GLacc Record");
  EXPECT_EQ(rt::trim(form.value("?GLA:SYSID")), "1");
  ASSERT_EQ(storedAccounts().size(), 1u);  // the placeholder, added as the form opened
  EXPECT_EQ(storedAccounts()[0].ACTIVE, 1);
  form.press("?CANCEL");
  EXPECT_TRUE(storedAccounts().empty());
}

TEST(AccountForm, AnUnchangedAccountWritesNothingAndCompletes) {
  LedgerTables tables(kAccounts);
  Headless ui(ledger::GLAtu);
  ui.press("?CHANGE");
  EXPECT_EQ(ui.active().title(), "Changing a GLacc Record");
  // The form has already read account 1. This second buffer changes the title behind it, so the
  // form's copy still says Cash while the table says Elsewhere.
  GLaccRecord record;
  rt::Table table(GLaccDecl, record);
  table.open();
  record.SYSID = 1;
  table.get(GLA_K__);
  record.TITLE = "Elsewhere";
  table.put();  // a write of the form would now meet a changed record
  ui.active().press("?OK");
  // Had OK written the form's copy, either a message would appear here or the title below would be
  // back to Cash. No message and Elsewhere still stored together prove that the write was skipped.
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ui.active().title(), "Browse the GLacc File");
  EXPECT_EQ(storedAccounts()[0].TITLE.str(), "Elsewhere");
}

TEST(LedgerForms, ADuplicateKeyIsNamedAndNothingIsAdded) {
  struct Case {
    std::function<void()> browse;
    // Types a key that is already stored, leaving the form ready for OK.
    std::function<void(HeadlessWindow&)> fill;
    std::string key;
    std::function<std::size_t()> stored;
    // For accounts this is 6: the five of kAccounts and the placeholder of the open insert. For
    // balances it is 1, the one stored at the start, as GLBfe adds nothing before it is accepted.
    std::size_t count;  // records stored while the form stays open
    bool asksOnCancel;  // GLBfe asks before edits are dropped
  } cases[] = {
      {ledger::GLAtu,
       [](HeadlessWindow& form) {
         form.type("?GLA:NUM1", "1000");
         form.type("?GLA:NUM2", "01");  // "01" as stored, the account number of Cash
       },
       "GLA:K_Code", [] { return storedAccounts().size(); }, 6, false},
      {ledger::GLBtu,
       [](HeadlessWindow& form) {
         form.type("?GLB:GLA_SYSID", "1");
         form.type("?GLB:YEAR", "cur");  // CUR in another case
       },
       "GLB:K_GLA", [] { return storedBalances().size(); }, 1, true},
  };
  const GLbalRecord balances[] = {balance(1, "CUR", 5)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Tables and windows are made anew for each case, so the placeholder and the messages of one
    // do not count in the next.
    LedgerTables tables(kAccounts, balances);
    Headless ui(c.browse);
    ui.press("?INSERT");
    HeadlessWindow form = ui.active();
    c.fill(form);
    // The answer is given before the press that raises the message, because the press returns only
    // after the message has been dealt with. The other tests keep the same order.
    ui.answerMessage(Button::Ok);
    form.press("?OK");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "Duplicate Key Error");
    EXPECT_EQ(ui.messages()[0].text, "Adding this record creates a duplicate entry for the key:" + c.key);
    EXPECT_TRUE(form.isOpen());
    EXPECT_EQ(c.stored(), c.count);
    // The typed key is still in the form after the refused save, so GLBfe takes the cancel as a
    // loss of edits and asks. The account form closes without a question.
    if (c.asksOnCancel) ui.answerMessage(Button::Yes);
    form.press("?CANCEL");
    EXPECT_FALSE(form.isOpen());
  }
}

TEST(AccountForm, AccountNumbersInOtherCaseAreOneAccountButCode2MayRepeat) {
  // Code2 is left empty here and in the insert below. First "AB" meets "ab" and is refused, then
  // "AC" is accepted although both accounts have the same empty Code2.
  const GLaccRecord accounts[] = {account(1, "ab")};
  LedgerTables tables(accounts);
  Headless ui(ledger::GLAtu);
  ui.press("?INSERT");
  HeadlessWindow form = ui.active();
  form.type("?GLA:NUM1", "AB");
  ui.answerMessage(Button::Ok);
  form.press("?OK");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Adding this record creates a duplicate entry for the key:GLA:K_Code");
  // The refused form is still open with its record number, so correcting the one field is enough.
  // The placeholder becomes account 2, hence the ids 1 and 2.
  form.type("?GLA:NUM1", "AC");
  form.press("?OK");
  EXPECT_EQ(accountIds(), (std::vector<std::int32_t>{1, 2}));
}

TEST(TransactionStations, TheLaterSaveShowsTheOtherStationsValuesAndItsNextSaveSucceeds) {
  const GLtrnRecord transactions[] = {transaction(1, 0, 1)};
  LedgerTables tables({}, {}, transactions);
  // The other station's write must fall between this form's read and its save. It stands after
  // ready(), and wait() is called only when the form is open and its description typed; an earlier
  // write would be read by the form and raise no conflict.
  fixture::ChildProcess other([](const std::function<void()>& ready) {
    ready();
    describeElsewhere(1, "Other station");
    return rt::errorCode();
  });
  other.waitReady();
  Headless ui(ledger::GLTtu);
  ui.press("?CHANGE");
  HeadlessWindow form = ui.active();
  form.press("?TAB:2");
  form.type("?GLT:DESC", "This station");
  ASSERT_EQ(other.wait(), 0);
  // The first OK is refused. The form stays open and shows the record as now stored, so "This
  // station" is gone from the description and the next save starts from current values.
  ui.answerMessage(Button::Ok);
  form.press("?OK");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Record Was Not Updated") << ui.messages()[0].text;
  EXPECT_EQ(rt::trim(form.value("?GLT:DESC")), "Other station");
  form.type("?GLT:ORIGIN", "XYZ");
  form.press("?OK");
  EXPECT_FALSE(form.isOpen());
  // The second save wrote the origin typed after the refresh and kept the other station's
  // description, so neither station's accepted change is lost.
  EXPECT_EQ(storedTransactions()[0].DESC.str(), "Other station");
  EXPECT_EQ(storedTransactions()[0].ORIGIN.str(), "XYZ");
}

TEST(TransactionStations, ATableHeldElsewhereForMoreThanTwoSecondsChangesNothing) {
  const GLtrnRecord transactions[] = {transaction(1, 0, 1)};
  LedgerTables tables({}, {}, transactions);
  fixture::ChildProcess holder([](const std::function<void()>& ready) {
    GLtrnRecord record;
    rt::Table table(GLtrnDecl, record);
    table.open();
    // The transaction is opened before ready() and rolled back after it, so the table stays held
    // while the form tries to save. A failed logout returns 1 and would show in the check of
    // holder.wait() below.
    rt::logout(1, {&table});
    if (rt::errorCode() != 0) return 1;
    ready();
    rt::rollback();
    return 0;
  });
  holder.waitReady();
  Headless ui(ledger::GLTtu);
  ui.press("?CHANGE");
  HeadlessWindow form = ui.active();
  form.press("?TAB:2");
  form.type("?GLT:DESC", "Changed");
  // Two messages are expected, so two answers are lined up: Ok goes to the framing error and No to
  // the message after it.
  ui.answerMessage(Button::Ok);
  ui.answerMessage(Button::No);
  form.press("?OK");
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].caption, "Transaction Framing Error");
  EXPECT_NE(ui.messages()[0].text.find("GLtrn"), std::string::npos);
  EXPECT_NE(ui.messages()[0].text.find("Update"), std::string::npos);
  EXPECT_EQ(holder.wait(), 0);
  // The record starts with an empty description, so empty means that nothing was written. It is
  // read after holder.wait(), when the other process no longer holds the table.
  EXPECT_EQ(storedTransactions()[0].DESC.str(), "");
}

// A put that is no form's (from-form 0) over another station's change: warning 15 tells of the
// change, and the buffer holds that station's record, found again by its key or, in GLbal, by its
// record position.
TEST(LedgerWriters, APutOverAnotherStationsChangeShowsWarning15AndThatStationsRecord) {
  // Both cases work on the second record, so a writer that fell back to the first one would put
  // the wrong text in the buffer.
  const GLbalRecord balances[] = {balance(1, "CUR", 5), balance(2, "CUR", 6)};
  const GLtrnRecord transactions[] = {transaction(1, 0, 1), transaction(2, 0, 2)};
  LedgerTables tables({}, balances, transactions);
  struct Case {
    const char* name;
    // Reads the record into the shared buffer, lets another table object change it, edits the
    // buffer and puts it. The result is what the writer returns.
    std::function<std::int32_t()> run;
    std::function<std::string()> shown;
  } cases[] = {
      {"GLtrn",
       [] {
         GLtrn.open();
         // The watch comes before the get: it makes the later put compare the stored record with
         // the one read, and without it the other station's description would simply be
         // overwritten.
         GLtrn.watch();
         GLT.SYSID = 2;
         GLtrn.get(GLT_K__);
         describeElsewhere(2, "Other station");
         GLT.DESC = "This station";
         return ledger::PutRecordGLT(0);
       },
       [] { return std::string(GLT.DESC.clipped()); }},
      {"GLbal",
       [] {
         GLbal.open();
         GLbal.watch();
         GLB.GLA_SYSID = 2;
         GLB.YEAR = "CUR";
         GLbal.get(GLB_K_GLA);
         // This second buffer stands for the other station. The global GLB keeps account 2 with
         // year CUR, so after the put below its key no longer leads to any stored record.
         GLbalRecord record;
         rt::Table other(GLbalDecl, record);
         other.open();
         record.GLA_SYSID = 2;
         record.YEAR = "CUR";
         other.get(GLB_K_GLA);
         record.YEAR = "OTH";  // out of the key's place: found again by its record position
         other.put();
         GLB.OPEN = 99;
         return ledger::PutRecordGLB(0);
       },
       [] { return std::string(GLB.YEAR.clipped()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t result = 0;
    std::string shown;
    // The writer shows a message, so it runs from a button press inside a window. The buffer is
    // read in the same callback, straight after the writer returns and before anything else can
    // refill it.
    Headless ui(shelltest::onPress([&] {
      result = c.run();
      shown = c.shown();
    }));
    ui.answerMessage(Button::Ok);
    ui.press("?Go");
    EXPECT_EQ(result, 2);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "Update Operation Error");
    EXPECT_EQ(ui.messages()[0].text, "This record was changed by another station.");
    // The name is made a std::string so that the texts are compared and not two pointers.
    EXPECT_EQ(shown, c.name == std::string("GLtrn") ? "Other station" : "OTH");
  }
}

TEST(BalanceForms, AChangeKeepsThePeriodArraysByteForByte) {
  GLbalRecord stored = balance(7, "CUR", 10);
  // Values such as -1/3 and 0.1 reveal any conversion on the way: shown with two decimals and read
  // back, -1/3 would return as -0.33. The loop fills all thirteen periods, with period index 0
  // giving 0 in DEB, the 0.00 expected in the list.
  for (int p = 0; p < 13; ++p) {
    stored.DEB[static_cast<std::size_t>(p)] = p * 1.25;
    stored.CRD[static_cast<std::size_t>(p)] = -p / 3.0;
    stored.C_DEB[static_cast<std::size_t>(p)] = 1e10 + p;
    stored.C_CRD[static_cast<std::size_t>(p)] = 0.1 * p;
  }
  const GLbalRecord balances[] = {stored};
  LedgerTables tables({}, balances);
  Headless ui(ledger::GLBtu);
  EXPECT_EQ(ui.active().title(), "Browse the GLtrn File");
  EXPECT_EQ(rt::trim(ui.active().rows("?LIST").at(0).at(4)), "0.00");  // Deb: the first period
  ui.press("?CHANGE");
  HeadlessWindow form = ui.active();
  EXPECT_EQ(form.title(), "Record Will Be Changed  (7)");
  form.type("?GLB:OPEN", "12.50");
  form.press("?OK");
  ASSERT_EQ(storedBalances().size(), 1u);
  GLbalRecord after = storedBalances()[0];
  EXPECT_EQ(static_cast<double>(after.OPEN), 12.5);
  // Compares everything from DEB to the end of the record. This relies on the layout: OPEN has to
  // stand before DEB, since it goes from 10 to 12.5, and the other arrays after it. A field moved
  // across that border changes what is checked.
  constexpr std::size_t kArrays = offsetof(GLbalRecord, DEB);
  EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&after) + kArrays,
                        reinterpret_cast<const char*>(&stored) + kArrays, sizeof(GLbalRecord) - kArrays),
            0);
}

TEST(BalanceForms, GLBfeAsksBeforeEditsAreLeftAndNamesTheAccount) {
  const GLbalRecord balances[] = {balance(12, "CUR", 10)};
  LedgerTables tables({}, balances);
  Headless ui(ledger::GLBtu);
  ui.press("?INSERT");
  EXPECT_EQ(ui.active().title(), "Record Will Be Added  (New)");
  ui.active().press("?CANCEL");  // nothing typed: no question
  EXPECT_TRUE(ui.messages().empty());
  ui.press("?CHANGE");
  HeadlessWindow form = ui.active();
  EXPECT_EQ(form.title(), "Record Will Be Changed  (12)");
  form.type("?GLB:YEAR", "NXT");
  // No keeps the form open with the typed year. The same press with Yes further down drops it, so
  // the stored year is still CUR at the end.
  ui.answerMessage(Button::No);
  form.press("?CANCEL");
  // A count of one also shows that the cancelled insert above, where nothing was typed, added no
  // message.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Update Cancelled");
  EXPECT_EQ(ui.messages()[0].text, "Are you sure you want to cancel?");
  EXPECT_TRUE(form.isOpen());
  EXPECT_EQ(rt::trim(form.value("?GLB:YEAR")), "NXT");
  ui.answerMessage(Button::Yes);
  form.press("?CANCEL");
  EXPECT_FALSE(form.isOpen());
  EXPECT_EQ(storedBalances()[0].YEAR.str(), "CUR");
}

TEST(BalanceForms, AnInsertAddsOnlyWhenAcceptedAndHistoryRecallsPerForm) {
  LedgerTables tables;
  Headless ui(ledger::GLBtu);
  ui.press("?INSERT");
  HeadlessWindow form = ui.active();
  EXPECT_TRUE(storedBalances().empty());  // no placeholder
  form.type("?GLB:GLA_SYSID", "3");
  form.type("?GLB:YEAR", "CUR");
  form.type("?GLB:PBN_NUM", "44");
  form.press("?OK");
  ASSERT_EQ(storedBalances().size(), 1u);
  EXPECT_EQ(storedBalances()[0].PBN_NUM, 44);
  ui.press("?INSERT");
  // The second insert opens a new window, so the handle has to be taken again; the old one refers
  // to the closed form.
  form = ui.active();
  form.key(FieldRecall::kCtrlApostrophe, "?GLB:PBN_NUM");  // not GLBfe's key
  EXPECT_EQ(rt::trim(form.value("?GLB:PBN_NUM")), "0");
  // Recall fills the one field it is pressed in from the last accepted balance: 44 comes back
  // here, and account 3 in the account field below. The year is typed as NXT, since recalling CUR
  // as well would repeat the key of the first balance.
  form.key(Key::Ctrl + 'H', "?GLB:PBN_NUM");
  EXPECT_EQ(rt::trim(form.value("?GLB:PBN_NUM")), "44");
  form.key(Key::Ctrl + 'H', "?GLB:GLA_SYSID");
  form.type("?GLB:YEAR", "NXT");
  form.press("?OK");
  ASSERT_EQ(storedBalances().size(), 2u);
  EXPECT_EQ(storedBalances()[1].GLA_SYSID, 3);
  EXPECT_EQ(storedBalances()[1].YEAR.str(), "NXT");
}

TEST(TransactionForm, ACommentKeeps300CharactersAndALongCodeShowsWhole) {
  const GLtrnRecord transactions[] = {transaction(1, 0, 1)};
  LedgerTables tables({}, {}, transactions);
  std::string comment;
  // Builds 301 characters, one more than the field keeps. The letters run a to z over and over, so
  // a shifted or wrongly cut text differs: the last one kept, at index 299, is n, and the one
  // dropped, at index 300, is o.
  for (int i = 0; comment.size() < 301; ++i) comment += static_cast<char>('a' + i % 26);
  Headless ui(ledger::GLTtu);
  ui.press("?CHANGE");
  HeadlessWindow form = ui.active();
  form.type("?GLT:CODE", "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(form.value("?GLT:CODE"), "ABCDEFGHIJKLMNOPQRST");
  form.press("?TAB:2");
  form.type("?GLT:BKM_SYSID", "12345");
  form.press("?TAB:3");
  form.type("?GLT:COMMENT", comment);
  form.press("?OK");
  // The extra character is cut without a message, and the form closes as after any other save.
  EXPECT_TRUE(ui.messages().empty());
  ASSERT_FALSE(form.isOpen());
  GLtrnRecord stored = storedTransactions()[0];
  EXPECT_EQ(stored.CODE.str(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(stored.BKM_SYSID, 12345);
  EXPECT_EQ(stored.COMMENT.str(), comment.substr(0, 300));
  EXPECT_EQ(rt::trim(ui.active().rows("?LIST").at(0).at(9)), "ABCDEFGHIJ");  // the browse shows 10
}

TEST(TransactionForm, HistoryComesFromTheLastAcceptedTransactionByKeyOrToolBarButton) {
  const GLtrnRecord transactions[] = {transaction(1, 0, 1), transaction(2, 0, 2)};
  LedgerTables tables({}, {}, transactions);
  int browseThread = 0;
  // The first thread belongs to the tool bar and the browse gets one of its own. The thread number
  // is kept outside the lambda because the test needs it to find the forms opened over the browse.
  Headless ui([&browseThread] {
    browseThread = start(ledger::GLTtu);
    Window w(window("Tool bar", {0, 0, 60, 20}).controls({button("?HISTORY", "History", {0, 0, 40, 14})}));
    w.open();
    while (w.accept()) {
      // The tool bar recalls nothing itself. It posts the button's number to the browse's thread,
      // where the form open on top receives it as if the button were its own.
      if (accepted() == w.number("?HISTORY")) post(Event::Accepted, toolbar::History, browseThread);
    }
  });
  HeadlessWindow browse = ui.window("Browse the GLtrn File");
  browse.press("?CHANGE");
  HeadlessWindow form = ui.topWindow(browseThread);
  form.type("?GLT:BATCH", "77");
  form.type("?GLT:CODE", "SAVED");
  // Accepting transaction 1 makes it the source of the history. The form opened next is on
  // transaction 2, so 77 and SAVED can come from nowhere but the recall.
  form.press("?OK");
  browse.click("?LIST", 2);
  browse.press("?CHANGE");
  form = ui.topWindow(browseThread);
  EXPECT_EQ(form.title(), "Changing a GLtrn Record");
  form.key(FieldRecall::kCtrlApostrophe, "?GLT:CODE");
  EXPECT_EQ(rt::trim(form.value("?GLT:CODE")), "SAVED");
  // A tool bar button names no field, so the recall goes to the field that has the focus. Without
  // this step it would not be the batch that is filled.
  form.tabTo("?GLT:BATCH");
  ui.window("Tool bar").press("?HISTORY");
  EXPECT_EQ(rt::trim(form.value("?GLT:BATCH")), "77");
  EXPECT_EQ(rt::trim(form.value("?GLT:SYSID")), "2");  // other fields stay
}

TEST(AccountForm, BalancesAddedUnderACancelledAccountInsertGoWithIt) {
  LedgerTables tables(kAccounts);
  Headless ui(ledger::GLAtu);
  ui.press("?INSERT");
  HeadlessWindow form = ui.active();
  EXPECT_EQ(rt::trim(form.value("?GLA:SYSID")), "6");
  form.press("?TAB:3");
  // Account 6 has no balances yet, so there is no row to change.
  EXPECT_FALSE(form.enabled("?CHANGE"));
  for (const char* year : {"CUR", "NXT"}) {
    form.press("?INSERT");
    HeadlessWindow balanceForm = ui.active();
    EXPECT_EQ(balanceForm.title(), "Adding a GLbal Record");
    EXPECT_EQ(rt::trim(balanceForm.value("?GLB:GLA_SYSID")), "6");
    balanceForm.type("?GLB:YEAR", year);
    balanceForm.press("?OK");
  }
  EXPECT_EQ(form.rows("?LIST").size(), 2u);
  // The balances are in the table although the account itself is not accepted yet. That is why the
  // cancel has to remove them as well as the placeholder.
  EXPECT_EQ(storedBalances().size(), 2u);
  form.press("?CANCEL");
  EXPECT_TRUE(storedBalances().empty());
  EXPECT_EQ(accountIds(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  // A balance left behind for number 6 would turn up here once a new insert is given that number
  // again.
  ui.press("?INSERT");
  ui.active().press("?TAB:3");
  EXPECT_TRUE(ui.active().rows("?LIST").empty());
}

TEST(AccountForm, TheBalanceListsPopupGreysChangeAndDeleteWithoutRows) {
  const GLbalRecord balances[] = {balance(1, "CUR")};
  LedgerTables tables(kAccounts, balances);
  Headless ui(ledger::GLAtu);
  // Opens the list's popup by a right click, picks nothing, and returns the texts of its items
  // with "~" before a disabled one.
  auto popupAt = [&ui](HeadlessWindow& form) {
    ui.answerPopup(0);
    form.click("?LIST", 0, Key::MouseRight);
    std::vector<std::string> items;
    std::vector<std::vector<PopupItem>> popups = ui.popups();
    // Without a popup the list returned is empty and the comparison fails with a readable text;
    // back() on an empty vector would be undefined.
    if (popups.empty()) return items;
    for (const PopupItem& item : popups.back()) items.push_back((item.disabled ? "~" : "") + item.text);
    return items;
  };
  ui.press("?CHANGE");  // Cash, with one balance
  HeadlessWindow form = ui.active();
  form.press("?TAB:3");
  EXPECT_EQ(popupAt(form), (std::vector<std::string>{"&Insert", "&Change", "&Delete"}));
  form.press("?CANCEL");
  // Row 2 is Payables, which has no balance in this test.
  ui.active().click("?LIST", 2);
  ui.press("?CHANGE");
  form = ui.active();
  form.press("?TAB:3");
  EXPECT_EQ(popupAt(form), (std::vector<std::string>{"&Insert", "~&Change", "~&Delete"}));
}

// A browse over GLacc whose form only notes how it was called and asks, through VCRRequest, for
// what the script says next.
// With `realForm`, that form is called instead, with the script's request already set in
// VCRRequest as if a control of it had set it, and its answers are noted.
struct AskLoop {
  // Each call of the form takes one request from the front, and an empty script asks 0, which ends
  // the loop. With {2008} the first call asks for the next row and the second asks for nothing.
  std::deque<std::int32_t> script;
  std::vector<std::pair<std::int32_t, std::int32_t>> calls;  // request, GLA:SYSID
  std::function<void()> realForm;
  // GlobalResponse as realForm left it, one entry per call, in the order of `calls`.
  std::vector<std::int32_t> answers;
  std::function<void()> fillRow;  // after each record the list reads for a row

  void form() {
    // Noted first, because the request is cleared further down and a real form may change both the
    // request and the account buffer.
    calls.emplace_back(GlobalRequest, GLA.SYSID);
    std::int32_t asked = script.empty() ? 0 : script.front();
    if (!script.empty()) script.pop_front();
    if (realForm) {
      VCRRequest = asked;
      realForm();
      answers.push_back(GlobalResponse);
      return;
    }
    // Behaves like a form that was left without saving: the request is used up, the answer is
    // cancelled, and the wish for another row is left in VCRRequest for the browse to act on.
    GlobalRequest = 0;
    GlobalResponse = request::RequestCancelled;
    VCRRequest = asked;
  }
  // The update form calls back into this object, so it has to outlive the window; the tests
  // declare the loop before the Headless for that reason. `fillRow` is handed over when the browse
  // starts and must be set by then, while `script` and `realForm` are looked up at each call.
  void browse() {
    shell::RunBrowse({
        .procedure = "AskLoop",
        .tables = {&GLacc},
        .window =
            [] {
              return window("Ask loop", {0, 0, 200, 180})
                  .controls({list("?LIST", {4, 4, 192, 130}, {column(GLA.SYSID, "40R(2)|M~Sysid~C(0)@n_10@")}),
                             button("?INSERT", "&Insert", {4, 140, 45, 14}).role(Role::Insert),
                             button("?CHANGE", "&Change", {54, 140, 45, 14}).role(Role::Change),
                             button("?CLOSE", "Close", {104, 140, 45, 14}).role(Role::Close)});
            },
        .list = {.table = &GLacc, .orders = {{&GLA_K__}}, .updateForm = [this] { form(); }, .fillRow = fillRow},
    });
  }
};

TEST(AskLoop, TheFormIsCalledAgainOnTheRowOrForTheInsertItAskedFor) {
  using Calls = std::vector<std::pair<std::int32_t, std::int32_t>>;
  // `row` is the row clicked first, counted from 1. In `calls` the request 2 is a change and 1 an
  // insert, and an insert comes with id 0. So {2, 1}, {2, 2} reads as: changed account 1, then
  // called again to change account 2.
  struct Case {
    int row;
    const char* button;
    std::int32_t asked;
    Calls calls;
  } cases[] = {
      {1, "?CHANGE", 2008, {{2, 1}, {2, 2}}},                                          // next row
      {3, "?CHANGE", 2009, {{2, 3}, {2, 2}}},                                          // previous row
      {1, "?CHANGE", 2000, {{2, 1}, {1, 0}}},                                          // a change turns into an insert
      {1, "?INSERT", 2008, {{1, 0}, {1, 0}}},                                          // another insert
      {1, "?INSERT", 2000, {{1, 0}, {1, 0}}}, {3, "?CHANGE", 2005, {{2, 3}, {2, 1}}},  // first row
      {1, "?CHANGE", 2004, {{2, 1}, {2, 5}}},                                          // last row
      {1, "?CHANGE", 2006, {{2, 1}, {2, 5}}},  // a page down: the end of the five
      {4, "?CHANGE", 2007, {{2, 4}, {2, 1}}},  // a page up
      {2, "?CHANGE", 1234, {{2, 2}, {2, 2}}},  // anything else: called again as it stands
  };
  // One set of tables serves all cases, since the scripted form writes nothing.
  LedgerTables tables(kAccounts);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.asked));
    AskLoop loop;
    // A single request gives two calls: the one that asks and the one it leads to. The second
    // finds the script empty, asks 0, and the browse is in front again.
    loop.script = {c.asked};
    Headless ui([&loop] { loop.browse(); });
    ui.active().click("?LIST", c.row);
    ui.press(c.button);
    EXPECT_EQ(loop.calls, c.calls);
    EXPECT_EQ(ui.active().title(), "Ask loop");
  }
}

TEST(AskLoop, AnUnchangedRecordLeftForTheNextRowIsNotCompleted) {
  LedgerTables tables(kAccounts);
  AskLoop loop;
  // The request is in VCRRequest during the first call of GLAfe. The second call finds the script
  // empty and runs with 0.
  loop.script = {vcr::Next};
  loop.realForm = ledger::GLAfe;
  Headless ui([&loop] { loop.browse(); });
  ui.active().click("?LIST", 1);
  ui.press("?CHANGE");
  ui.active().press("?OK");  // nothing changed: on to the next account
  EXPECT_EQ(ui.active().title(), "Changing a GLacc Record");
  EXPECT_EQ(rt::trim(ui.active().value("?GLA:SYSID")), "2");
  ui.active().press("?OK");
  EXPECT_EQ(ui.active().title(), "Ask loop");
  // The same unchanged OK gives two answers: cancelled when the form is left for another row,
  // completed when no further row is asked for.
  EXPECT_EQ(loop.answers, (std::vector<std::int32_t>{request::RequestCancelled, request::RequestCompleted}));
}

// The form asks for the next account, which another station deletes just after the list read it
// again: the form is not called on another account in its place.
TEST(AskLoop, ARowDeletedElsewhereIsNotHandedToTheFormAgain) {
  LedgerTables tables(kAccounts);
  AskLoop loop;
  loop.script = {vcr::Next};
  bool formClosed = false;
  loop.realForm = [&formClosed] { formClosed = true; };
  loop.fillRow = [&formClosed] {
    // While the list is first filled the form has not run, so nothing is deleted. After the form,
    // the first read of account 3 triggers the delete, and clearing the flag keeps a later read
    // from deleting again.
    if (!formClosed || GLA.SYSID != 3) return;
    formClosed = false;
    fixture::deleteElsewhere(GLaccDecl, GLA_K__, kAccounts[2]);
  };
  Headless ui([&loop] { loop.browse(); });
  ui.active().click("?LIST", 2);
  // Taken before the delete, with account 3 removed by hand at index 2, this is what the table
  // must hold afterwards. Any other account changed or deleted would make the records differ.
  std::vector<std::string> left = fixture::storedBytes<GLaccRecord>(GLaccDecl, GLA_K__);
  left.erase(left.begin() + 2);
  ui.answerMessage(Button::Ok);
  ui.press("?CHANGE");
  EXPECT_EQ(loop.calls, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 2}}));
  // A flag still set would mean that the list did not read account 3 again, and the test would
  // have passed without the delete it is about.
  EXPECT_FALSE(formClosed) << "the account was deleted as the list read it";
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Record Retrieval Error");
  EXPECT_EQ(ui.active().title(), "Ask loop");
  EXPECT_EQ(fixture::storedBytes<GLaccRecord>(GLaccDecl, GLA_K__), left);
  EXPECT_EQ(ui.active().rows("?LIST").size(), 4u);
}

// The form asks for the next or the last row while another station deletes every account: the
// list has no row left to hand on, and the form is not called again on a record that is gone.
TEST(AskLoop, AListEmptiedElsewhereWhileTheFormIsOpenEndsTheLoop) {
  for (std::int32_t asked : {vcr::Next, vcr::Last, vcr::First}) {
    SCOPED_TRACE(asked);
    LedgerTables tables(kAccounts);
    AskLoop loop;
    loop.script = {asked};
    bool deleted = false;
    loop.realForm = [&deleted] {
      // The first call deletes the accounts and sets the flag. A further call would be a fault
      // that `calls` reports, so it returns here without trying to delete records that are gone.
      if (std::exchange(deleted, true)) return;
      for (const GLaccRecord& account : kAccounts) fixture::deleteElsewhere(GLaccDecl, GLA_K__, account);
    };
    Headless ui([&loop] { loop.browse(); });
    ui.active().click("?LIST", 2);
    ui.answerMessage(Button::Ok);
    ui.press("?CHANGE");
    EXPECT_EQ(loop.calls, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 2}}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "Record Retrieval Error");
    EXPECT_EQ(ui.active().title(), "Ask loop");
    // The list has been read again as well: it shows no stale rows, and Change is disabled as for
    // a table that was empty from the start.
    EXPECT_TRUE(ui.active().rows("?LIST").empty());
    EXPECT_FALSE(ui.active().enabled("?CHANGE"));
  }
}

// Another station deletes the account Payables, or the A24 balance of Cash while Cash's form
// lists it: this station's change or delete of it acts on nothing else.
TEST(LedgerStations, AnAccountOrBalanceDeletedElsewhereIsNotChangedOrDeletedInPlaceOfAnother) {
  auto install = [] { return std::make_shared<LedgerTables>(kAccounts, kBalances); };
  // Accounts and balances go into one list, so a stray write shows whichever of the two tables it
  // hits.
  auto stored = [] {
    std::vector<std::string> records = fixture::storedBytes<GLaccRecord>(GLaccDecl, GLA_K__);
    for (std::string& b : fixture::storedBytes<GLbalRecord>(GLbalDecl, GLB_K_GLA)) records.push_back(std::move(b));
    return records;
  };
  fixture::expectNothingActsInItsPlace(
      {.install = install,
       .window = ledger::GLAtu,
       .title = "Browse the GLacc File",
       .deleteElsewhere = [] { fixture::deleteElsewhere(GLaccDecl, GLA_K__, kAccounts[1]); },
       .stored = stored,
       .table = "GLacc"},
      fixture::changeAndDelete("?LIST", "?CHANGE", "?DELETE", 0, 2));
  // The deleted balance is A24 of Cash, the middle one of three, and Payables has an A24 too. Both
  // the neighbouring rows and the same year elsewhere are there to be hit by mistake.
  fixture::expectNothingActsInItsPlace(
      {.install = install,
       .window = ledger::GLAtu,
       .title = "Changing a GLacc Record",
       .column = 1,  // the year
       .deleteElsewhere = [] { fixture::deleteElsewhere(GLbalDecl, GLB_K_GLA, kBalances[1]); },
       .stored = stored,
       .table = "GLbal",
       .reach =
           [](Headless& ui) {
             ui.press("?CHANGE");  // Cash
             ui.press("?TAB:3");
           }},
      fixture::changeAndDelete("?LIST", "?CHANGE", "?DELETE", 2, 2));
}

// Another station deletes the last transaction and adds one that takes its Sys ID (and, before
// row ids were never given again, its row id): this station's Change or Delete of the deleted
// one reaches neither the new transaction nor any other.
TEST(TransactionStations, ATransactionAddedInPlaceOfOneDeletedElsewhereIsNotChangedOrDeleted) {
  const GLtrnRecord transactions[] = {transaction(1, 0, 1), transaction(2, 0, 1), transaction(3, 0, 2)};
  // The new transaction has the Sys ID of the deleted one, so the key alone cannot tell them
  // apart. The amount 4242 makes its bytes different from the record it replaces.
  GLtrnRecord added = transaction(3, 0, 1);
  added.AMT = 4242;
  fixture::expectNothingActsInItsPlace(
      {.install = [&] { return std::make_shared<LedgerTables>(kAccounts, kBalances, transactions); },
       .window = ledger::GLTtu,
       .title = "Browse the GLtrn File",
       .row = 3,
       .deleteElsewhere = [&] { fixture::replaceElsewhere(GLtrnDecl, GLT_K__, transactions[2], added); },
       .addedInItsPlace = "3",
       .stored = [] { return fixture::storedBytes<GLtrnRecord>(GLtrnDecl, GLT_K__); },
       .table = "GLtrn"},
      fixture::changeAndDelete("?LIST", "?CHANGE", "?DELETE", 0, 3));
}

// The change form is open on the last transaction while another station deletes it and adds one
// in its place: OK writes nothing over the new one and does not bring the deleted one back.
TEST(TransactionStations, AFormOpenAcrossADeleteAndAnAddElsewhereWritesNothing) {
  const GLtrnRecord transactions[] = {transaction(1, 0, 1), transaction(2, 0, 1), transaction(3, 0, 2)};
  LedgerTables tables(kAccounts, kBalances, transactions);
  Headless ui(ledger::GLTtu);
  ui.active().click("?LIST", 3);
  ui.press("?CHANGE");
  HeadlessWindow form = ui.active();
  form.press("?TAB:2");
  // The edit is needed: an unchanged form might close without trying to write, and the conflict
  // would not be met.
  form.type("?GLT:DESC", "This station");
  GLtrnRecord added = transaction(3, 0, 1);
  added.AMT = 4242;
  fixture::replaceElsewhere(GLtrnDecl, GLT_K__, transactions[2], added);
  // Taken after the replacement, so it contains the new transaction 3. The table must still equal
  // this after both presses of OK.
  std::vector<std::string> left = fixture::storedBytes<GLtrnRecord>(GLtrnDecl, GLT_K__);
  ui.answerMessage(Button::Ok);
  form.press("?OK");
  ASSERT_TRUE(form.isOpen());
  // Pressed again, it finds no record to write: the retry offered is declined.
  ui.answerMessage(Button::Ok);
  ui.answerMessage(Button::No);
  form.press("?OK");
  std::vector<std::string> captions;
  for (const ShownMessage& m : ui.messages()) captions.push_back(m.caption);
  // The first press gives the first caption and leaves the form open; the second gives the other
  // two, answered Ok and No in that order.
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Record Was Not Updated", "Update Operation Error", "Record Update Error"}));
  EXPECT_EQ(fixture::storedBytes<GLtrnRecord>(GLtrnDecl, GLT_K__), left);
}

TEST(LedgerBrowses, LocatorsStepOnTheSameFirstCharacterAndJumpOnAnotherOrOnANumber) {
  // The ids jump from 4 to 10, so 1, 10 and 11 all begin with 1. That lets the last case tell a
  // step to the next match, 11, from a search for the number 1.
  const GLtrnRecord transactions[] = {transaction(1, 0, 1), transaction(2, 0, 2),  transaction(3, 1, 1),
                                      transaction(4, 1, 2), transaction(10, 1, 3), transaction(11, 1, 4)};
  // `row` counts from 1 and `column` from 0. In the first case row 2 is account 2000, and column 1
  // of the row highlighted after typing must read 2100.
  struct Case {
    std::function<void()> browse;
    const char* tab;
    int row;
    char typed;
    std::size_t column;
    std::string shown;
  } cases[] = {
      {ledger::GLAtu, "?TAB:2", 2, '2', 1, "2100"},  // 2000 begins with 2: one row down
      {ledger::GLAtu, "?TAB:2", 1, '3', 1, "3000"},  // a jump to the first number at or after 3
      {ledger::GLAtu, "?TAB:2", 1, '5', 1, "4000"},  // none: the last
      {ledger::GLTtu, "?TAB:2", 1, '1', 0, "3"},     // from unposted to the first posted
      {ledger::GLTtu, "?TAB:1", 5, '1', 0, "1"},     // a number order always positions: 10 to 1, not 11
  };
  LedgerTables tables(kAccounts, {}, transactions);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.typed);
    Headless ui(c.browse);
    HeadlessWindow browse = ui.active();
    // The tab comes before the click because it sets the order of the list, and with it which
    // record a row number means.
    browse.press(c.tab);
    browse.click("?LIST", c.row);
    browse.typeKey(c.typed, "?LIST");
    EXPECT_EQ(highlighted(browse, "?LIST", c.column), c.shown);
  }
}

TEST(Launcher, TwoTransactionBrowsesRunOnTheirOwnThreadsWithTheirOwnPositions) {
  std::vector<GLtrnRecord> transactions;
  // Sixty records are more than the list shows at once, so going to the bottom and paging down
  // really move the view.
  for (int i = 1; i <= 60; ++i) transactions.push_back(transaction(i, 0, i));
  LedgerTables tables({}, {}, transactions);
  Headless ui(ledger::DummyOpen);
  HeadlessWindow launcher = ui.window("Dummy");
  EXPECT_EQ(launcher.text("?GLAtu"), "GLAtu");
  launcher.press("?GLTrn");
  launcher.press("?GLTrn");
  std::vector<HeadlessWindow> browses;
  // Both browses have the same title, so they are told apart by window id.
  for (const WindowState& w : ui.windows()) {
    if (w.props.caption == "Browse the GLtrn File") browses.emplace_back(ui, w.id);
  }
  ASSERT_EQ(browses.size(), 2u);
  EXPECT_NE(browses[0].thread(), browses[1].thread());
  EXPECT_NE(browses[0].thread(), launcher.thread());
  // Each browse is moved in turn and the other checked. A position or record buffer shared between
  // the threads would drag the second away from 1 here, or the first away from 60 below.
  browses[0].scroll("?LIST", Event::ScrollBottom);
  EXPECT_EQ(highlighted(browses[0], "?LIST"), "60");
  EXPECT_EQ(highlighted(browses[1], "?LIST"), "1");
  browses[1].scroll("?LIST", Event::PageDown);
  EXPECT_EQ(highlighted(browses[0], "?LIST"), "60");
  EXPECT_NE(highlighted(browses[1], "?LIST"), "1");
}

// The status text names the procedure in front: the browse the launcher started, also when the
// launcher behind it takes an event (a resize), until the user brings the launcher forward.
TEST(Launcher, TheStatusTextNamesTheProcedureInFront) {
  const GLtrnRecord transactions[] = {transaction(1, 0, 1)};
  LedgerTables tables({}, {}, transactions);
  Headless ui(ledger::DummyOpen);
  HeadlessWindow launcher = ui.window("Dummy");
  // clipped() removes trailing blanks only; the blank in front is part of the text compared.
  EXPECT_EQ(MEM.KLPROCEDURENAME.clipped(), " DummyOpen");
  launcher.press("?GLTrn");
  EXPECT_EQ(ui.active().title(), "Browse the GLtrn File");
  EXPECT_EQ(MEM.KLPROCEDURENAME.clipped(), " GLTtu");
  launcher.resize({0, 0, 130, 110});
  EXPECT_EQ(MEM.KLPROCEDURENAME.clipped(), " GLTtu");
  launcher.focus();
  EXPECT_EQ(MEM.KLPROCEDURENAME.clipped(), " DummyOpen");
}

TEST(Launcher, TheAccountBrowseBlocksTheLauncherUntilItCloses) {
  LedgerTables tables(kAccounts);
  Headless ui(ledger::DummyOpen);
  ui.press("?GLAtu");
  HeadlessWindow browse = ui.active();
  EXPECT_EQ(browse.title(), "Browse the GLacc File");
  // The account browse is called on the launcher's own thread, so the launcher stays blocked until
  // it returns. The transaction browses, which are started on threads of their own, leave it free
  // to be pressed twice.
  EXPECT_EQ(browse.thread(), ui.window("Dummy").thread());
  EXPECT_TRUE(ui.window("Dummy").blocked());
  browse.press("?CLOSE");
  ui.press("?PBLtu");
  EXPECT_EQ(ui.active().title(), "Browse the PBlnk File");
  ui.active().press("?CLOSE");
  ui.press("?Close");
  EXPECT_TRUE(ui.ended());
}

TEST(LinkForm, TheFirstLinkIsNumberedOneAndCancellingLeavesTheTableEmpty) {
  LedgerTables tables;
  Headless ui(ledger::PBLtu);
  ui.press("?INSERT");
  EXPECT_EQ(ui.active().title(), "Adding a PBlnk Record");
  // Like an account, a link is stored as soon as its insert form opens, so the cancel below has a
  // record to delete.
  EXPECT_EQ(storedLinks().size(), 1u);
  ui.active().press("?CANCEL");
  EXPECT_TRUE(storedLinks().empty());
}

TEST(Fenwik, DummyStartsTheLauncherOnAThreadOfItsOwn) {
  shelltest::Installation installation;
  const LocationRecord companies[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1")};
  ledgertest::ledgerInstallation(installation.build(), companies);
  Headless ui(ledgertest::fenwik(ledger::DummyOpen));
  // The frame can be used only after a company is chosen and the login is done, so this comes
  // before F6 is pressed.
  ledgertest::chooseAndLogIn(ui);
  HeadlessWindow main = ledgertest::frame(ui);
  main.key(Key::F(6));
  HeadlessWindow launcher = ui.window("Dummy");
  EXPECT_NE(launcher.thread(), main.thread());
}

}  // namespace
