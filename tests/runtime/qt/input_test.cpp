// What the user does in the Qt front reaches the window procedure as the right events.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <algorithm>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/qt/drag_drop.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/prop.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/toolbar_buttons.h"
#include "runtime/ui/window.h"
#include "tests/runtime/qt/qt_fixture.h"

namespace rt::qt {
namespace {

using namespace rt::ui;

// Row of the queue behind ?List. The fields are bound to the queue through member pointers, so a
// renamed or added field also needs its queueField entry, and the list formats lay them out in the
// order ID, NAME.
struct Person {
  std::int32_t id = 0;
  String<20> name;
};

// Each test has two sides. The procedure handed to start() opens a window and appends what
// accept() delivers to log_; the test body then drives the Qt widgets, lets settle() bring the
// program up to date and compares the log. Entries are the event number followed by the control's
// number, so changing the order of controls in a window changes the expected strings.
struct InputTest : QtFixture {
  Queue<Person> people{{queueField("ID", &Person::id), queueField("NAME", &Person::name)}};
  // These three are bound to controls with use(), so a test can check the value the program
  // received as well as the event that announced it.
  String<20> name;
  std::int32_t age = 0;
  std::int32_t active = 0;

  // Logs "event field" for every event.
  void note(const Window&) { log_.push_back(std::to_string(event()) + " " + std::to_string(field())); }
  // Events the general tests leave out of their logs: the window's opening and focus.
  static bool quiet() {
    // Reads the current event, so it belongs inside an accept() loop. Focus changes would
    // otherwise mix pairs such as "258 2" and "257 2" into logs that are about something else.
    int e = event();
    return e == Event::OpenWindow || e == Event::GainFocus || e == Event::Selecting || e == Event::Selected;
  }

  // Controls are numbered from 1 in the order they are listed: ?Name 1, ?Age 2, ?Active 3, ?List
  // 4, ?Sheet 5. Menus count down from -1, which makes ?File -1 and ?Save -2. The expected logs
  // rest on both sequences, so a new control goes in after those the tests name by number.
  void form() {
    Window w(window("Person", {0, 0, 220, 150})
                 .menus({menu("&File", {item("?Save", "&Save").key(Key::F(2))})})
                 .controls({
                     entry("?Name", "@s20", {40, 4, 60, 10}).use(name),
                     entry("?Age", "@n3", {40, 18, 20, 10}).use(age),
                     check("?Active", "Active", {110, 4, 50, 10}).use(active),
                     list("?List", {4, 34, 160, 50}, "20R(2)~Id~@n3@80L(2)~Name~@s20@").from(people).alert(Key::Insert),
                     sheet("?Sheet", {4, 88, 160, 30}, {tab("?One", "One"), tab("?Two", "Two")}),
                     button("?OK", "OK", {40, 130, 30, 14}).defaultButton(),
                     button("?Close", "Close", {80, 130, 30, 14}),
                 }));
    w.open();
    while (w.accept()) {
      if (quiet()) continue;
      note(w);
      // The sheet raises the same event and is expected as a plain "2 5", so the row and key are
      // added for the list alone.
      if (event() == Event::NewSelection && field() == w.number("?List")) {
        log_.back() += " row " + std::to_string(w.choice(field())) + " key " + std::to_string(keycode());
      }
      // Key::Insert is alerted on the list, but other keys can arrive the same way, so the key
      // code is needed to tell the entries apart.
      if (event() == Event::AlertKey) log_.back() += " key " + std::to_string(keycode());
      if (event() == Event::ScrollDrag) log_.back() += " thumb " + w.prop(field(), Prop::Thumb);
      // Posting the close event ends the accept() loop on the next rounds, which lets the
      // procedure return and the run count as ended.
      if (accepted() == w.number("?Close")) post(Event::CloseWindow);
    }
  }

  // Ids start at 1 and so equal the row number choice() reports: fill(3) adds 1 P1, 2 P2 and 3 P3.
  // The tests call it before start(), so the rows are there when the window opens.
  void fill(int n) {
    for (int i = 1; i <= n; ++i) people.add({i, String<20>("P" + std::to_string(i))});
  }
};

TEST_F(InputTest, TypingClicksAndTheDefaultButtonBecomeEvents) {
  start([&] { form(); });
  auto* name_edit = controlAs<QLineEdit>("Person", "?Name");
  focus(name_edit);
  QTest::keyClicks(name_edit, "Dee");
  QTest::keyClick(name_edit, Qt::Key_Tab);  // leaving the entry hands the text over
  settle();
  // Event 1 is the acceptance and field 1 is ?Name. The three letters log nothing of their own; a
  // single event comes when the entry is left.
  EXPECT_EQ(log_, std::vector<std::string>{"1 1"});
  EXPECT_EQ(name, "Dee");

  auto* age_edit = controlAs<QLineEdit>("Person", "?Age");
  focus(age_edit);
  QTest::keyClicks(age_edit, "old");
  QTest::keyClick(age_edit, Qt::Key_Return);  // Enter hands the text over, then presses the default button
  settle();
  EXPECT_EQ(log_, (std::vector<std::string>{"1 1", "26 2"}));  // rejected by the picture: OK stays unpressed

  // The refused "old" is still in the entry, so it is selected for the 7 to replace it. Without
  // this the text would become "old7" and be refused again.
  age_edit->selectAll();
  QTest::keyClicks(age_edit, "7");
  QTest::keyClick(age_edit, Qt::Key_Tab);
  settle();
  EXPECT_EQ(log_.back(), "1 2");
  EXPECT_EQ(age, 7);
  EXPECT_EQ(age_edit->text(), "  7");  // shown through its picture

  // The click turns the bound value from 0 to 1 and is accepted at once, without the focus having
  // to leave the box.
  click(control("Person", "?Active"));
  settle();
  EXPECT_EQ(log_.back(), "1 3");
  EXPECT_EQ(active, 1);
  EXPECT_TRUE(controlAs<QCheckBox>("Person", "?Active")->isChecked());

  click(control("Person", "?Close"));
  settle();
  EXPECT_TRUE(run_->ended());
}

// Covers controls with a bound variable, ?Align and ?Size, next to two without one, ?Count and
// ?Note, whose values the procedure has to fetch through Prop::Text.
TEST_F(InputTest, DropListsCombosSpinsAndTextsHandOverWhatTheUserChoseOrTyped) {
  String<10> align{"Center"};
  String<10> size{"Small"};
  std::int32_t count = 5;
  std::string note_text;
  start([&] {
    Window w(window("Choices", {0, 0, 200, 100})
                 .controls({
                     dropList("?Align", {4, 4, 60, 12}, 3).from("Left|Center|Right").use(align),
                     combo("?Size", "@s10", {4, 20, 60, 12}, 3).from("Small|Large").use(size),
                     spin("?Count", "@n2", {4, 36, 30, 12}, 1, 9),
                     text("?Note", {80, 4, 100, 40}),
                 }));
    // No variable is bound to the spin, so its starting value is put in through the text property.
    // The local count starts at 5 as well, to match.
    w.setProp(w.number("?Count"), Prop::Text, "5");
    w.open();
    while (w.accept()) {
      if (quiet()) continue;
      note(w);
      // The text control has no variable either, so its contents are copied out when it is
      // accepted.
      if (accepted() == w.number("?Note")) note_text = w.prop(field(), Prop::Text);
      if (accepted() == w.number("?Count")) count = w.propNumber(field(), Prop::Text);
    }
  });
  auto* align_box = controlAs<QComboBox>("Choices", "?Align");
  // Stops the test here if the "Left|Center|Right" string was not split into three entries, since
  // the index used below would then mean nothing.
  ASSERT_EQ(align_box->count(), 3);
  EXPECT_EQ(align_box->currentText(), "Center");
  // Emitting the signal stands for the user's pick but does not move the box's own index. That
  // currentIndex() is 2 afterwards shows that the front brought the box in line with the choice.
  align_box->activated(2);
  settle();
  EXPECT_EQ(align, "Right");
  EXPECT_EQ(align_box->currentIndex(), 2);

  auto* size_box = controlAs<QComboBox>("Choices", "?Size");
  EXPECT_TRUE(size_box->isEditable());
  focus(size_box->lineEdit());
  size_box->lineEdit()->selectAll();
  // "Huge" is not among the entries "Small|Large": a combo accepts typed text beyond its list,
  // where the drop list above offers its entries alone.
  QTest::keyClicks(size_box->lineEdit(), "Huge");
  QTest::keyClick(size_box->lineEdit(), Qt::Key_Tab);
  settle();
  EXPECT_EQ(size, "Huge");

  auto* spin_box = controlAs<QAbstractSpinBox>("Choices", "?Count");
  EXPECT_EQ(spin_box->text(), "5");
  // A step is handed over at once, without leaving the control: 5 + 3 gives 8.
  spin_box->stepBy(3);
  settle();
  EXPECT_EQ(count, 8);
  // 8 + 5 would be 13, so the upper bound of 9 given to spin() applies. The change from 8 to 9
  // still counts as an acceptance.
  spin_box->stepBy(5);  // held within the range
  settle();
  EXPECT_EQ(count, 9);

  auto* note_edit = controlAs<QPlainTextEdit>("Choices", "?Note");
  focus(note_edit);
  QTest::keyClicks(note_edit, "two");
  // The focus is moved directly, since a QPlainTextEdit by default takes Tab as a character of its
  // text.
  focus(spin_box);
  settle();
  EXPECT_EQ(note_text, "two");
  // The drop list reports a new selection, event 2, and then its acceptance. The typed combo text
  // gives an acceptance alone, the spin gives one for each of its two steps, and the note gives
  // one when it loses the focus.
  EXPECT_EQ(log_, (std::vector<std::string>{"2 1", "1 1", "1 2", "1 3", "1 3", "1 4"}));
}

// Follows one list through mouse and keyboard. The keyboard half starts from the row the mouse
// half left selected, so the two parts can't be swapped.
TEST_F(InputTest, ListClicksKeysAndItsScrollBarBecomeListEvents) {
  fill(3);
  start([&] { form(); });
  QWidget* list = control("Person", "?List");
  auto* table = list->findChild<QTableWidget*>("rows");
  // Qt counts rows and columns from 0 and the program counts rows from 1, so item(1, 1) lies in
  // the row logged as "row 2".
  QRect second = table->visualItemRect(table->item(1, 1));
  click(table->viewport(), second.center());
  settle();
  EXPECT_EQ(log_.back(), "2 4 row 2 key 1");
  // A double click accepts the list. Just the last entry is compared, so selection events that
  // come before it don't matter here.
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
  settle();
  EXPECT_EQ(log_.back(), "1 4");

  // Row 2 is still selected, so the first Down reaches row 3, the last one, and the second has
  // nowhere to go.
  log_.clear();
  QTest::keyClick(table, Qt::Key_Down);
  QTest::keyClick(table, Qt::Key_Down);  // past the last row: the page has to move
  QTest::keyClick(table, Qt::Key_PageDown);
  QTest::keyClick(table, Qt::Key_Insert);  // alerted
  QTest::keyClick(table, Qt::Key_A);       // a character for the locator
  settle();
  // Moving to row 3 is a new selection with key 40. The Down with no row left becomes event 4 and
  // PageDown event 6, both for the program to answer. Insert and A arrive as event 15 with key
  // codes 45 and 65, though the form alerts Insert alone.
  EXPECT_EQ(log_, (std::vector<std::string>{"2 4 row 3 key 40", "4 4", "6 4", "15 4 key 45", "15 4 key 65"}));
}

// Row of a tree list. The size of level gives the depth and a negative sign marks a row as closed:
// Sales at -1 hides Invoice and Credit at 2, while Stock at 1 stands beside Sales.
struct OutlineRow {
  String<20> name;
  std::int32_t level = 0;
};

// The tree is opened, a row below the opened branch is chosen, and the tree is closed again. The
// stored level is checked at the end because the list writes the open or closed state back into
// the queue.
TEST_F(InputTest, ATreeRowsExpanderOpensAndClosesItAndTheProcedureSeesRowsOfItsQueue) {
  Queue<OutlineRow> tree{{queueField("NAME", &OutlineRow::name), queueField("LEVEL", &OutlineRow::level)}};
  for (const OutlineRow& row :
       {OutlineRow{"Sales", -1}, OutlineRow{"Invoice", 2}, OutlineRow{"Credit", 2}, OutlineRow{"Stock", 1}}) {
    tree.add(row);
  }
  start([&] {
    Window w(window("Tree", {0, 0, 200, 100}).controls({list("?Tree", {4, 4, 160, 80}, "100LT@s20@").from(tree)}));
    w.open();
    while (w.accept()) {
      if (quiet()) continue;
      // The row is read together with the event, which tells the procedure which branch was opened
      // or closed as well as which row was chosen.
      log_.push_back(std::to_string(event()) + " row " + std::to_string(w.choice(field())));
    }
  });
  auto* table = control("Tree", "?Tree")->findChild<QTableWidget*>("rows");
  ASSERT_EQ(table->rowCount(), 2);  // Sales, closed, and Stock
  EXPECT_EQ(table->item(1, 0)->text(), "Stock");
  // The expander's box stands in the first step of the cell, a row's height wide.
  auto expander = [&](int row) {
    // Half a row's height in from the cell's left edge is the middle of the box: with rows 20
    // pixels high the click lands 10 pixels in. A click at the cell's centre chooses the row
    // instead.
    QRect cell = table->visualItemRect(table->item(row, 0));
    return QPoint(cell.left() + table->verticalHeader()->defaultSectionSize() / 2, cell.center().y());
  };
  click(table->viewport(), expander(0));
  settle();
  // Opening Sales adds its two children to the rows shown, 2 + 2 = 4. The items read below exist
  // only if that happened, hence the assertion that stops the test.
  ASSERT_EQ(table->rowCount(), 4);
  EXPECT_EQ(table->item(2, 0)->text(), "Credit");
  click(table->viewport(), table->visualItemRect(table->item(3, 0)).center());  // Stock
  settle();
  click(table->viewport(), expander(0));
  settle();
  EXPECT_EQ(table->rowCount(), 2);
  // get() counts from 1, so this is Sales. Its level is back at -1, the value it started with,
  // after one opening and one closing.
  EXPECT_EQ(tree.get(1)->level, -1);
  // Event 24 reports the opening and 25 the closing, both for row 1. Stock, the fourth row of the
  // queue, is chosen in between.
  EXPECT_EQ(log_, (std::vector<std::string>{"24 row 1", "2 row 4", "25 row 1"}));
}

// Here the scroll bar belongs to the program: the user's actions on it are reported, and the
// program decides where the thumb stands.
TEST_F(InputTest, TheListsOwnThumbReportsScrollingAndDragging) {
  fill(3);
  std::int32_t dummy = 0;
  start([&] {
    Window w(window("Browse", {0, 0, 200, 100})
                 .controls({
                     list("?List", {4, 4, 160, 50}, "20R(2)~Id~@n3@80L(2)~Name~@s20@").from(people),
                     entry("?X", "@n3", {4, 60, 20, 10}).use(dummy),
                 }));
    w.open();
    // Both properties are set once the window is open and before the first accept(), so the bar is
    // shown with its thumb at 40 before the user can touch it.
    w.setProp(w.number("?List"), Prop::VScroll, 1);
    w.setProp(w.number("?List"), Prop::Thumb, 40);
    while (w.accept()) {
      if (quiet()) continue;
      note(w);
      if (event() == Event::ScrollDrag) log_.back() += " thumb " + w.prop(field(), Prop::Thumb);
    }
  });
  auto* thumb = control("Browse", "?List")->findChild<QScrollBar*>("thumb");
  ASSERT_TRUE(thumb->isVisible());
  EXPECT_EQ(thumb->value(), 40);
  // These are the actions behind a click in the trough, a click on an arrow and a jump to the top.
  // They become events 6, 3 and 7, in that order.
  thumb->triggerAction(QAbstractSlider::SliderPageStepAdd);
  thumb->triggerAction(QAbstractSlider::SliderSingleStepSub);
  thumb->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(thumb->value(), 40);  // the thumb stays where the program put it
  // Down, move and release imitate a drag. It is logged once, with the position on release.
  thumb->setSliderDown(true);
  thumb->setSliderPosition(75);
  thumb->setSliderDown(false);
  settle();
  EXPECT_EQ(log_, (std::vector<std::string>{"6 1", "3 1", "7 1", "20 1 thumb 75"}));
  // A dragged thumb keeps the user's position, unlike the clicks above, which left it at 40.
  EXPECT_EQ(thumb->value(), 75);
}

// Input that does not come from an ordinary control: a sheet's tabs, a menu item, its key and the
// window's close box. Closing comes last because it ends the procedure.
TEST_F(InputTest, TabsMenusAcceleratorsAndTheCloseBox) {
  start([&] { form(); });
  auto* tabs = controlAs<QTabWidget>("Person", "?Sheet");
  QTabBar* bar = tabs->tabBar();
  click(bar, bar->tabRect(1).center());
  settle();
  // Changing the tab gives two events on the sheet itself, 21 and then 2. Neither carries the
  // number of the tab.
  EXPECT_EQ(log_, (std::vector<std::string>{"21 5", "2 5"}));
  EXPECT_EQ(tabs->currentIndex(), 1);

  QMainWindow* shell = view("Person").shell();
  // The first action of the menu bar is ?File and the first action in its menu is ?Save, following
  // the order in form().
  QAction* save = shell->menuBar()->actions()[0]->menu()->actions()[0];
  save->trigger();
  settle();
  EXPECT_EQ(log_.back(), "1 -2");  // the menu is -1, its item -2
  focus(control("Person", "?Name"));
  log_.clear();
  // F2 is sent to the entry, yet it arrives as the acceptance of the menu item, the same entry the
  // mouse route gave. Nothing was typed in ?Name, so no acceptance of the entry comes before it.
  QTest::keyClick(control("Person", "?Name"), Qt::Key_F2);
  settle();
  EXPECT_EQ(log_, std::vector<std::string>{"1 -2"});

  shell->close();
  settle();
  // The window itself has field number 0. The close box takes the same way out as the ?Close
  // button, and the loop in form() ends without any code for it.
  EXPECT_EQ(log_.back(), "513 0");
  EXPECT_TRUE(run_->ended());
}

// ?Code and ?Id share the variable code, so what is accepted in the first also appears in the
// read-only second. The last part of the test needs that text.
TEST_F(InputTest, TheEditMenusClipboardActionsWorkOnTheFocusedEntry) {
  String<20> code;
  start([&] {
    Window w(window("Edit", {0, 0, 200, 60})
                 .menus({menu("&Edit", {item("?Cut", "Cu&t").action(MenuAction::Cut),
                                        item("?Copy", "&Copy").action(MenuAction::Copy),
                                        item("?Paste", "&Paste").action(MenuAction::Paste)})})
                 .controls({
                     entry("?Name", "@s20", {4, 4, 60, 10}).use(name),
                     entry("?Code", "@s20", {4, 18, 60, 10}).use(code),
                     entry("?Id", "@s20", {4, 32, 60, 10}).use(code).readOnly(),
                 }));
    w.open();
    // The body is empty because the menu actions need no code in the procedure. The loop itself
    // must still run, since the window's events are processed through accept().
    while (w.accept()) {
    }
  });
  // The order in the menu gives the indexes: 0 is Cut, 1 Copy and 2 Paste.
  QList<QAction*> edit = view("Edit").shell()->menuBar()->actions()[0]->menu()->actions();
  auto* name_edit = controlAs<QLineEdit>("Edit", "?Name");
  focus(name_edit);
  QTest::keyClicks(name_edit, "Dee");
  name_edit->selectAll();
  edit[0]->trigger();  // Cut
  settle();
  EXPECT_EQ(name_edit->text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "Dee");

  auto* code_edit = controlAs<QLineEdit>("Edit", "?Code");
  focus(code_edit);
  edit[2]->trigger();  // Paste
  settle();
  EXPECT_EQ(code_edit->text(), "Dee");
  QTest::keyClick(code_edit, Qt::Key_Tab);  // leaving it hands the text over
  settle();
  EXPECT_EQ(code, "Dee");

  auto* id_edit = controlAs<QLineEdit>("Edit", "?Id");  // read-only: copied, never cut or pasted into
  // A different text goes on the clipboard first. If Paste got into the read-only entry, "other"
  // would show there, and if Cut did not copy, "other" would still be on the clipboard at the end.
  QApplication::clipboard()->setText("other");
  focus(id_edit);
  edit[2]->trigger();
  id_edit->selectAll();
  // On a read-only entry Cut acts as a copy: the text stays in place and the clipboard receives
  // "Dee".
  edit[0]->trigger();
  settle();
  EXPECT_EQ(id_edit->text(), "Dee");
  EXPECT_EQ(QApplication::clipboard()->text(), "Dee");
}

// The same Insert key is pressed twice with the focus in different places. From the entry it
// presses the button that owns it; from the list, which alerts it, it goes to the list.
TEST_F(InputTest, AButtonsKeyPressesItFromAnEntryWhileAListKeepsTheKeyItAlerts) {
  fill(2);
  start([&] {
    Window w(window("Keys", {0, 0, 200, 100})
                 .controls({
                     entry("?Name", "@s20", {4, 4, 60, 10}).use(name),
                     list("?List", {4, 18, 160, 40}, "20R(2)~Id~@n3@80L(2)~Name~@s20@").from(people).alert(Key::Insert),
                     button("?Insert", "&Insert", {4, 62, 40, 12}).key(Key::Insert),
                     button("?Delete", "&Delete", {48, 62, 40, 12}).key(Key::Delete),
                     button("?Change", "&Change", {92, 62, 40, 12}).key(Key::CtrlEnter).disable(),
                 }));
    w.open();
    while (w.accept()) {
      if (quiet()) continue;
      note(w);
      // The key code is added to each entry, so the log shows that the program can still ask which
      // key pressed the button.
      log_.back() += " key " + std::to_string(keycode());
    }
  });
  auto* name_edit = controlAs<QLineEdit>("Keys", "?Name");
  focus(name_edit);
  QTest::keyClick(name_edit, Qt::Key_Insert);
  QTest::keyClick(name_edit, Qt::Key_Delete);                       // a key the entry would take itself
  QTest::keyClick(name_edit, Qt::Key_Return, Qt::ControlModifier);  // its button is disabled
  auto* table = control("Keys", "?List")->findChild<QTableWidget*>("rows");
  // The key goes to whatever has the focus, so the focus has to move to the list's rows before
  // Insert is pressed again.
  focus(table);
  QTest::keyClick(table, Qt::Key_Insert);
  settle();
  // Insert and Delete press buttons 3 and 4. Ctrl+Enter leaves no entry because ?Change is
  // disabled, and the list, control 2, gets event 15 in place of a button press.
  EXPECT_EQ(log_, (std::vector<std::string>{"1 3 key 45", "1 4 key 46", "15 2 key 45"}));
  EXPECT_TRUE(control("Keys", "?Insert")->toolTip().isEmpty());
}

// Enter on the default button, a button's key and an alerted key hand the text typed into the
// entry over before they act; a text the entry's picture refuses is rejected and the key does
// nothing.
TEST_F(InputTest, AKeyThatActsHandsOverTheTextTypedIntoTheEntryFirst) {
  // One run of the form: the text typed into the named entry, the key pressed after it, and the
  // whole log expected, in order.
  struct Case {
    const char* entry;
    const char* text;
    Qt::Key key;
    std::vector<std::string> log;
  };
  // The controls are ?Name 1, ?Age 2, ?Insert 3 and ?OK 4. The same three keys are tried with a
  // text the picture takes and with one it refuses, so each key is seen both acting and held back.
  const Case cases[] = {
      {"?Name", "Dee", Qt::Key_Return, {"1 1 Dee", "1 4"}},
      {"?Name", "Dee", Qt::Key_Insert, {"1 1 Dee", "1 3"}},
      {"?Name", "Dee", Qt::Key_F5, {"1 1 Dee", "15 1"}},
      {"?Age", "old", Qt::Key_Return, {"26 2"}},
      {"?Age", "old", Qt::Key_Insert, {"26 2"}},
      {"?Age", "old", Qt::Key_F5, {"26 2"}},
  };
  // Hides the fixture's form() inside this test. F5 is alerted on the window here and not on a
  // control, yet its event carries the number of the focused entry, as in "15 1".
  auto form = [this] {
    Window w(window("Form", {0, 0, 150, 60})
                 .alert(Key::F(5))
                 .controls({
                     entry("?Name", "@s20", {40, 4, 60, 10}).use(name),
                     entry("?Age", "@n3", {40, 18, 20, 10}).use(age),
                     button("?Insert", "&Insert", {4, 40, 30, 14}).key(Key::Insert),
                     button("?OK", "OK", {40, 40, 30, 14}).defaultButton(),
                 }));
    w.open();
    while (w.accept()) {
      if (quiet()) continue;
      note(w);
      // Adding the variable's value shows that it already holds the new text when the acceptance
      // arrives, before the event of the key itself.
      if (accepted() == w.number("?Name")) log_.back() += " " + name.str();
    }
  };
  for (const Case& c : cases) {
    // Names the entry and the key in a failure message, since all the cases share the same
    // assertions.
    SCOPED_TRACE(std::string(c.entry) + " " + QKeySequence(c.key).toString().toStdString());
    // The previous run goes first. Its window is bound to name and age, so they are reset and the
    // log is cleared only after that, and the new window starts from empty values.
    run_.reset();
    log_.clear();
    name = String<20>{};
    age = 0;
    start(form);
    auto* edit = controlAs<QLineEdit>("Form", c.entry);
    focus(edit);
    edit->selectAll();
    QTest::keyClicks(edit, c.text);
    QTest::keyClick(edit, c.key);
    settle();
    EXPECT_EQ(log_, c.log);
    // The focus has not moved, whether the text was taken or refused. The hand-over therefore came
    // from the key and not from leaving the entry.
    EXPECT_EQ(QApplication::focusWidget(), edit);
  }
  // The refused text mended, the key acts.
  auto* age_edit = controlAs<QLineEdit>("Form", "?Age");
  // Carries on in the window of the last case, ?Age with F5. Its log already holds "26 2", and the
  // two new entries follow that one.
  age_edit->selectAll();
  QTest::keyClicks(age_edit, "7");
  QTest::keyClick(age_edit, Qt::Key_F5);
  settle();
  EXPECT_EQ(log_, (std::vector<std::string>{"26 2", "1 2", "15 2"}));
  EXPECT_EQ(age, 7);
}

// A button or check box pressed by its access letter, and a tool bar button, leave the focus in
// the entry: the text typed there goes to the window first, as when a click takes the focus away.
TEST_F(InputTest, APressByAccessLetterOrToolBarHandsOverTheTypedTextFirst) {
  // The tool bar sits on the frame while the controls are in an MDI window run by a second thread.
  // The frame's loop logs nothing, so what is in log_ comes from Form.
  start([&] {
    Window frame(window("Tools", {0, 0, 400, 300})
                     .frame()
                     .toolbar({toolButton("?Tool:Next", toolbar::Next, "", "Next").disable()}));
    frame.open();
    ui::start([&] {
      Window w(window("Form", {10, 10, 160, 60})
                   .mdi()
                   .controls({entry("?Name", "@s20", {4, 4, 60, 10}).use(name),
                              check("?Active", "&Active", {4, 18, 60, 10}).use(active),
                              button("?OK", "&OK", {70, 40, 30, 14})}));
      w.open();
      // The button starts disabled on the frame. Enabling its number in Form's window makes it
      // usable while Form is the active one.
      w.enable(toolbar::Next);
      while (w.accept()) {
        // accepted() is 0 for events that are not acceptances, so focus changes and the like stay
        // out of the log.
        if (accepted() == 0) continue;
        log_.push_back("accepted " + std::to_string(accepted()));
        if (accepted() == w.number("?Name")) log_.back() += " " + name.str();
      }
    });
    while (frame.accept()) {
    }
  });
  auto* name_edit = controlAs<QLineEdit>("Form", "?Name");
  // Puts the focus back and replaces the whole text, so each of the three presses below has
  // freshly typed text to hand over.
  auto type = [&](const char* text) {
    focus(name_edit);
    name_edit->selectAll();
    QTest::keyClicks(name_edit, text);
  };
  type("Dee");
  QTest::keyClick(name_edit, Qt::Key_O, Qt::AltModifier);
  QTest::qWait(200);  // a button pressed by its access letter is shown down a moment
  settle();
  // ?Name is control 1 and ?OK is 3. The order counts: the text must be in the variable by the
  // time the button's code runs.
  EXPECT_EQ(log_, (std::vector<std::string>{"accepted 1 Dee", "accepted 3"}));
  EXPECT_EQ(QApplication::focusWidget(), name_edit);

  log_.clear();
  type("Eve");
  QTest::keyClick(name_edit, Qt::Key_A, Qt::AltModifier);
  QTest::qWait(200);
  settle();
  EXPECT_EQ(log_, (std::vector<std::string>{"accepted 1 Eve", "accepted 2"}));
  // The access letter also toggles the box, from 0 to 1, as a click would.
  EXPECT_EQ(active, 1);

  log_.clear();
  type("Flo");
  // The action is triggered directly, which leaves the keyboard focus in the entry. It carries the
  // name the frame gave the button, but its acceptance, 2008, is logged by Form's loop.
  view("Tools").shell()->findChild<QToolBar*>("toolbar")->findChild<QAction*>("?Tool:Next")->trigger();
  settle();
  EXPECT_EQ(log_, (std::vector<std::string>{"accepted 1 Flo", "accepted 2008"}));
  EXPECT_EQ(name, "Flo");
}

// Masking affects the display alone: the bound variable must receive the typed text, while
// displayText() must differ from it. The ordinary ?User entry stands beside it for comparison.
TEST_F(InputTest, APasswordEntryShowsItsTextMasked) {
  String<20> password;
  start([&] {
    Window w(window("Login", {0, 0, 120, 40})
                 .controls({entry("?User", "@s20", {4, 4, 60, 10}).use(name),
                            entry("?Password", "@s20", {4, 18, 60, 10}).use(password).password()}));
    w.open();
    while (w.accept()) {
    }
  });
  auto* password_edit = controlAs<QLineEdit>("Login", "?Password");
  EXPECT_EQ(controlAs<QLineEdit>("Login", "?User")->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(password_edit->echoMode(), QLineEdit::Password);
  focus(password_edit);
  QTest::keyClicks(password_edit, "secret");
  QTest::keyClick(password_edit, Qt::Key_Tab);
  settle();
  EXPECT_EQ(password, "secret");
  EXPECT_NE(password_edit->displayText(), "secret");
}

// A plain region reports a finished click as an acceptance. One marked immediate reports press and
// release separately, with the button and the pointer's place.
TEST_F(InputTest, RegionsReportClicksAndImmediateOnesThePointer) {
  start([&] {
    Window w(window("Canvas", {0, 0, 200, 100})
                 .controls({
                     region("?Plain", {4, 4, 40, 40}),
                     region("?Page", {60, 4, 100, 80}).immediate(),
                 }));
    w.open();
    while (w.accept()) {
      // Only the opening and the gain of focus are dropped, so any further event a region raised
      // would make the log longer than the three entries expected.
      if (event() == Event::OpenWindow || event() == Event::GainFocus) continue;
      log_.push_back(std::to_string(event()) + " " + std::to_string(field()) + " key " + std::to_string(keycode()) +
                     " at " + std::to_string(mouse().x) + "," + std::to_string(mouse().y));
    }
  });
  WindowView& v = view("Canvas");
  click(control("Canvas", "?Plain"));
  QWidget* page = control("Canvas", "?Page");
  // The point is given in the window's own units and turned into the pixels QTest wants, so the
  // result does not depend on the font or the screen.
  QPoint at(v.units().x(10), v.units().y(8));
  QTest::mousePress(page, Qt::RightButton, Qt::NoModifier, at);
  QTest::mouseRelease(page, Qt::RightButton, Qt::NoModifier, at);
  settle();
  // Ends the test on a wrong count, which keeps the indexing below inside the log.
  ASSERT_EQ(log_.size(), 3u);
  // The first ten characters are compared, which leaves out the pointer's position: the click is
  // placed by the helper, not at a point chosen here.
  EXPECT_EQ(log_[0].substr(0, 10), "1 1 key 1 ");
  EXPECT_EQ(log_[1], "9 2 key 2 at 70,12");  // 10,8 into the region at 60,4
  EXPECT_EQ(log_[2], "10 2 key 2 at 70,12");
}

// A string lies on top of the region, and both a press and a drop at its middle must go to the
// region beneath it.
TEST_F(InputTest, APressAndADropOnAStringDrawnOnARegionReachTheRegion) {
  start([&] {
    Window w(window("Canvas", {0, 0, 200, 100})
                 .controls({region("?Page", {4, 4, 150, 80}).drop("FIELD"),
                            list("?Fields", {160, 4, 36, 60}, "30L~Field~@s10@").drag("FIELD")}));
    w.open();
    // Created after the window is open, with a number of its own, 50001. Its place at 20,20, 60 by
    // 10, lies wholly inside the region, which spans 4,4 to 154,84.
    w.create(50001, string("?Drawn", "Drawn field", {20, 20, 60, 10}));
    while (w.accept()) {
      if (event() == Event::Accepted || event() == Event::Drop) {
        log_.push_back(std::to_string(event()) + " " + std::to_string(field()));
      }
    }
  });
  QWidget* drawn = control("Canvas", "?Drawn");
  QWidget* page = control("Canvas", "?Page");
  QPoint middle = drawn->rect().center();
  QWidget* window = drawn->window();
  QPoint inWindow = drawn->mapTo(window, middle);
  EXPECT_EQ(window->childAt(inWindow), page);  // what a press or a drop there is given to
  // The click is sent to the native window and not to a widget, so Qt itself has to find the
  // receiver. Sending it straight to the region would prove nothing about the string above it.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);  // found as a user's is
  settle();
  QMimeData data;
  // The data names the source of the drag as window id and control number: ?Fields is the second
  // control here, hence " 2".
  data.setData(drag_format, QByteArray::number(static_cast<qulonglong>(view("Canvas").id())) + " 2");
  // Drag events carry positions in the receiving widget's coordinates, so the point is converted
  // from the window to the region.
  QPoint onPage = page->mapFrom(window, inWindow);
  QDragEnterEvent enter(onPage, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->childAt(inWindow), &enter);
  QDropEvent drop(QPointF(onPage), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->childAt(inWindow), &drop);
  settle();
  EXPECT_EQ(log_, (std::vector<std::string>{"1 1", "19 1"}));
}

TEST_F(InputTest, TheTimerTicksWhileTheWindowIsOpen) {
  int ticks = 0;
  start([&] {
    Window w(window("Clock", {0, 0, 60, 30}).timer(2));
    w.open();
    while (w.accept()) {
      if (event() == Event::Timer) ++ticks;
    }
  });
  // Waits with Qt's event loop running, so the timer can fire. The check below is a lower bound
  // because the exact number of ticks in that time varies.
  QTest::qWait(150);
  settle();
  EXPECT_GE(ticks, 2);
}

TEST_F(InputTest, ActivatingAWindowOfAnotherThreadMovesTheFocus) {
  // Returns a procedure with its own copy of the caption, since the thread uses it after this call
  // has returned.
  auto child = [this](std::string caption) {
    return [this, caption] {
      Window w(window(caption, {10, 10, 100, 50}).mdi());
      w.open();
      while (w.accept()) {
        if (event() == Event::GainFocus || event() == Event::LoseFocus)
          log_.push_back(caption + " " + std::to_string(event()));
      }
    };
  };
  start([&] {
    Window frame(window("Tools", {0, 0, 400, 300}).frame());
    frame.open();
    ui::start(child("A"));
    ui::start(child("B"));
    while (frame.accept()) {
    }
  });
  QMdiArea* area = view("Tools").mdiArea();
  // The view's outer widget is the QMdiSubWindow for a window opened with mdi(), and that is what
  // the area activates.
  auto sub = [&](const std::string& caption) { return qobject_cast<QMdiSubWindow*>(view(caption).outer()); };
  // The two threads open their windows in either order: B is made the active one first.
  area->setActiveSubWindow(sub("A"));
  settle();
  area->setActiveSubWindow(sub("B"));
  settle();
  // Drops the events from opening and from the two preparing activations, so that the single move
  // from B to A is what gets compared.
  log_.clear();
  area->setActiveSubWindow(sub("A"));
  settle();
  // The two windows write from different threads and either may come first, so the entries are
  // sorted: A gains the focus with 518 and B loses it with 517.
  std::sort(log_.begin(), log_.end());
  EXPECT_EQ(log_, (std::vector<std::string>{"A 518", "B 517"}));
  log_.clear();
  area->setActiveSubWindow(sub("A"));  // already the active one: nothing moves
  settle();
  EXPECT_TRUE(log_.empty());
}

// The frame's tool bar shows and presses the active window's buttons; the status bar shows the
// status text of the focused control.
TEST_F(InputTest, TheFramesToolBarActsInTheActiveWindowAndTheStatusBarShowsTheFocusedControlsText) {
  start([&] {
    Window frame(window("Tools", {0, 0, 400, 300})
                     .frame()
                     .status({-1})
                     .toolbar({toolButton("?Tool:Next", toolbar::Next, "", "Next").disable(),
                               toolButton("?Tool:Help", toolbar::Help, "", "Help").disable()}));
    frame.open();
    ui::start([&] {
      Window w(window("Form", {10, 10, 120, 60})
                   .mdi()
                   .controls({entry("?Name", "@s10", {4, 4, 60, 10}).msg("The customer's name"),
                              entry("?Town", "@s10", {4, 18, 60, 10})}));
      w.open();
      // The frame declares both buttons disabled. Form enables Next and gives it a tip, and leaves
      // Help alone, so the checks below see one button of each kind.
      w.enable(toolbar::Next);
      w.setProp(toolbar::Next, Prop::Tip, "Go to next record");
      while (w.accept()) {
        if (accepted() != 0) log_.push_back("accepted " + std::to_string(accepted()));
      }
    });
    while (frame.accept()) {
    }
  });
  QToolBar* bar = view("Tools").shell()->findChild<QToolBar*>("toolbar");
  ASSERT_NE(bar, nullptr);
  QAction* next = bar->findChild<QAction*>("?Tool:Next");
  QAction* help = bar->findChild<QAction*>("?Tool:Help");
  ASSERT_TRUE(next && help);
  EXPECT_TRUE(next->isEnabled());
  EXPECT_EQ(next->toolTip(), "Go to next record");
  EXPECT_FALSE(help->isEnabled());
  next->trigger();
  settle();
  // 2008 is the number of toolbar::Next. Form's loop logs it, though the button is on the frame.
  EXPECT_EQ(log_, std::vector<std::string>{"accepted 2008"});

  focus(control("Form", "?Name"));
  EXPECT_EQ(view("Tools").shell()->statusBar()->currentMessage(), "The customer's name");
  focus(control("Form", "?Town"));
  // ?Town has no status text, so the one left by ?Name has to be cleared and must not stay on the
  // bar.
  EXPECT_EQ(view("Tools").shell()->statusBar()->currentMessage(), "");
}

TEST_F(InputTest, AWindowBelowAnotherOfItsThreadTakesNoInput) {
  start([&] {
    Window browse(window("Browse", {0, 0, 120, 60}).controls({button("?Insert", "&Insert", {4, 4, 40, 14})}));
    browse.open();
    while (browse.accept()) {
      if (accepted() != browse.number("?Insert")) continue;
      log_.push_back("insert");
      // Opened from inside Browse's loop on the same thread. Until this inner loop ends,
      // browse.accept() is not called again.
      Window form(window("Form", {20, 20, 100, 50}).controls({button("?OK", "OK", {4, 4, 30, 14})}));
      form.open();
      while (form.accept()) {
        if (accepted() == form.number("?OK")) post(Event::CloseWindow);
      }
    }
  });
  QWidget* insert = control("Browse", "?Insert");
  click(insert);
  settle();
  click(insert);  // the form is open above it
  settle();
  EXPECT_EQ(log_, std::vector<std::string>{"insert"});
  click(control("Form", "?OK"));
  settle();
  click(insert);
  settle();
  // The click made while the form was open is neither acted on nor kept for later: two entries
  // come from three clicks on ?Insert.
  EXPECT_EQ(log_, (std::vector<std::string>{"insert", "insert"}));
}

TEST_F(InputTest, APlaceAndSizeSetByTheUserAreReadBackAndOnlyAResizeIsASizedEvent) {
  Rect read;
  int sized = 0;
  start([&] {
    Window frame(window("Tools", {0, 0, 400, 300}).frame());
    frame.open();
    Window w(
        window("Sized", {10, 10, 100, 60}).mdi().resizable().controls({button("?Where", "Where", {4, 4, 30, 14})}));
    w.open();
    while (w.accept()) {
      if (event() == Event::Sized) ++sized;
      // Reads the place on a press as well as on a resize, because a mere move raises no Sized
      // event and would otherwise go unseen. Control number 0 addresses the window itself.
      if (event() == Event::Sized || accepted() == w.number("?Where")) {
        read = Rect{w.propNumber(0, Prop::X), w.propNumber(0, Prop::Y), w.propNumber(0, Prop::Width),
                    w.propNumber(0, Prop::Height)};
      }
    }
  });
  WindowView& v = view("Sized");
  // The declared size, 100 by 60, is that of the client area. The outer widget is larger by its
  // frame and title, which is why the resize below adds to its present size.
  EXPECT_EQ(v.shell()->centralWidget()->size(), v.units().rect({0, 0, 100, 60}).size());
  QWidget* outer = v.outer();
  outer->move(v.units().point({30, 20}));
  QTest::qWait(200);  // moves and resizes are gathered before they are reported
  settle();
  click(control("Sized", "?Where"));
  settle();
  EXPECT_EQ(read, (Rect{30, 20, 100, 60}));
  EXPECT_EQ(sized, 0);  // only moved

  outer->resize(outer->size() + QSize(v.units().x(20), v.units().y(16)));
  QTest::qWait(200);
  settle();
  // 100 + 20 and 60 + 16 give 120 by 76. No press is needed this time, since the Sized event makes
  // the procedure read the values.
  EXPECT_EQ(read, (Rect{30, 20, 120, 76}));
  EXPECT_EQ(sized, 1);

  outer->showMaximized();
  QTest::qWait(200);
  settle();
  EXPECT_EQ(view("Sized").props().at, (Rect{30, 20, 120, 76}));  // kept for when it is restored
  EXPECT_TRUE(view("Sized").props().maximised);
  // Maximising counts as a resize, the second one, though the stored place keeps its values from
  // before.
  EXPECT_EQ(sized, 2);
}

TEST_F(InputTest, TheFocusTheUserMovesReachesTheProgramAndASelectAlwaysTakesItBack) {
  // These hide the fixture's members of the same names, so the window and the checks in this test
  // use the locals.
  String<20> name;
  std::int32_t age = 0;
  start([&] {
    Window w(window("Focus", {0, 0, 150, 60})
                 .controls({
                     entry("?Name", "@s20", {40, 4, 60, 10}).use(name),
                     entry("?Age", "@n3", {40, 18, 20, 10}).use(age),
                     button("?OK", "OK", {40, 40, 30, 14}),
                 }));
    w.open();
    while (w.accept()) {
      if (event() == Event::Selecting || event() == Event::Selected || event() == Event::Rejected) note(w);
      // Selecting the refused entry again is the program's answer to the rejection. Without it the
      // user's Tab would leave the focus on ?OK.
      if (event() == Event::Rejected) w.select(field());
    }
  });
  auto* age_edit = controlAs<QLineEdit>("Focus", "?Age");
  focus(age_edit);
  settle();
  EXPECT_EQ(log_, (std::vector<std::string>{"258 2", "257 2"}));
  // The user types what the picture does not take and tabs on to OK: the entry is rejected and
  // selected again, though the program held the focus there already.
  QTest::keyClicks(age_edit, "old");
  QTest::keyClick(age_edit, Qt::Key_Tab);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), age_edit);
  // The second "258 2" and "257 2" come from that select(). It has to act although the program's
  // focus was on 2 the whole time, because the user had moved the Qt focus away.
  EXPECT_EQ(log_, (std::vector<std::string>{"258 2", "257 2", "26 2", "258 2", "257 2"}));
  EXPECT_EQ(view("Focus").props().focus, 2);

  age_edit->selectAll();
  QTest::keyClicks(age_edit, "7");
  QTest::keyClick(age_edit, Qt::Key_Tab);
  settle();
  EXPECT_EQ(age, 7);
  EXPECT_EQ(log_.back(), "257 3");  // the user's move to OK stands
  EXPECT_EQ(view("Focus").props().focus, 3);
  EXPECT_EQ(QApplication::focusWidget(), control("Focus", "?OK"));
}

TEST_F(InputTest, AColumnEdgeTheUserDragsGivesTheColumnItsWidth) {
  fill(2);
  std::vector<std::string> widths;
  start([&] {
    Window w(window("Columns", {0, 0, 200, 100})
                 .controls({
                     list("?List", {4, 4, 180, 60}, "30R(2)|M~Id~@n3@80L(2)~Name~@s20@").from(people),
                     button("?Read", "Read", {4, 70, 30, 14}),
                 }));
    w.open();
    while (w.accept()) {
      // The widths are read on demand, by a button, because the drag is expected to update the
      // property without the procedure doing anything. Columns count from 1 here and from 0 in
      // resizeSection().
      if (accepted() == w.number("?Read")) {
        widths.push_back(w.prop(1, Prop::ColumnWidth, 1) + " " + w.prop(1, Prop::ColumnWidth, 2));
      }
    }
  });
  WindowView& v = view("Columns");
  auto* table = control("Columns", "?List")->findChild<QTableWidget*>("rows");
  table->horizontalHeader()->resizeSection(0, v.units().x(44));
  table->horizontalHeader()->resizeSection(1, v.units().x(60));  // not resizable: not reported
  QTest::qWait(200);                                             // a drag is reported once the edge rests
  settle();
  click(control("Columns", "?Read"));
  settle();
  // The first column takes the dragged width of 44 units; the second still has the 80 of its
  // format, although its section was resized too.
  EXPECT_EQ(widths, std::vector<std::string>{"44 80"});
  EXPECT_EQ(table->columnWidth(0), v.units().x(44));
}

// The opposite direction from the user's moves and resizes: the procedure sets the properties and
// the Qt window has to follow.
TEST_F(InputTest, PlaceSizeAndStateSetByTheProgramAreShown) {
  start([&] {
    Window frame(window("Tools", {0, 0, 400, 300}).frame());
    frame.open();
    Window w(window("Sized", {10, 10, 100, 60}).mdi().resizable().controls({button("?Go", "Go", {4, 4, 30, 14})}));
    w.open();
    int presses = 0;
    while (w.accept()) {
      if (accepted() != w.number("?Go")) continue;
      // The first press changes place and width, the second maximises, so the plain values can be
      // checked before the window fills the frame.
      if (++presses == 1) {
        w.setProp(0, Prop::X, 40);
        w.setProp(0, Prop::Width, 140);
      } else {
        w.setProp(0, Prop::Maximised, 1);
      }
    }
  });
  WindowView& v = view("Sized");
  click(control("Sized", "?Go"));
  settle();
  // X was set to 40 and Y was never touched, so the window stands at 40,10. In the same way the
  // width becomes 140, measured on the client area.
  EXPECT_EQ(v.outer()->pos(), v.units().point({40, 10}));
  EXPECT_EQ(v.shell()->centralWidget()->width(), v.units().x(140));
  click(control("Sized", "?Go"));
  settle();
  EXPECT_TRUE(v.outer()->isMaximized());
}

// The two windows run on separate threads. The source hears that its field was dragged and the
// target that it was dropped, and dragId() gives both the same "FIELD".
TEST_F(InputTest, ADropOnAWindowOfAnotherThreadReachesBothThreads) {
  start([&] {
    Window source(
        window("Fields", {0, 0, 100, 80}).controls({list("?Fields", {4, 4, 90, 60}, "80L~Field~@s10@").drag("FIELD")}));
    source.open();
    ui::start([&] {
      Window page(window("Page", {120, 0, 200, 150}).controls({region("?Page", {4, 4, 190, 140}).drop("FIELD")}));
      page.open();
      while (page.accept()) {
        if (event() == Event::Drop) {
          log_.push_back("drop " + std::to_string(field()) + " " + dragId() + " at " + std::to_string(mouse().x) + "," +
                         std::to_string(mouse().y));
        }
      }
    });
    while (source.accept()) {
      if (event() == Event::Drag) log_.push_back("drag " + std::to_string(field()) + " " + dragId());
    }
  });
  QWidget* page = control("Page", "?Page");
  QMimeData data;
  // Window id and control number of the source, the list being control 1 of Fields. The drop
  // happens on another window, so the id is what leads back to the source.
  data.setData(drag_format, QByteArray::number(static_cast<qulonglong>(view("Fields").id())) + " 1");
  QDragEnterEvent enter(QPoint(20, 16), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(page, &enter);
  // The region accepts the drag on entry because its drop("FIELD") matches the list's
  // drag("FIELD").
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 16), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(page, &drop);
  settle();
  // The event gives the point in the region's pixels, while the program sees units of the window's
  // client area. The expected values are therefore computed through the view.
  ui::Point at = view("Page").clientPoint(page->mapToGlobal(QPoint(20, 16)));
  // The log is compared unsorted, although two threads write to it: the source's drag entry must
  // come before the target's drop.
  EXPECT_EQ(log_, (std::vector<std::string>{"drag 1 FIELD",
                                            "drop 1 FIELD at " + std::to_string(at.x) + "," + std::to_string(at.y)}));
}

}  // namespace
}  // namespace rt::qt
