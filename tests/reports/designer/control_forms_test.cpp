// The control forms and their dispatcher: each kind of control reaches its form, an insert numbers
// and completes a control (or leaves nothing behind), the level, multi-line and prompt rules follow
// the record, the report format box names only formats, the field look-up lists the control's own
// file type, and the font and colour dialogs keep what a cancel leaves.
#include "reports/designer/control_forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reports/designer/field_look_up.h"
#include "reports/designer/update_rcf_dispatch.h"
#include "reports/dictionary/field_list_browses.h"
#include "runtime/base/text.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/window.h"
#include "shell/guarded_open.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"
#include "tests/reports/designer/designer_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using designtest::storedControls;

// Two file types, so that a look-up for one of them can be seen to leave out the fields of the
// other.
const KErftRecord kControlFormTypes[] = {fixture::fileType(1, "ORD", "Orders"),
                                         fixture::fileType(2, "INV", "Invoices")};

// The alignment R and offset 3 given here differ from the L and 5 of control 21, so a test can
// tell a value copied from the field from one the control kept.
KErflRecord sourceField(std::int32_t id, std::int32_t type, std::string_view name, std::int32_t number) {
  KErflRecord r = fixture::fieldRecord(id, type, 1, 1, name, number);
  r.FieldPicture = "@n12.2";
  r.Alignment = "R";
  r.Offset = 3;
  return r;
}
// One field for each file type: number 7 belongs to type 1, which report 5 uses, and number 9 to
// type 2, which report 6 uses.
const KErflRecord kControlFormFields[] = {sourceField(100, 1, "Customer", 7), sourceField(200, 2, "Amount", 9)};

// A format with a font of its own, or, with an empty `typeface` and style 0, one that leaves a new
// control to the form's defaults.
KErdfRecord report(std::int32_t id, std::int32_t type, std::string_view name, std::string_view typeface,
                   std::int32_t style) {
  KErdfRecord r = fixture::format(id, type, name);
  r.TYPEFACE = typeface;
  r.FONTSTYLE = style;
  return r;
}
// Format 6 comes before 5 on purpose: the format box must sort them itself. Tests also take format
// 5 by its place, as element 1, so the order matters to them too.
const KErdfRecord kControlFormFormats[] = {report(6, 2, "Statement", "Courier", 700), report(5, 1, "Invoice", "", 0)};

// Control 21 of report 6: a field with its own alignment and offset.
KErcfRecord field21() {
  KErcfRecord r = designtest::control(21, 20, 6, "Total", 100, 200);
  r.ALIGNMENT = "L";
  r.OFFSET = 5;
  r.FONTCOLOR = 255;
  r.TYPEFACE = "Arial";
  return r;
}
// The highest Sys ID is 21, so the next insert is numbered 22. Tests read control 20 as element 0
// of the stored controls and control 21 as element 1.
const KErcfRecord kControlFormControls[] = {designtest::control(20, 20, 6, "Body", 0, 0, "B"), field21()};

// A caller window whose button runs `procedure` on the program thread, as a browse calls a form,
// and keeps what the thread held after it.
struct Forms : ::testing::Test {
  // The spans let a derived fixture start with no controls or no formats while the file types and
  // fields stay the same.
  explicit Forms(std::span<const KErcfRecord> controls = kControlFormControls,
                 std::span<const KErdfRecord> formats = kControlFormFormats)
      : reports{kControlFormTypes, {}, kControlFormFields, formats, controls} {}

  designtest::Reports reports;
  // What the next press of ?CALL runs. The closure runs from this member while its form is open,
  // so a test ends the form before it assigns another.
  std::function<void()> procedure;
  // Starts at -1, which is neither of the answers the tests expect: 1 for a completed form and 2
  // for a cancelled or refused one.
  std::int32_t response = -1;
  // The procedure name left in the shared memory record after the call; the tests expect "Main
  // Menu" again once a form has ended.
  std::string status;
  // The thread's control buffer as the form left it, which can differ from the stored record after
  // a cancel.
  KErcfRecord after;
  // Declared last, so the tables and the members its loop uses are constructed before it and
  // destroyed after it.
  Headless ui{[this] {
    // The field look-up is a procedure handed to the forms, so it is set before the first form can
    // ask for it.
    designer::setFieldLookUp(BrowseRFL_K_RFT);
    Window w(window("Caller", {0, 0, 100, 30}).controls({button("?CALL", "Call", {2, 2, 40, 12})}));
    w.open();
    while (w.accept()) {
      // Other events of the caller window go back to the loop; only the button runs the procedure.
      if (accepted() != w.number("?CALL")) continue;
      procedure();
      // Copied as soon as the procedure returns, before another call can change these shared
      // values.
      response = GlobalResponse;
      status = MEM.KLPROCEDURENAME.str();
      after = RCF;
    }
  }};

  // Calls `form` with `request` on `control`, as a browse does: a control to change or delete is
  // stored as given and read. Returns once the form waits for the user or has ended.
  void call(void (*form)(), std::int32_t request, const KErcfRecord& control = field21()) {
    // Captured by value because the form may still be open when `call` returns, and by then its
    // parameters, the default control among them, are gone.
    procedure = [=] {
      shell::OpenTableForUse(KErcf, 0);
      RCF = control;
      // The parameter hides nothing here: before `::` the compiler looks up only namespaces and
      // types, so `request::` is the namespace.
      if (request != request::InsertRecord) {
        // The Sys ID in the buffer picks the stored record. That read fills the buffer with the
        // stored values, so `control` is assigned again before `put` writes it. The control given
        // must therefore have a Sys ID that is in the table, such as 20 or 21.
        KErcf.get(RCF_K__);
        RCF = control;
        KErcf.put();
      }
      // Set last, just before the form starts, since the form takes its request from this shared
      // variable.
      GlobalRequest = request;
      form();
      shell::CloseTableForUse(KErcf);
    };
    ui.window("Caller").press("?CALL");
  }
  HeadlessWindow form() const { return ui.active(); }
  // The messages shown after the first `seen` ones. `seen` is the size of `ui.messages()` taken
  // earlier, so it can't exceed the present size; with nothing new the result is empty.
  std::vector<ShownMessage> since(std::size_t seen) const {
    std::vector<ShownMessage> all = ui.messages();
    return {all.begin() + static_cast<std::ptrdiff_t>(seen), all.end()};
  }
};

// What an entry shows, without the blanks a number's picture pads it with.
std::string shown(const HeadlessWindow& w, std::string_view use) { return std::string(rt::trim(w.value(use))); }

// A control as a browse primes it for an insert: only the report and perhaps a parent are set, and
// a parent of 0 means that none was given.
KErcfRecord primed(std::int32_t report, std::int32_t parent = 0) {
  KErcfRecord r;
  r.RDF_SysID = report;
  r.ParentSysid = parent;
  return r;
}

// One control to dispatch and what must follow. A title and a message may both be given: the
// message is answered first, then the form opens.
struct Route {
  const char* level;
  const char* fieldType;
  const char* title;    // the form opened, or empty
  const char* message;  // the message shown first, or empty
};

// The field type counts only for level F, where "Constant" has its own form and the other types,
// even an empty one, open the field form. Levels I, O and C end after a message. A level that
// matches none, such as "f" in lower case or "BX", gives a message and then the generic form.
const Route kRoutes[] = {
    {"B", "Other", "RCF BODY record", ""},
    {"BC", "Other", "RCF Child Loop Header", ""},
    {"BCG", "Other", "RCF GrandChild Loop Header", ""},
    {"L", "Other", "RCF draw LINE", ""},
    {"X", "Other", "RCF draw BOX", ""},
    {"G", "Group", "RCF Group (concatenation) Header", ""},
    {"F", "Constant", "RCF Constant Field", ""},
    {"F", "Variable", "RCF \"Field\"", ""},
    {"F", "", "RCF \"Field\"", ""},
    {"F", "Other", "RCF \"Field\"", ""},
    {"I", "", "", "The Procedure UpdateRCF_Image has not been defined."},
    {"O", "", "", "The Procedure UpdateRCF_Object has not been defined."},
    {"C", "", "", "The Procedure UpdateRCF_Cond has not been defined."},
    {"f", "Variable", "Update the KErcf File", "Unknown RCF:Level"},
    {"BX", "Other", "Update the KErcf File", "Unknown RCF:Level"},
};

TEST_F(Forms, AChangeGoesToTheFormOfTheControlsLevel) {
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(std::string(route.level) + "/" + route.fieldType);
    KErcfRecord control = field21();
    control.Level = route.level;
    control.FieldType = route.fieldType;
    // Messages add up over the routes, so each pass counts from here.
    std::size_t seen = ui.messages().size();
    // The answer is queued before the call, because the message comes up while `call` is still
    // running.
    if (*route.message != '\0') ui.answerMessage(Button::Ok);
    call(UpdateRCF_Dispatch, request::ChangeRecord, control);
    std::vector<ShownMessage> shown = since(seen);
    ASSERT_EQ(shown.size(), *route.message != '\0' ? 1u : 0u);
    if (!shown.empty()) {
      EXPECT_EQ(shown[0].text, route.message);
    }
    if (*route.title != '\0') {
      EXPECT_EQ(form().title(), route.title);
      form().press("?CANCEL");
    }
    // Routes without a form answer 2 as well, the same as a cancelled form.
    EXPECT_EQ(response, 2);
    EXPECT_EQ(status, "Main Menu");
    // A change neither adds nor removes a control, whichever way it was routed.
    EXPECT_EQ(storedControls().size(), 2u);
  }
}

TEST_F(Forms, AnInsertIsConfirmedFirstADeleteGoesToTheGenericFormAndOtherRequestsAreRefused) {
  // Cancel at the warning stops the insert before a form opens, so only the caller window is left.
  ui.answerMessage(Button::Cancel);
  call(UpdateRCF_Dispatch, request::InsertRecord, primed(6));
  ShownMessage warning = ui.messages().back();
  EXPECT_EQ(warning.caption, "Warning");
  EXPECT_EQ(warning.text,
            "Inserting.||NOTE: Instead of <Insert>, please use the buttons below the browse to call to the "
            "appropriate form.||Do you wish to continue?");
  EXPECT_EQ(warning.buttons, Button::Ok | Button::Cancel);
  EXPECT_EQ(warning.default_button, Button::Cancel);
  EXPECT_EQ(response, 2);
  EXPECT_EQ(ui.windows().size(), 1u);

  ui.answerMessage(Button::Ok);
  call(UpdateRCF_Dispatch, request::InsertRecord, primed(6));
  EXPECT_EQ(form().title(), "Update the KErcf File");
  // The highest stored Sys ID is 21, so the new control is 22. It is taken out again by the
  // cancel, which leaves the two controls.
  EXPECT_EQ(shown(form(), "?RCF:SysID"), "22");
  form().press("?CANCEL");
  EXPECT_EQ(storedControls().size(), 2u);

  // The same delete is asked twice: Cancel keeps the control and answers 2, then Ok removes it and
  // answers 1.
  ui.answerMessage(Button::Cancel);  // Confirm Delete
  call(UpdateRCF_Dispatch, request::DeleteRecord);
  EXPECT_EQ(ui.messages().back().caption, "Confirm Delete");
  EXPECT_EQ(response, 2);
  ui.answerMessage(Button::Ok);
  call(UpdateRCF_Dispatch, request::DeleteRecord);
  EXPECT_EQ(response, 1);
  EXPECT_EQ(storedControls().size(), 1u);

  // Neither number is the insert, change or delete request, so each gets the message with its
  // value and the answer 2.
  for (std::int32_t request : {0, 4}) {
    ui.answerMessage(Button::Ok);
    call(UpdateRCF_Dispatch, request);
    EXPECT_EQ(ui.messages().back().text, "invalid LocalRequest=" + std::to_string(request));
    EXPECT_EQ(ui.messages().back().caption, "");
    EXPECT_EQ(response, 2);
    EXPECT_EQ(status, "Main Menu");
  }
}

// Starts with no controls, so the first insert gets Sys ID 1.
struct EmptyControls : Forms {
  EmptyControls() : Forms({}) {}
};

TEST_F(EmptyControls, AnInsertIsNumberedFromOneCancelLeavesNothingAndEachKindTakesItsParent) {
  call(UpdateRCF_Field, request::InsertRecord, primed(5));
  EXPECT_EQ(storedControls().size(), 1u);  // the control exists while its form is open
  form().press("?CANCEL");
  EXPECT_TRUE(storedControls().empty());
  EXPECT_EQ(response, 2);

  // `primedParent` is what the caller gave and `parent` what must be stored. The rows run in order
  // on one table, so row n gets Sys ID n.
  struct Case {
    void (*form)();
    std::int32_t primedParent;
    std::int32_t parent;
    const char* level;
    const char* name;
  };
  // A primed parent of 0 makes the control its own parent: the field gets Sys ID 1 and parent 1,
  // the grandchild 4 and 4. The body is its own parent even when 7 was primed, so it stores 2,
  // while the child loop keeps the 7.
  const Case kCases[] = {{UpdateRCF_Field, 0, 1, "F", ""},       {UpdateRCF_Body, 7, 2, "B", "BODY"},
                         {UpdateRCF_Child, 7, 7, "BC", "CHILD"}, {UpdateRCF_GrandChild, 0, 4, "BCG", "GRANDCHILD"},
                         {UpdateRCF_Box, 0, 5, "X", "Box"},      {UpdateRCF_Line, 0, 6, "L", "LINE"}};
  for (const Case& c : kCases) {
    call(c.form, request::InsertRecord, primed(5, c.primedParent));
    form().press("?OK");
    EXPECT_EQ(response, 1);
    KErcfRecord stored = storedControls().back();
    EXPECT_EQ(stored.ParentSysid, c.parent) << c.level;
    EXPECT_EQ(stored.Level.str(), c.level);
    EXPECT_EQ(stored.FieldName.str(), c.name);
  }
  // Six rows end at Sys ID 6: the number 1 of the cancelled insert was used again by the first
  // row.
  EXPECT_EQ(storedControls().back().SysID, 6);
}

TEST_F(EmptyControls, ANewControlTakesItsReportsFontUnlessItsCallerPrimedOne) {
  struct Case {
    void (*form)();
    KErcfRecord control;
    const char* face;
    std::int32_t size, style;
  };
  // Report 6 has style 700, but this control brings its own typeface and size.
  KErcfRecord own = primed(6);
  own.TYPEFACE = "Times";
  own.FONTSIZE = 14;
  // Report 5 has no typeface, so its control gets Arial 10 with style 400. Report 6 gives Courier
  // and 700. The primed Times 14 is kept whole: its style stays 0 and isn't filled from the
  // report's 700.
  const Case kCases[] = {{UpdateRCF_Group, primed(5), "Arial", 10, 400},
                         {UpdateRCF, primed(6), "Courier", 10, 700},
                         {UpdateRCF_Const, own, "Times", 14, 0}};
  for (const Case& c : kCases) {
    call(c.form, request::InsertRecord, c.control);
    form().press("?OK");
    KErcfRecord stored = storedControls().back();
    EXPECT_EQ(stored.TYPEFACE.str(), c.face);
    EXPECT_EQ(stored.FONTSIZE, c.size);
    EXPECT_EQ(stored.FONTSTYLE, c.style);
    EXPECT_EQ(stored.FONTCOLOR, 0);
  }
}

TEST_F(Forms, OKWithoutAnEditAnswersOneAndAFormatTheBoxDoesNotListKeepsTheFocus) {
  // OK answers 1 even when nothing was changed, so a caller can't take that answer as proof of an
  // edit.
  call(UpdateRCF_Field, request::ChangeRecord);
  form().press("?OK");
  EXPECT_EQ(response, 1);
  EXPECT_EQ(storedControls()[1].RDF_SysID, 6);

  call(UpdateRCF_Field, request::ChangeRecord);
  // Format 6 was installed first but stands second in the box, which shows that the box sorts.
  EXPECT_EQ(form().choice("?RCF:RDF_SysID"), 2);  // sorted by Sys ID: 5, 6
  EXPECT_EQ(form().rows("?RCF:RDF_SysID")[0][1], "Invoice");
  // No format 99 exists, so OK doesn't end the form: it stays open with the focus on the box until
  // a listed number is typed.
  form().type("?RCF:RDF_SysID", "99");
  form().press("?OK");
  ASSERT_EQ(form().title(), "RCF \"Field\"");
  EXPECT_EQ(form().state().props.focus, form().control("?RCF:RDF_SysID").number);
  form().type("?RCF:RDF_SysID", "5");
  form().press("?OK");
  EXPECT_EQ(storedControls()[1].RDF_SysID, 5);
}

// The control is given format 5 in the box; another station then deletes format 5 and adds a
// format of its own that takes Sys ID 5: OK does not give the control that other format.
TEST_F(Forms, AFormatChosenInTheBoxAndReplacedElsewhereIsNotGivenToTheControl) {
  call(UpdateRCF_Field, request::ChangeRecord);
  form().type("?RCF:RDF_SysID", "5");
  // No message may have come up yet, so the single one counted below is known to come from OK.
  ASSERT_TRUE(ui.messages().empty());
  // The Sys ID stays 5 while the name and file type differ, so a check of the number alone would
  // not notice the change.
  fixture::replaceElsewhere(KErdfDecl, RDF_K__, kControlFormFormats[1], report(5, 2, "Theirs", "", 0));
  ui.answerMessage(Button::Ok);
  form().press("?OK");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Record Retrieval Error");
  ASSERT_EQ(form().title(), "RCF \"Field\"");
  EXPECT_EQ(form().state().props.focus, form().control("?RCF:RDF_SysID").number);
  // Control 21 still has its old format 6 after the refused OK, and the cancel leaves it so.
  EXPECT_EQ(storedControls()[1].RDF_SysID, 6);
  form().press("?CANCEL");
  EXPECT_EQ(storedControls()[1].RDF_SysID, 6);
}

TEST_F(Forms, AControlChangedAtAnotherStationShowsTheReportFormatItWasGiven) {
  // `call` isn't used here, since it writes the control first and reads it without a watch. The
  // watch is set before the read, so that a change at another station can be noticed when the form
  // saves.
  procedure = [] {  // as a browse hands a control over: read again, watched
    shell::OpenTableForUse(KErcf, 0);
    RCF.SysID = 21;
    KErcf.watch();
    KErcf.get(RCF_K__);
    GlobalRequest = request::ChangeRecord;
    UpdateRCF_Field();
    shell::CloseTableForUse(KErcf);
  };
  ui.window("Caller").press("?CALL");
  // The child process has its own buffer and table, as a second station would, and returns its
  // error code so that a failed write there ends the test.
  fixture::ChildProcess other([](const std::function<void()>&) {
    KErcfRecord record;
    rt::Table table(KErcfDecl, record);
    table.open();
    record.SysID = 21;
    table.get(RCF_K__);
    record.RDF_SysID = 5;
    table.put();
    return rt::errorCode();
  });
  ASSERT_EQ(other.wait(), 0);
  // An edit of its own gives the form something to write, so that OK meets the other station's
  // change.
  form().type("?RCF:Sequence", "3");
  ui.answerMessage(Button::Ok);
  form().press("?OK");
  EXPECT_EQ(ui.messages().back().text, "This record was changed by another station.");
  // The first OK stores nothing over the other station's record: the form stays open and shows
  // that record's format, 5, first in the sorted box. The second OK then completes and keeps 5.
  EXPECT_EQ(form().choice("?RCF:RDF_SysID"), 1);  // the format the other station gave: 5
  form().press("?OK");
  EXPECT_EQ(response, 1);
  EXPECT_EQ(storedControls()[1].RDF_SysID, 5);
}

// Keeps both controls but installs no report formats, so that their report 6 can't be found.
struct NoFormats : Forms {
  NoFormats() : Forms(kControlFormControls, {}) {}
};

TEST_F(NoFormats, WithNoReportFormatsTheControlNamesNone) {
  call(UpdateRCF_Body, request::ChangeRecord, kControlFormControls[0]);
  EXPECT_TRUE(form().rows("?RCF:RDF_SysID").empty());
  EXPECT_EQ(shown(form(), "?RCF:RDF_SysID"), "0");
  form().press("?OK");  // 0 names no format either: the box keeps the focus
  form().press("?CANCEL");
  // The form has cleared the format in the buffer only: `after` has 0, while the stored control
  // still has 6 because the form was cancelled.
  EXPECT_EQ(after.RDF_SysID, 0);
  EXPECT_EQ(storedControls()[0].RDF_SysID, 6);
}

TEST_F(Forms, TheMultiLineBoxRulesUseMaxHeightTheHeightPromptAndTheTextAngle) {
  KErcfRecord control = field21();
  // `call` stores this flag again each time it gets `control`, so the second call below starts
  // from the same state as the first.
  control.TEXTBOXHEIGHTLOCKED = 1;  // stored without multi-line: cleared at open
  control.REPEATDIRECTION = "45";
  call(UpdateRCF_Field, request::ChangeRecord, control);
  form().press("?OK");
  EXPECT_EQ(storedControls()[1].TEXTBOXHEIGHTLOCKED, 0);  // changed at open, so written
  // Opened a second time to follow the rules on screen. Without multi-line, level F shows the
  // angle as an entry that can be edited and hides the radio buttons.
  call(UpdateRCF_Field, request::ChangeRecord, control);
  EXPECT_FALSE(form().visible("?RCF:TEXTBOXHEIGHTLOCKED"));
  EXPECT_EQ(form().text("?RCF:HEIGHT:PROMPT"), "Height");
  EXPECT_EQ(form().text("?RCF:REPEATDIRECTION"), "Text Angle");
  EXPECT_FALSE(form().visible("?RCF:REPEATDIRECTION:Radio1"));
  EXPECT_TRUE(form().enabled("?RCF:REPEATDIRECTION:2"));
  // Multi-line text can't be turned: switching it on disables the angle and blanks the 45.
  form().press("?RCF:MULTILINEFIELD");
  EXPECT_TRUE(form().visible("?RCF:TEXTBOXHEIGHTLOCKED"));
  EXPECT_EQ(form().text("?RCF:HEIGHT:PROMPT"), "Max Height");
  EXPECT_FALSE(form().enabled("?RCF:REPEATDIRECTION:2"));
  EXPECT_EQ(shown(form(), "?RCF:REPEATDIRECTION:2"), "");
  // The height lock is set and multi-line then switched off, which hides the lock and clears it as
  // well, as the stored 0 below shows.
  form().press("?RCF:TEXTBOXHEIGHTLOCKED");
  form().press("?RCF:MULTILINEFIELD");
  EXPECT_FALSE(form().visible("?RCF:TEXTBOXHEIGHTLOCKED"));
  form().press("?RCF:VERTICALTEXTBOXSPACER");
  EXPECT_EQ(form().text("?RCF:YPOS:PROMPT"), "Gap Above Field:");
  // The level decides what the direction means: B shows the radio buttons in place of the angle
  // entry, X shows neither, and F is typed last so that the control is saved as a field.
  form().type("?RCF:Level", "B");
  EXPECT_TRUE(form().visible("?RCF:REPEATDIRECTION:Radio1"));
  EXPECT_FALSE(form().visible("?RCF:REPEATDIRECTION:2"));
  form().type("?RCF:Level", "X");
  EXPECT_FALSE(form().visible("?RCF:REPEATDIRECTION"));
  form().type("?RCF:Level", "F");
  form().press("?OK");
  KErcfRecord stored = storedControls()[1];
  EXPECT_EQ(stored.TEXTBOXHEIGHTLOCKED, 0);
  EXPECT_EQ(stored.MULTILINEFIELD, 0);
  // The angle blanked by multi-line doesn't come back when multi-line is switched off: 45 went in
  // and an empty text is stored.
  EXPECT_EQ(stored.REPEATDIRECTION.str(), "");
  EXPECT_EQ(stored.VERTICALTEXTBOXSPACER, 1);
}

TEST_F(Forms, TheLoopAndGroupFormsShowTheirOwnLevelsRule) {
  // A loop header shows the repeat direction, with radio buttons that are visible but disabled,
  // where a field or group shows the text angle.
  KErcfRecord child = designtest::control(21, 20, 6, "Lines", 0, 0, "BC");
  call(UpdateRCF_Child, request::ChangeRecord, child);
  EXPECT_EQ(form().text("?RCF:REPEATDIRECTION"), "Repeat Direction");
  EXPECT_TRUE(form().visible("?RCF:REPEATDIRECTION:Radio2"));
  EXPECT_FALSE(form().enabled("?RCF:REPEATDIRECTION"));
  EXPECT_FALSE(form().visible("?RCF:REPEATDIRECTION:2"));
  EXPECT_EQ(form().text("?RCF:PAGETYPE:PROMPT"), "Body Type:");
  form().press("?CANCEL");

  KErcfRecord group = designtest::control(21, 20, 6, "GROUP:", 0, 0, "G");
  // Multi-line is already set when the form opens, so the angle must be disabled and the prompt
  // changed without any press.
  group.MULTILINEFIELD = 1;
  group.REPEATDIRECTION = "90";
  call(UpdateRCF_Group, request::ChangeRecord, group);
  EXPECT_EQ(form().text("?RCF:REPEATDIRECTION"), "Text Angle");
  EXPECT_FALSE(form().enabled("?RCF:REPEATDIRECTION:2"));
  EXPECT_EQ(form().text("?RCF:HEIGHT:PROMPT"), "Max Height:");
  // The name is read while the form is open, and it starts with a blank.
  EXPECT_EQ(MEM.KLPROCEDURENAME.str(), " UpdateRCF_Group");
  form().press("?CANCEL");
}

TEST_F(Forms, TheLookUpListsTheFieldsOfTheControlsOwnReportAndKeepsItsAlignmentAndOffset) {
  call(UpdateRCF_Field, request::ChangeRecord);  // report 6, file type 2
  form().press("?RCF:FieldNumber:BUTTON");
  HeadlessWindow list = ui.active();
  ASSERT_EQ(list.title(), "Browse the KErfl File");
  // Two fields are installed, but only number 9 belongs to file type 2, so one row shows that the
  // list is limited to the control's report.
  EXPECT_EQ(list.rows("?BROWSE:1").size(), 1u);
  list.press("?SELECT:2");
  EXPECT_EQ(shown(form(), "?RCF:FieldName"), "Amount");
  form().press("?OK");
  KErcfRecord stored = storedControls()[1];
  EXPECT_EQ(stored.FieldNumber, 9);
  EXPECT_EQ(stored.FIELDPICTURE.str(), "@n12.2");
  // The picked field has alignment R and offset 3, yet L and 5 stay, because the control already
  // had them. Its number, name and picture do come from the field.
  EXPECT_EQ(stored.ALIGNMENT.str(), "L");
  EXPECT_EQ(stored.OFFSET, 5);

  // With no alignment of its own, this control takes the field's R, the fourth choice in the list.
  // F9 in the number entry opens the same list as the button.
  KErcfRecord bare = primed(5);
  call(UpdateRCF_Field, request::InsertRecord, bare);  // report 5, file type 1; F9 in the number
  form().key(Key::F(9), "?RCF:FieldNumber");
  ui.active().press("?SELECT:2");
  EXPECT_EQ(shown(form(), "?RCF:FieldName"), "Customer");
  EXPECT_EQ(form().control("?RCF:ALIGNMENT").choice, 4);  // " ", L, C, R
  form().close();                                         // the close box cancels, whatever the look-up answered
  // The list was answered with a selection, but the form's own cancel decides the answer, and the
  // inserted control is removed again.
  EXPECT_EQ(response, 2);
  EXPECT_EQ(storedControls().size(), 2u);
}

TEST_F(Forms, CancelledColourAndFontDialogsKeepTheRecordsValues) {
  KErcfRecord box = designtest::control(21, 20, 6, "Box", 0, 0, "X");
  // A box holds its line colour in FONTCOLOR and its fill colour in OFFSET.
  box.FONTCOLOR = 255;
  box.OFFSET = -1;  // no fill
  call(UpdateRCF_Box, request::ChangeRecord, box);
  // An empty answer stands for a cancelled dialog. Each answer is queued before the press that
  // opens its dialog.
  ui.answerColour(std::nullopt);
  form().press("?LINECOLORBUTTON");
  ui.answerColour(std::nullopt);
  form().press("?FILLCOLORBUTTON");
  EXPECT_EQ(shown(form(), "?RCF:OFFSET"), "-1");
  // The same button with a real answer shows that the -1 above stayed because of the cancel, not
  // because the button does nothing.
  ui.answerColour(0x00FF00);
  form().press("?FILLCOLORBUTTON");
  form().press("?OK");
  EXPECT_EQ(storedControls()[1].FONTCOLOR, 255);
  EXPECT_EQ(storedControls()[1].OFFSET, 0x00FF00);

  KErcfRecord line = designtest::control(21, 20, 6, "LINE", 0, 0, "L");
  line.FONTCOLOR = 128;
  call(UpdateRCF_Line, request::ChangeRecord, line);
  ui.answerColour(std::nullopt);
  form().press("?LINECOLORBUTTON");
  form().press("?OK");
  EXPECT_EQ(storedControls()[1].FONTCOLOR, 128);

  call(UpdateRCF_Const, request::ChangeRecord);
  ui.answerFont(std::nullopt);
  form().press("?BUTTON4");
  // The sample text still shows the font from before the cancelled dialog; the next answer,
  // Courier 11 with style 700, is then stored by OK.
  EXPECT_EQ(form().control("?STRING1").font, (Font{"Arial", 12, -1, 0}));
  ui.answerFont(Font{"Courier", 11, 4, 700});
  form().press("?BUTTON4");
  form().press("?OK");
  KErcfRecord stored = storedControls()[1];
  EXPECT_EQ(stored.TYPEFACE.str(), "Courier");
  EXPECT_EQ(stored.FONTSIZE, 11);
  EXPECT_EQ(stored.FONTSTYLE, 700);
}

struct FormCase {
  const char* name;
  void (*procedure)();
  const char* title;
  const char* sysid;  // how Sys ID refuses typing: "read-only" or "disabled"

  // GoogleTest finds this overload through the argument's type and prints the form's name for a
  // case in place of its raw bytes.
  friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
};

// The body form is the one that disables Sys ID; the others leave it open to the focus but
// read-only.
const FormCase kForms[] = {
    {"UpdateRCF", UpdateRCF, "Update the KErcf File", "read-only"},
    {"UpdateRCF_Body", UpdateRCF_Body, "RCF BODY record", "disabled"},
    {"UpdateRCF_Child", UpdateRCF_Child, "RCF Child Loop Header", "read-only"},
    {"UpdateRCF_GrandChild", UpdateRCF_GrandChild, "RCF GrandChild Loop Header", "read-only"},
    {"UpdateRCF_Group", UpdateRCF_Group, "RCF Group (concatenation) Header", "read-only"},
    {"UpdateRCF_Field", UpdateRCF_Field, "RCF \"Field\"", "read-only"},
    {"UpdateRCF_Const", UpdateRCF_Const, "RCF Constant Field", "read-only"},
    {"UpdateRCF_Box", UpdateRCF_Box, "RCF draw BOX", "read-only"},
    {"UpdateRCF_Line", UpdateRCF_Line, "RCF draw LINE", "read-only"},
};

// `Forms` already derives from `::testing::Test`, so only the parameter interface is added:
// `TestWithParam` would bring in a second `Test` base.
struct EveryForm : Forms, ::testing::WithParamInterface<FormCase> {};

TEST_P(EveryForm, OpensWithItsCaptionAndSysIDTakesNoTyping) {
  const FormCase& c = GetParam();
  call(c.procedure, request::ChangeRecord);
  ASSERT_EQ(form().title(), c.title);
  ControlState sysid = form().control("?RCF:SysID");
  EXPECT_TRUE(std::string(c.sysid) == "disabled" ? sysid.disabled : sysid.read_only);
  // Typing is tried only where the entry can be reached. The 99 must leave the 21 as it was.
  if (!sysid.disabled) form().type("?RCF:SysID", "99");
  EXPECT_EQ(shown(form(), "?RCF:SysID"), "21");
  form().close();
  EXPECT_EQ(response, 2);
  EXPECT_EQ(status, "Main Menu");
}

// GoogleTest needs test names that are unique and made of letters, digits and underscores, which
// the form names are.
INSTANTIATE_TEST_SUITE_P(ControlForms, EveryForm, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
