// The property dialogs of the editor's page: which dialog a control opens, Save and Cancel, the
// group dialog's member list, the box's colours, and the picture builder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/editor/rdftu_gdi.h"
#include "reports/editor/select_picture.h"
#include "runtime/base/text.h"
#include "tests/reports/editor/editor_test_support.h"

namespace {

using namespace rt::ui;
using namespace editortest;

// Opens the properties of the control drawn at `at` through the page menu.
void openProperties(Headless& ui, Point at) {
  HeadlessWindow page = pageWindow(ui);
  // The popup choice must be set before the right click that opens the menu. Item 8 is the one
  // that leads to the properties.
  ui.answerPopup(8);
  page.pointer(Event::MouseDown, kPageRegion, at, Key::MouseRight);
}

// Gives a point one unit in from the corner, so a click lands within the control and not on its
// edge. The lookup is by the text drawn, so a control that shows a sample of its picture is found
// by that sample, not by its field name.
Point inside(const HeadlessWindow& page, std::string_view text) {
  ControlState c = drawn(page, text);
  return {c.at.x + 1, c.at.y + 1};
}

TEST(PropertyDialogs, OnlyTheRoutedKindsOpenADialogAndTheFieldTypeIsReadInAnyCase) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  // Both the control type "f" and the field type "variable" are in lower case, and the dialog must
  // still open.
  KErcfRecord variable = control(14, 14, 5, "f", 1000, 3000, 2000, 400, "1FIL", "Amount");
  variable.FieldType = "variable";
  variable.FieldNumber = 42;
  variable.FIELDPICTURE = "@n3";
  KErcfRecord other = control(15, 15, 5, "F", 1000, 4000, 2000, 400, "1FIL", "Odd");
  other.FieldType = "Other";
  // The controls are stacked without overlap, so each click can hit only one: Loop ends at 1000 +
  // 400 = 1400 and Inner starts at 1500.
  const KErcfRecord controls[] = {control(11, 11, 5, "BC", 1000, 1000, 2000, 400, "1FIL", "Loop"),
                                  control(12, 12, 5, "BCG", 1000, 1500, 2000, 400, "1FIL", "Inner"),
                                  control(13, 13, 5, "I", 1000, 2000, 2000, 400, "1FIL", "Image"), variable, other};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  // Counted once the page is up, so any dialog opened in the loop would raise the number.
  std::size_t windows = ui.windows().size();
  for (const char* name : {"Loop", "Inner", "Image", "Odd"}) {
    openProperties(ui, inside(page, name));
    EXPECT_EQ(ui.windows().size(), windows) << name;
  }
  openProperties(ui, inside(page, "###"));  // "Amount" shows a sample of its picture
  HeadlessWindow dialog = ui.window("Amount Properties");
  EXPECT_EQ(rt::trim(dialog.value("?FieldNumber")), "42");  // the control's own number
  dialog.press("?Cancel");
}

TEST(PropertyDialogs, CancelLeavesTheControlAsItWasAndSaveStoresNone) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(11, 11, 5, "F", 1000, 1000, 2000, 400, "1FIL", "Title")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  ControlState before = drawn(page, "Title");
  openProperties(ui, inside(page, "Title"));
  HeadlessWindow dialog = ui.window("Title Properties");
  EXPECT_FALSE(dialog.visible("?RQ:TEXTBOXHEIGHTLOCKED"));
  dialog.type("?RQ:XPOS", "5000");
  dialog.type("?RQ:FIELDNAME", "Changed");
  // The title follows the name as it is typed, before any save.
  EXPECT_EQ(dialog.title(), "Changed Properties");
  dialog.key(Key::Esc);
  EXPECT_FALSE(dialog.isOpen());
  EXPECT_EQ(drawn(page, "Title").at, before.at);
  openProperties(ui, inside(page, "Title"));
  // Finding the dialog under its old title also shows that the cancelled name was dropped.
  dialog = ui.window("Title Properties");
  dialog.press("?RQ:ALIGNMENT:Radio5");
  dialog.press("?Save");
  // The dialog's Save only changes the control on the page; the page's own Save writes the record
  // that is read back below. The position of 1000 and the old name show that nothing from the
  // cancelled edit reached it.
  page.press("?Save");
  const KErcfRecord saved = storedControls().at(0);
  EXPECT_EQ(saved.ALIGNMENT.clipped(), "N");
  EXPECT_EQ(saved.XPOS, 1000);
  EXPECT_EQ(saved.FieldName.clipped(), "Title");
}

TEST(PropertyDialogs, TheGroupEditsItsMembersOnCopiesThatOnlySaveKeeps) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  KErcfRecord group = control(11, 10, 5, "G", 1000, 1000, 2000, 400, "1FIL", "GROUP:");
  group.FIELDPICTURE = "@s5";
  KErcfRecord first = control(12, 11, 5, "F", 0, 0, 500, 200, "", "First");
  first.Sequence = 1;
  KErcfRecord second = control(13, 11, 5, "F", 0, 0, 500, 200, "", "Second");
  second.Sequence = 2;
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 0, 6500, 9000, "1FIL", "Body"), group, first, second};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  openProperties(ui, inside(page, "$$$$$"));
  HeadlessWindow dialog = ui.window("GROUP: Properties");
  EXPECT_EQ(dialog.value("?GROUPSNAME"), "");
  // Captures the dialog variable by reference, so after the group is reopened and the variable
  // reassigned, the same lambda reads the new window's list.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& row : dialog.rows("?Members")) out.emplace_back(rt::trim(row.at(0)));
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second"}));
  dialog.press("?FieldUp");  // row 1: nothing moves
  EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second"}));
  // A constant after row 1; its own dialog's Cancel keeps it.
  ui.answerPopup(2);
  dialog.press("?Insert");
  ui.window("New constant Properties").press("?Cancel");
  EXPECT_EQ(names(), (std::vector<std::string>{"First", "New constant", "Second"}));
  // The selection moves to the inserted row, 2.
  EXPECT_EQ(dialog.choice("?Members"), 2);
  // The group's Cancel drops it again.
  dialog.press("?Cancel");
  openProperties(ui, inside(page, "$$$$$"));
  dialog = ui.window("GROUP: Properties");
  EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second"}));
  // Enter on the member list changes the member, as "Change" does, rather than pressing "Save".
  dialog.choose("?Members", 1);
  dialog.key(Key::Enter, "?Members");
  ui.window("First Properties").press("?Cancel");
  EXPECT_TRUE(dialog.isOpen());
  // Sequence 99 moves a member last; a stored member deleted goes at the save.
  dialog.choose("?Members", 1);
  dialog.press("?Change");
  HeadlessWindow member = ui.window("First Properties");
  member.type("?RQ:SEQUENCE", "99");
  member.press("?Save");
  EXPECT_EQ(names(), (std::vector<std::string>{"Second", "First"}));
  // Row 1 is now Second, since First has just moved to the end. This is therefore the stored
  // member that must be missing after the save.
  dialog.choose("?Members", 1);
  dialog.press("?Delete");
  ui.answerPopup(2);
  dialog.press("?Insert");
  ui.window("New constant Properties").press("?Save");
  dialog.type("?GROUPSNAME", "Totals");
  // The typed name is joined to the fixed "GROUP:" part, and the whole is stored as the field
  // name.
  EXPECT_EQ(dialog.title(), "GROUP: Totals Properties");
  dialog.press("?Save");
  page.press("?Save");
  std::vector<KErcfRecord> all = storedControls();
  EXPECT_EQ(storedNamed(all, "Second"), nullptr);
  // Has to stop the test on null, because the next check reads through the pointer. The parent
  // must be 11, the group's own number, although the member was made inside the dialog.
  ASSERT_NE(storedNamed(all, "New constant"), nullptr);
  EXPECT_EQ(storedNamed(all, "New constant")->ParentSysid, 11);
  EXPECT_NE(storedNamed(all, "GROUP: Totals"), nullptr);
  // Deleting the body with the new member's group saves cleanly.
  ControlState body = drawn(page, "Body");
  page.pointer(Event::MouseDown, kPageRegion, {body.at.x + 1, body.at.y + 1});
  page.pointer(Event::MouseUp, kPageRegion, {body.at.x + 1, body.at.y + 1});
  // Two answers are lined up because deleting the body can ask twice.
  ui.answerMessage(Button::Yes);
  ui.answerMessage(Button::Yes);
  page.key(Key::Delete);
  page.press("?Save");
  all = storedControls();
  // Before the delete the table held four records: body, group, First and the new constant. Only
  // the body's, number 10, is left.
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].SysID, 10);
}

TEST(PropertyDialogs, TheBoxOpensAColourDialogAsEachColourEntryIsEntered) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  KErcfRecord box = control(11, 11, 5, "X", 1000, 1000, 2000, 400, "1FIL", "Frame");
  box.OFFSET = 0x00FF00;
  const KErcfRecord controls[] = {box};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  openProperties(ui, inside(page, "Frame"));
  HeadlessWindow dialog = ui.window("Frame Properties");
  // Entering a colour field opens the colour dialog at once, so each answer is set just before its
  // tab. The empty answer stands for a cancelled dialog and leaves the font colour at 0; the
  // second gives 0x0000FF, shown as decimal 255 in place of the old 0x00FF00.
  ui.answerColour(std::nullopt);
  dialog.tabTo("?RQ:FONTCOLOR");
  ui.answerColour(0x0000FF);
  dialog.tabTo("?RQ:OFFSET");
  EXPECT_EQ(rt::trim(dialog.value("?RQ:FONTCOLOR")), "0");
  EXPECT_EQ(rt::trim(dialog.value("?RQ:OFFSET")), "255");
  // -1 lies outside the colour range of 0 to 0xFFFFFF, and it must reach the record unchanged.
  dialog.type("?RQ:OFFSET", "-1");
  dialog.press("?Save");
  page.press("?Save");
  EXPECT_EQ(storedControls().at(0).OFFSET, -1);
}

TEST(PictureBuilder, BuildsAPictureOnOkAndGivesThePassedOneUpperCasedOnCancel) {
  // A null radio, characters or places means that part of the dialog is left as it opened.
  struct Case {
    const char* passed;
    const char* radio;  // the type switched to, or none
    const char* characters;
    const char* places;
    bool ok;
    const char* expected;
  };
  // The case of the expected text tells the two outcomes apart. Lower case was built by the
  // dialog, as in "@s10", where the number picture's 10 characters carry over to the string type.
  // Upper case is the passed picture handed back, on Cancel or when the chosen page has nothing to
  // build from. "@E12" is replaced by a string of 20 before either rule applies, giving "@S20" or
  // "@s20".
  const Case cases[] = {
      {"@s15", nullptr, nullptr, nullptr, false, "@S15"},
      {"@s15", nullptr, nullptr, nullptr, true, "@s15"},
      {"@E12", nullptr, nullptr, nullptr, false, "@S20"},
      {"@E12", nullptr, nullptr, nullptr, true, "@s20"},
      {"@N10.2", "?PictureType:Radio1", nullptr, nullptr, true, "@s10"},
      {"@s30", "?PictureType:Radio3", nullptr, nullptr, true, "@S30"},
      {"@s30", "?PictureType:Radio2", "10", "2", true, "@n_10.2"},
      {"@n-_11.2", nullptr, nullptr, nullptr, true, "@N-_11.2"},  // the Number page unchanged
      {"@s30", "?PictureType:Radio2", nullptr, nullptr, true, "@S30"},
  };
  for (const Case& c : cases) {
    std::string result;
    // The result is written only when SelectPicture returns, after the button press, so the test
    // waits for idle before comparing it.
    Headless ui([&] { result = editor::SelectPicture(c.passed); });
    HeadlessWindow dialog = ui.window("Select a Picture");
    if (c.radio) dialog.press(c.radio);
    if (c.characters) dialog.type("?NumberCharacters", c.characters);
    if (c.places) dialog.type("?Places", c.places);
    dialog.press(c.ok ? "?OK" : "?Cancel");
    ui.waitIdle();
    EXPECT_EQ(result, c.expected) << c.passed;
  }
}

}  // namespace
