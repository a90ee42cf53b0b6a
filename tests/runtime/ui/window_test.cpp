// The window model: controls of every kind, properties, menus, popups, controls made at run time.
#include "runtime/ui/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/base/decimal.h"
#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/list_format.h"

namespace rt::ui {
namespace {

// Runs `body` for every event of a window made from `desc`; the body may record what it saw.
void run(const WindowDesc& desc, const std::function<void(Window&)>& body) {
  // The body also gets the events that opening brings, OpenWindow among them, so a test that logs
  // everything clears its log before it acts. When accept() answers false the window goes with
  // this call, and a procedure that does nothing more has then ended.
  Window w(desc);
  w.open();
  while (w.accept()) body(w);
}

TEST(UiWindow, ControlsAreNumberedInWindowOrderWithTheirChildren) {
  std::vector<int> numbers;
  Headless ui([&] {
    // The window is built but never opened or run: its controls have their numbers as soon as it
    // is made.
    Window w(
        window("Order", {0, 0, 100, 100})
            .controls({
                list("?List", {0, 0, 50, 50}, "20L@s5@"),
                sheet("?CurrentTab", {0, 0, 100, 100},
                      {
                          tab("?Tab1", "RFT:K__", {entry("?Locator", "@s10", {0, 0, 10, 10})}),
                          tab("?Tab2", "RFT:KType"),
                      }),
                option("?Kind", "Kind", {0, 0, 40, 40}, {radio("?Kind:1", "Left", {}), radio("?Kind:2", "Right", {})}),
                button("?Close", "Cl&ose", {0, 0, 10, 10}),
            }));
    // The lower-case ?close must find ?Close, so use names are looked up without regard to case.
    for (const char* use : {"?List", "?CurrentTab", "?Tab1", "?Locator", "?Tab2", "?Kind", "?Kind:2", "?close"}) {
      numbers.push_back(w.number(use));
    }
  });
  // Children are numbered straight after their parent, before its next sibling: ?Tab1 is 3, its
  // ?Locator 4, and only then ?Tab2 5. ?Kind:1 takes 7 but is not asked for, hence the step from 6
  // to 8.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9}));
}

TEST(UiWindow, SheetsOptionsChecksAndDropListsSetWhatTheyAreBoundTo) {
  std::vector<std::string> seen;
  int toolbox = 0;
  String<7> align = "Right";
  String<5> side;
  Headless ui([&] {
    run(window("Kinds", {0, 0, 200, 100})
            .controls({
                sheet("?Sheet", {0, 0, 200, 100}, {tab("?Tab1", "One"), tab("?Tab2", "Two")}),
                check("?Check", "Show Toolbox", {4, 20, 60, 10}).use(toolbox),
                dropList("?Align", {4, 40, 60, 10}, 4).from("Left|Center|Right|Decimal").use(align),
                option("?Side", "Side", {100, 20, 60, 40},
                       {radio("?Side:L", "Left", {}).value("L"), radio("?Side:R", "Right", {}).value("R")})
                    .use(side),
            }),
        [&](Window& w) {
          // Each entry is the event, the control it is for and that control's choice. The numbers
          // run ?Sheet 1, ?Tab1 2, ?Tab2 3, ?Check 4, ?Align 5, ?Side 6, ?Side:L 7, ?Side:R 8.
          seen.push_back(std::to_string(event()) + " " + std::to_string(field()) + " " +
                         std::to_string(w.choice(field())));
        });
  });
  // Drops what the opening logged, so that the expected list holds only what the presses below
  // cause.
  seen.clear();
  HeadlessWindow w = ui.active();
  EXPECT_EQ(w.choice("?Align"), 3);  // the bound value's item
  w.press("?Tab2");
  w.press("?Check");
  w.choose("?Align", 1);
  // The focus events 258 and 257 name the radio itself, 8, but the event 1 that follows names its
  // option, 6, whose choice is by then 2, the second radio.
  w.press("?Side:R");
  // Each control the user works gets the focus first: a tab's sheet, the radio pressed.
  EXPECT_EQ(seen, (std::vector<std::string>{"258 1 0", "257 1 0", "21 1 0", "2 1 2", "258 4 0", "257 4 0", "1 4 0",
                                            "258 5 1", "257 5 1", "2 5 1", "1 5 1", "258 8 0", "257 8 0", "1 6 2"}));
  EXPECT_EQ(toolbox, 1);
  EXPECT_TRUE(w.checked("?Check"));
  EXPECT_EQ(align, "Left");
  // The option stores the value given to the radio, "R", and not its text "Right", which would
  // have fitted the variable as well.
  EXPECT_EQ(side, "R");
  EXPECT_TRUE(w.checked("?Side:R"));
  EXPECT_FALSE(w.checked("?Side:L"));
}

TEST(UiWindow, ControlsOnAHiddenTabTakeNoInput) {
  Headless ui([&] {
    run(window("Tabs", {0, 0, 100, 100})
            .controls({sheet("?Sheet", {0, 0, 100, 100},
                             {tab("?Tab1", "One"), tab("?Tab2", "Two", {button("?Go", "Go", {0, 0, 10, 10})})})}),
        [](Window& w) {
          // Only the tab is hidden, never the button: ?Go is out of sight because of the tab it
          // stands on.
          if (event() == Event::OpenWindow) w.hide(w.number("?Tab2"));
        });
  });
  EXPECT_FALSE(ui.active().visible("?Go"));
  // Pressing a control the user cannot reach is an error in the script and throws. A key that
  // belongs to such a button is passed over without an error instead, as the test of button keys
  // shows.
  EXPECT_THROW(ui.press("?Go"), ScriptError);
}

TEST(UiWindow, NumberedPropertiesOfWindowsListsAndMenus) {
  std::vector<std::string> got;
  Headless ui([&] {
    Window w(window("Props", {0, 0, 100, 100})
                 .centred()
                 .timer(250)
                 .menus({menu("&File", {item("?Open", "&Open"), separator(), item("?Exit", "E&xit")})})
                 .controls({list("?List", {0, 0, 80, 50}, "50L(2)|M~Name~@s20@30R~Id~C@n5@")}));
    int list = w.number("?List");
    // Control 0 stands for the window itself. Properties are read as text, so the numbers are
    // compared as strings.
    got.push_back(w.prop(0, Prop::Timer));
    got.push_back(w.prop(0, Prop::Centred));
    got.push_back(w.prop(list, Prop::Type));
    // The format is written anew from the parsed column: the header had no alignment of its own in
    // the source and comes back with its L spelled out, "~Name~L".
    got.push_back(w.prop(list, Prop::ColumnFormat, 1));
    // The list has two columns; asking for a third gives empty text and no error.
    got.push_back(w.prop(list, Prop::ColumnFormat, 3));
    // The value comes before the column number: this sets column 1 to 56 wide.
    w.setProp(list, Prop::ColumnWidth, 56, 1);
    w.setProp(list, Prop::LineHeight, 9);
    got.push_back(w.prop(list, Prop::ColumnWidth, 1) + " " + w.prop(list, Prop::LineHeight));
    // Menus count downwards from -1: &File is -1, ?Open -2 and ?Exit -3. The separator takes no
    // number, so -4 names nothing and reads 0, which makes the text "1110".
    got.push_back(w.prop(-1, Prop::Type) + w.prop(-2, Prop::Type) + w.prop(-3, Prop::Type) + w.prop(-4, Prop::Type));
    got.push_back(w.prop(99, Prop::Type));
    // A property number given as a bare cast is accepted on writing and on reading, without an
    // error.
    w.setProp(0, static_cast<Prop>(0x7900), 0);
    got.push_back(w.prop(0, static_cast<Prop>(0x7900)));
  });
  EXPECT_EQ(got, (std::vector<std::string>{"250", "1", "14", "50L(2)|M~Name~L@s20@", "", "56 9", "1110", "0", "0"}));
}

TEST(UiWindow, AMenuItemDisabledOrEnabledAloneLeavesTheItemsAfterIt) {
  std::vector<bool> disabled;
  Headless ui([&] {
    Window w(window("Menus", {0, 0, 100, 100})
                 .menus({menu("&File", {item("?Open", "&Open"), item("?Save", "&Save"), item("?Exit", "E&xit")})}));
    w.open();
    w.disable(w.number("?Open"));
    w.disable(w.number("?Save"));
    // Each item keeps its own state: enabling ?Exit must leave ?Save, just before it, disabled,
    // and disabling ?Open and ?Save must not spread to ?Exit.
    w.enable(w.number("?Exit"));
    for (const char* use : {"?Open", "?Save", "?Exit"})
      disabled.push_back(w.propNumber(w.number(use), Prop::Disabled) != 0);
  });
  EXPECT_EQ(disabled, (std::vector<bool>{true, true, false}));
}

TEST(UiWindow, MenuItemsAnswerPressesAndAcceleratorsAndRunTheirStandardActions) {
  std::vector<int> accepted_items;
  // numbered() ties this variable to the item, and it receives the item's number, -2, so that a
  // procedure can compare accepted() with it.
  int open_company = 0;
  Headless ui([&] {
    run(window("Frame", {0, 0, 300, 200})
            .frame()
            .menus({
                menu("&File",
                     {item("?OpenCompany", "&Open Company").numbered(open_company),
                      item("?PrintSetup", "P&rint Setup...").tip("Setup Printer").action(MenuAction::PrinterSetup),
                      item("?Exit", "E&xit").action(MenuAction::CloseWindow)}),
                menu("&Edit", {item("?Dummy", "&Dummy").key(Key::F(6))}),
            }),
        [&](Window&) {
          // accepted() is 0 for events that accept nothing. Menu items have negative numbers, so
          // the test must be for non-zero and not for greater than zero.
          if (accepted()) accepted_items.push_back(accepted());
        });
  });
  ui.press("?OpenCompany");
  ui.key(Key::F(6));
  // The answer has to be given before the press, because the item's standard action opens the
  // dialog while the press is being handled.
  ui.answerPrinterSetup(true);
  ui.press("?PrintSetup");
  // &File is -1 with its items at -2 to -4, and &Edit is -5, which puts ?Dummy at -6. ?PrintSetup
  // is reported to the procedure too, although it has a standard action.
  EXPECT_EQ(accepted_items, (std::vector<int>{-2, -6, -3}));
  EXPECT_EQ(open_company, -2);
  // The CloseWindow action ends the accept loop with no code in the body, and the procedure ends
  // with it.
  ui.press("?Exit");
  EXPECT_TRUE(ui.ended());
}

// A password entry shows its text masked and keeps it from the clipboard: a cut only removes it.
TEST(UiWindow, APasswordEntryIsShownMaskedAndNeverCopied) {
  String<10> user;
  String<10> password;
  Headless ui([&] {
    run(window("Login", {0, 0, 120, 60})
            .menus({menu("&Edit", {item("?Cut", "Cu&t").action(MenuAction::Cut),
                                   item("?Copy", "&Copy").action(MenuAction::Copy)})})
            .controls({entry("?User", "@s10", {4, 4, 60, 10}).use(user),
                       entry("?Password", "@s10", {4, 18, 60, 10}).use(password).password()}),
        [](Window&) {});
  });
  HeadlessWindow w = ui.active();
  w.type("?User", "JQ");
  w.type("?Password", "secret");
  EXPECT_EQ(w.value("?User"), "JQ");
  // One star is shown for each of the six characters typed. The mask is only in what is shown: the
  // bound variable holds the plain text.
  EXPECT_EQ(w.value("?Password"), "******");
  EXPECT_EQ(password, "secret");
  // Copy and Cut work on the control with the focus, here the password, since it was typed into
  // last.
  w.press("?Copy");
  EXPECT_EQ(ui.clipboard(), "");
  w.press("?Cut");
  EXPECT_EQ(ui.clipboard(), "");
  EXPECT_EQ(password, "");
  // The same Copy item does fill the clipboard from ?User, so the empty clipboard above comes from
  // the password entry and not from an action that does nothing.
  w.tabTo("?User");
  w.press("?Copy");
  EXPECT_EQ(ui.clipboard(), "JQ");
}

TEST(UiWindow, PopupAnswersTheFlatNumberOfAnEnabledItem) {
  std::vector<int> answers;
  Headless ui([&] {
    run(window("Browse", {0, 0, 100, 100}).controls({button("?Menu", "Menu", {0, 0, 10, 10})}), [&](Window& w) {
      // In the popup text ~ greys an item, a lone - is a separator and braces hold a submenu.
      if (accepted()) answers.push_back(w.popup("&Insert|~&Change|-|Page View{-One|+All}|&Select"));
    });
  });
  ui.answerPopup(4);
  ui.press("?Menu");
  ui.answerPopup(2);  // greyed out
  ui.press("?Menu");
  ui.answerPopup(0);  // closed
  ui.press("?Menu");
  // Choosing the greyed item 2 gives 0, just as closing the popup does, so the procedure needs no
  // check of its own for greyed items.
  EXPECT_EQ(answers, (std::vector<int>{4, 0, 0}));
  ASSERT_EQ(ui.popups().size(), 3u);
  // The recorded popup keeps the separator as an entry: &Insert is at 0, ~&Change at 1, the
  // separator at 2 and Page View at 3. The + before All is a mark and not part of its text.
  EXPECT_EQ(ui.popups()[0][3].items[1].text, "All");
}

TEST(UiWindow, ControlsMadeAtRunTimeAtChosenNumbers) {
  Headless ui([&] {
    run(window("Canvas", {0, 0, 300, 200})
            .controls({region("?Region", {10, 10, 280, 180}), button("?Draw", "Draw", {0, 0, 20, 10}),
                       button("?Wipe", "Wipe", {30, 0, 20, 10})}),
        [](Window& w) {
          if (accepted() == w.number("?Draw")) {
            for (int n = 1; n <= 3; ++n) {
              // These strings have no use name, so they can be reached only by the number they are
              // created at. Their left edges are at 10, 20 and 30.
              w.create(50000 + n, string("", "Field " + std::to_string(n), {10 * n, 20, 40, 8}).transparent());
            }
          }
          if (accepted() == w.number("?Draw")) {
            w.create(50010, group("?Box", "Box", {100, 100, 50, 50}));
            // The last argument is the control this one stands on. It ties the two together for
            // destroy(), whatever their numbers.
            w.create(60000, string("?Inside", "inside", {110, 110, 30, 8}), 50010);
            // This stands on ?Inside, which itself stands on the box, so destroying the box has to
            // go down two levels.
            w.create(60001, string("?Deeper", "deeper", {112, 112, 20, 8}), 60000);
            // It stands on no other control, and its number lies past the range destroyed below,
            // so it is the one created control that remains.
            w.create(50020, string("?Beyond", "beyond", {10, 150, 40, 8}));
          }
          // Both ends of the range belong to it: 50001 to 50003 and 50010 go by number, 60000 and
          // 60001 because of what they stand on. Numbers in the range with no control do no harm.
          if (accepted() == w.number("?Wipe")) w.destroy(50001, 50010);  // and what stands on 50010
        });
  });
  ui.press("?Draw");
  std::vector<std::string> texts;
  for (const ControlState& c : ui.active().state().controls) {
    if (c.number > 50000) texts.push_back(std::to_string(c.number) + " " + c.text);
  }
  // The controls are held in order of number and not of creation: 50020 was made last but comes
  // before 60000.
  EXPECT_EQ(texts, (std::vector<std::string>{"50001 Field 1", "50002 Field 2", "50003 Field 3", "50010 Box",
                                             "50020 beyond", "60000 inside", "60001 deeper"}));
  ui.press("?Wipe");
  std::vector<int> left;
  for (const ControlState& c : ui.active().state().controls) left.push_back(c.number);
  EXPECT_EQ(left, (std::vector<int>{1, 2, 3, 50020}));
}

TEST(UiWindow, AProcedureMayKeepItsWindowOpenOnACloseWindowEvent) {
  int refused = 0;
  Headless ui([&] {
    run(window("Asks", {0, 0, 100, 40}), [&](Window& w) {
      // The count goes up only on a CloseWindow event, because && stops before it on others. The
      // first close finds 0 and is refused; the second finds 1 and goes through, which leaves
      // refused at 2.
      if (event() == Event::CloseWindow && refused++ == 0) w.keepOpen();
    });
  });
  ui.active().close();
  EXPECT_TRUE(ui.window("Asks").isOpen());
  ui.active().close();
  EXPECT_TRUE(ui.ended());
  EXPECT_EQ(refused, 2);
}

TEST(UiWindow, TimerMoveResizeFocusAndSwallowedKeys) {
  std::vector<int> events;
  std::vector<std::string> places;
  Headless ui([&] {
    // Alt+F4 is alerted, so it reaches the procedure as an event and does not close the window.
    // The last check relies on this.
    run(window("Fields", {0, 0, 100, 100}).alert(Key::Esc).alert(Key::AltF4).resizable().timer(100), [&](Window& w) {
      events.push_back(event());
      places.push_back(w.prop(0, Prop::X) + "," + w.prop(0, Prop::Y) + " " + w.prop(0, Prop::Width) + "x" +
                       w.prop(0, Prop::Height));
    });
  });
  HeadlessWindow w = ui.active();
  w.tick();
  w.move({7, 9});  // only moved: the window takes its place without an event
  EXPECT_EQ(w.state().props.at, (Rect{7, 9, 100, 100}));
  w.tick();
  w.resize({5, 5, 120, 90});
  w.key(Key::Esc);
  w.key(Key::AltF4);
  w.focus();
  // 515 and 518 come from the opening, 523 from each tick, 561 from the resize, 15 from each
  // alerted key, and the last 518 from focus(). The move between the ticks adds nothing.
  EXPECT_EQ(events, (std::vector<int>{515, 518, 523, 523, 561, 15, 15, 518}));
  // Entry 3 is the second tick, the first event after the move: the procedure already reads the
  // new place there, with the size unchanged.
  EXPECT_EQ(places[3], "7,9 100x100");
  EXPECT_EQ(w.state().props.at, (Rect{5, 5, 120, 90}));
  EXPECT_TRUE(w.isOpen());
}

TEST(UiWindow, ColumnWidthsTheUserDragsAreTheListsOwn) {
  std::vector<std::string> widths;
  Headless ui([&] {
    run(window("Columns", {0, 0, 200, 100})
            .controls({list("?List", {0, 0, 150, 80}, "50L(2)|M~Name~@s20@30R~Id~@n5@"),
                       button("?Read", "Read", {0, 84, 30, 12})}),
        [&](Window& w) {
          if (accepted() == w.number("?Read")) {
            // ?List is the first control, hence the bare 1; the last argument is the column.
            widths.push_back(w.prop(1, Prop::ColumnWidth, 1) + " " + w.prop(1, Prop::ColumnWidth, 2));
          }
        });
  });
  HeadlessWindow w = ui.active();
  w.dragColumn("?List", 1, 72);
  // Only the first column has M in its format, and M is what lets the user drag its width.
  w.dragColumn("?List", 2, 40);  // not resizable: it keeps its width
  w.dragColumn("?List", 1, 0);   // no width: nothing changes
  w.press("?Read");
  EXPECT_EQ(widths, std::vector<std::string>{"72 30"});
  EXPECT_EQ(w.control("?List").columns[0].width, 72);
}

TEST(UiWindow, TypedCharactersAreToldFromTheKeysThatShareTheirNumbers) {
  std::vector<std::string> keys;
  Headless ui([&] {
    run(window("Keys", {0, 0, 100, 100})
            .controls({list("?List", {0, 0, 80, 50}, "40L@s5@").alert(Key::Delete).alert(Key::Insert)}),
        [&](Window&) {
          // The character separates keys that would otherwise look alike: a typed '.' gives
          // character 46, while Delete gives key code 46 and character 0. Typed characters arrive
          // here as AlertKey although only Delete and Insert are alerted.
          if (event() == Event::AlertKey) keys.push_back(std::to_string(keycode()) + " " + std::to_string(keychar()));
        });
  });
  HeadlessWindow w = ui.active();
  w.typeKey('.', "?List");
  w.key(Key::Delete, "?List");
  w.typeKey('-', "?List");
  w.key(Key::Insert, "?List");
  w.typeKey('!', "?List");
  w.typeKey('a', "?List");
  EXPECT_EQ(keys, (std::vector<std::string>{"190 46", "46 0", "189 45", "45 0", "305 33", "65 97"}));
  // A tab is no character to be typed into a list, so the script is refused with an error.
  EXPECT_THROW(w.typeKey('\t', "?List"), ScriptError);
}

TEST(UiWindow, AButtonsKeyPressesItFromAnywhereInTheWindowUnlessTheFocusAlertsIt) {
  std::vector<std::string> seen;
  std::int32_t note = 0;
  Headless ui([&] {
    run(window("Keys", {0, 0, 200, 100})
            .controls({
                list("?List", {0, 0, 80, 50}, "40L@s5@").alert(Key::Insert),
                entry("?Note", "@n3", {0, 54, 20, 10}).use(note),
                button("?Insert", "&Insert", {90, 0, 40, 12}).key(Key::Insert),
                button("?Change", "&Change", {90, 14, 40, 12}).key(Key::CtrlEnter).disable(),
                button("?Delete", "&Delete", {90, 28, 40, 12}).key(Key::Delete).hide(),
                sheet("?Sheet", {0, 70, 200, 30},
                      {tab("?Tab1", "One"),
                       tab("?Tab2", "Two", {button("?Sum", "Sum", {4, 84, 30, 12}).key(Key::F(5))})}),
            }),
        [&](Window& w) {
          if (event() == Event::AlertKey || event() == Event::Accepted)
            seen.push_back(std::to_string(event()) + " " + std::to_string(field()) + " key " +
                           std::to_string(keycode()) + " focus " + std::to_string(w.focus()));
        });
  });
  HeadlessWindow w = ui.active();
  w.tabTo("?Note");
  seen.clear();
  w.key(Key::Insert, "?Note");  // from an entry: the button is accepted, the focus stays
  w.key(Key::Insert);           // from the window
  w.key(Key::Insert, "?List");  // the list alerts it: the list decides, the button is not pressed
  w.key(Key::CtrlEnter);        // disabled
  w.key(Key::Delete);           // hidden
  w.key(Key::F(5));             // on a tab not chosen
  // The three keys after these add nothing: a button that is disabled, hidden or on another tab
  // does not answer its key. The key sent at ?List leaves the focus on ?Note, 2.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 3 key 45 focus 2", "1 3 key 45 focus 2", "15 1 key 45 focus 2"}));
  seen.clear();
  // Choosing the tab brings ?Sum into reach and moves the focus to the sheet, 6. It stays there
  // when F5 is then sent at ?Note.
  w.press("?Tab2");
  w.key(Key::F(5), "?Note");
  EXPECT_EQ(seen, (std::vector<std::string>{"1 9 key 116 focus 6"}));
}

// Enter on a list presses the window's default button, as from anywhere else; a list that gives
// Enter a meaning of its own, and any list of a window without a default button the user can
// press, is accepted itself. A double-click always accepts the list.
TEST(UiWindow, EnterInAListPressesTheDefaultButtonUnlessTheListTakesEnterItself) {
  // The state of ?OK in a case: the default button, the default button but disabled, or a button
  // that is not the default.
  enum class Ok { Default, DisabledDefault, Plain };
  struct Case {
    const char* name;
    bool accepts_enter;
    Ok ok;
    int key;
    const char* accepted;
  };
  const Case cases[] = {
      {"default button", false, Ok::Default, Key::Enter, "?OK"},
      {"list with a meaning of its own", true, Ok::Default, Key::Enter, "?List"},
      {"default button disabled", false, Ok::DisabledDefault, Key::Enter, "?List"},
      {"no default button", false, Ok::Plain, Key::Enter, "?List"},
      {"double-click", false, Ok::Default, Key::MouseLeft2, "?List"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> seen;
    Headless ui([&] {
      ControlDesc rows = list("?List", {0, 0, 80, 50}, "40L@s5@");
      // These calls change the description in place, so they must come before the window is built
      // from it.
      if (c.accepts_enter) rows.acceptsEnter();
      ControlDesc ok = button("?OK", "&OK", {90, 0, 40, 12});
      if (c.ok != Ok::Plain) ok.defaultButton();
      if (c.ok == Ok::DisabledDefault) ok.disable();
      Window w(window("Pick", {0, 0, 140, 60}).controls({rows, ok}));
      w.open();
      while (w.accept()) {
        if (accepted() != 0) seen.push_back(accepted() == w.number("?OK") ? "?OK" : "?List");
      }
    });
    ui.active().key(c.key, "?List");
    // Exactly one entry is expected: the key must not accept both the button and the list.
    EXPECT_EQ(seen, std::vector<std::string>{c.accepted});
  }
}

TEST(UiWindow, FontAndColourDialogsChangeWhatTheyEditOnlyWhenConfirmed) {
  Font font{"Arial", 10, 0, 400};
  int colour = 0xFF;
  std::vector<bool> confirmed;
  Headless ui([&] {
    run(window("Props", {0, 0, 100, 100}).controls({button("?Font", "Font", {}), button("?Colour", "Colour", {})}),
        [&](Window& w) {
          // The dialog edits the variable passed to it and answers whether the user confirmed.
          if (accepted() == w.number("?Font")) confirmed.push_back(fontDialog("Choose Field Font", font));
          if (accepted() == w.number("?Colour")) confirmed.push_back(colourDialog("Colour", colour));
        });
  });
  ui.answerFont(Font{"Courier New", 12, 0, 700});
  ui.press("?Font");
  // No value stands for a cancelled dialog: the answer is false, and font keeps the Courier New of
  // the first press.
  ui.answerFont(std::nullopt);
  ui.press("?Font");
  ui.answerColour(0x00FF00);
  ui.press("?Colour");
  EXPECT_EQ(confirmed, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(font, (Font{"Courier New", 12, 0, 700}));
  EXPECT_EQ(colour, 0x00FF00);
}

TEST(UiWindow, ListsShowQueueFieldsByColumnAndEntriesThroughTheirPictures) {
  struct Row {
    String<30> name;
    std::int32_t colour, fill, selected_colour, selected_fill, level, total;
  };
  // The order of these fields matters, as the list takes them one after another. The first
  // column's * uses the four colour fields after NAME and its T uses LEVEL, so the second column
  // starts at TOTAL. A field added in between would shift the columns after it.
  Queue<Row> rows({queueField("NAME", &Row::name), queueField("C1", &Row::colour), queueField("C2", &Row::fill),
                   queueField("C3", &Row::selected_colour), queueField("C4", &Row::selected_fill),
                   queueField("LEVEL", &Row::level), queueField("TOTAL", &Row::total)});
  rows.add({"Orders", 255, -1, -1, -1, 1, 0});
  rows.add({"Amount", -1, -1, -1, -1, 2, 1234});
  Decimal amount = Decimal::fromText("1234.5");
  Headless ui([&] {
    run(window("Tree", {0, 0, 200, 100})
            .controls({
                list("?List", {0, 0, 200, 80}, "100L*T~Name~@s30@40R~Total~@n-7@").from(rows),
                entry("?Amount", "@n10.2", {0, 84, 60, 10}).use(amount),
            }),
        [](Window&) {});
  });
  ControlState list = ui.active().control("?List");
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.rows[0].cells[0], (ListCell{"Orders", 255, -1, -1, -1}));
  EXPECT_EQ(list.rows[0].level, 1);
  EXPECT_EQ(list.rows[1].level, 2);
  // The picture pads to its width of 7: two spaces and "1,234".
  EXPECT_EQ(ui.active().rows("?List")[1], (std::vector<std::string>{"Amount", "  1,234"}));
  EXPECT_EQ(ui.active().value("?Amount"), "  1,234.50");
  // Typed text is read through the picture as well, so the comma that groups thousands is dropped
  // before the value reaches the variable.
  ui.type("?Amount", "2,000.25");
  EXPECT_EQ(amount, Decimal::fromText("2000.25"));
}

TEST(UiWindow, DisplayStringsShowTheirVariableThroughTheirPicture) {
  std::int32_t id = 42;
  Headless ui([&] {
    run(window("Ids", {0, 0, 100, 40})
            .controls(
                {string("?Id", "", {0, 0, 60, 10}).use(id).picture("@n-13"), button("?Next", "Next", {0, 20, 40, 12})}),
        [&](Window&) {
          // Changing the variable is enough: the string shows 43 after the event without a call to
          // redraw it.
          if (accepted() != 0) ++id;
        });
  });
  // The picture is 13 wide, so 42 has eleven spaces before it.
  EXPECT_EQ(ui.active().text("?Id"), "           42");
  ui.press("?Next");
  EXPECT_EQ(ui.active().text("?Id"), "           43");
}

TEST(UiWindow, CanvasServices) {
  std::vector<std::string> seen;
  Headless ui([&] {
    run(window("Page", {0, 0, 300, 200})
            .font("Arial", 8)
            .controls({
                prompt("?Prompt", "&Name:", {4, 4, 0, 0}),
                entry("?Name", "@s20", {40, 4, 60, 10}),
                region("?Page", {10, 20, 280, 170}).immediate(),
                list("?List", {10, 20, 100, 65}, "40L~Name~@s20@"),
            }),
        [&](Window& w) {
          if (event() == Event::OpenWindow) {
            // A prompt cannot hold the focus; selecting it moves on to the entry after it, control
            // 2.
            w.select(w.number("?Prompt"));
            // Width and height 0 ask for a size that fits the text in its font: the six characters
            // at size 16 measure 48 by 16. The prompt is sized likewise in the window's font.
            int n = w.create(50001, string("", "W$$$$$", {12, 30, 0, 0}).font("Arial", 16));
            seen.push_back("focus " + std::to_string(w.focus()));
            seen.push_back("sized " + w.prop(n, Prop::Width) + "x" + w.prop(n, Prop::Height));
            seen.push_back("prompt " + w.prop(1, Prop::Width) + "x" + w.prop(1, Prop::Height));
            seen.push_back("rows " + w.prop(w.number("?List"), Prop::Rows));
          }
          // The range relies on the order of the event numbers: MouseDown is 9, MouseUp 10 and
          // MouseMove 13.
          if (event() >= Event::MouseDown && event() <= Event::MouseMove) {
            seen.push_back(std::to_string(event()) + " " + std::to_string(mouse().x) + "," + std::to_string(mouse().y) +
                           " key " + std::to_string(keycode()));
          }
        });
  });
  HeadlessWindow page = ui.active();
  page.pointer(Event::MouseDown, "?Page", {50, 60}, Key::MouseRight);
  // No key is named for the move, and keycode() still reads 2 from the press before it.
  page.pointer(Event::MouseMove, "?Page", {55, 62});
  page.pointer(Event::MouseUp, "?Page", {56, 63});
  EXPECT_EQ(seen, (std::vector<std::string>{"focus 2", "sized 48x16", "prompt 24x8", "rows 5", "9 50,60 key 2",
                                            "13 55,62 key 2", "10 56,63 key 1"}));
}

TEST(UiListFormat, ColumnsReadAsWritten) {
  std::vector<ListColumn> columns = parseListFormat("120L(1)T~Available Field Names~@s30@40R(2)|M*~Id~C(0)@n-13@");
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].width, 120);
  EXPECT_EQ(columns[0].indent, 1);
  EXPECT_TRUE(columns[0].tree);
  EXPECT_EQ(columns[0].header, "Available Field Names");
  EXPECT_EQ(columns[0].picture, "@s30");
  EXPECT_EQ(columns[1].align, Align::Right);
  EXPECT_TRUE(columns[1].right_border && columns[1].resizable && columns[1].colours);
  EXPECT_EQ(columns[1].header_align, Align::Centre);
  // The text written back need not match the source letter for letter, but parsing it must give an
  // equal column.
  EXPECT_EQ(parseListFormat(listFormatText(columns[1]))[0], columns[1]);
  // A column must begin with its width.
  EXPECT_THROW(parseListFormat("L~x~"), ListFormatError);
  std::vector<ListColumn> underlined = parseListFormat("40L(1)|_M~Code~@s5@");
  EXPECT_TRUE(underlined[0].underline && underlined[0].right_border && underlined[0].resizable);
  // The header's alignment is written out even where the source left it out, here as L.
  EXPECT_EQ(listFormatText(underlined[0]), "40L(1)|_M~Code~L@s5@");
  // A header without its closing ~ is an error, as is the T option below without its closing
  // bracket; neither is read to the end of the text.
  EXPECT_THROW(parseListFormat("20L~open"), ListFormatError);
  // What stands in brackets after T belongs to the tree option and must not run into the picture.
  std::vector<ListColumn> tree = parseListFormat("400LT(R)@s100@");
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_TRUE(tree[0].tree);
  EXPECT_EQ(tree[0].picture, "@s100");
  EXPECT_THROW(parseListFormat("400LT(R@s100@"), ListFormatError);
}

}  // namespace
}  // namespace rt::ui
