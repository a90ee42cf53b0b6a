// Dialogs asked by a program thread are shown by the front and answered back to that thread.
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "runtime/qt/desktop.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/window.h"
#include "tests/runtime/qt/qt_fixture.h"

namespace rt::qt {
namespace {

using namespace rt::ui;

struct DialogTest : QtFixture {
  // Expects exactly one open dialog and returns it as a W, or nullptr when none is open or the
  // first is of another class. A wrong count is only reported and the test runs on, so callers
  // assert on the pointer before they use it.
  template <class W>
  W* openDialog() {
    std::vector<QWidget*> open = run_->desktop().dialogs();
    EXPECT_EQ(open.size(), 1u);
    return open.empty() ? nullptr : qobject_cast<W*>(open.front());
  }
};

TEST_F(DialogTest, AMessageBoxAnsweredInTheFrontReachesTheAskingThread) {
  int answer = 0;
  start([&] {
    Window w(window("Browse", {0, 0, 100, 60}).controls({button("?Delete", "&Delete", {4, 4, 40, 14})}));
    w.open();
    while (w.accept()) {
      if (accepted() == w.number("?Delete")) {
        // The `|` in the text comes out as a line break in the box. No is the default button, so
        // it must be one of the buttons offered.
        answer = message("Are you sure?|It goes for good.", "Confirm Delete", Icon::Question,
                         Button::Yes | Button::No | Button::Cancel, Button::No);
      }
    }
  });
  click(control("Browse", "?Delete"));
  settle();
  auto* box = openDialog<QMessageBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), "Confirm Delete");
  EXPECT_EQ(box->text(), "Are you sure?\nIt goes for good.");
  EXPECT_EQ(box->icon(), QMessageBox::Question);
  EXPECT_EQ(box->buttons().size(), 3);
  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
  // While the thread waits, its window takes no input.
  click(control("Browse", "?Delete"));
  settle();
  EXPECT_EQ(run_->desktop().dialogs().size(), 1u);

  // Yes is neither the default button nor the starting value 0, so reading it back proves that
  // this very press reached the thread.
  click(box->button(QMessageBox::Yes));
  settle();
  EXPECT_EQ(answer, Button::Yes);
  EXPECT_TRUE(run_->desktop().dialogs().empty());
}

TEST_F(DialogTest, APopupAnswersTheItemChosenOrNothing) {
  std::vector<int> answers;
  start([&] {
    Window w(window("Browse", {0, 0, 100, 60}).controls({button("?Menu", "&Menu", {4, 4, 40, 14})}));
    w.open();
    while (w.accept()) {
      // In the menu text `|` parts the items, a leading `~` disables one, a lone `-` is a
      // separator and braces hold a submenu.
      if (accepted() == w.number("?Menu"))
        answers.push_back(w.popup("&Insert|~&Change|-|More{&Select}", Point{10, 10}));
    }
  });
  click(control("Browse", "?Menu"));
  settle();
  auto* menu = openDialog<QMenu>();
  ASSERT_NE(menu, nullptr);
  QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0]->text(), "&Insert");
  EXPECT_FALSE(items[1]->isEnabled());
  EXPECT_TRUE(items[2]->isSeparator());
  QMenu* more = items[3]->menu();
  ASSERT_NE(more, nullptr);
  more->actions()[0]->trigger();
  settle();
  // "&Select" stands fifth in the text yet answers 3, so the number to expect is not the position
  // in the text.
  ASSERT_EQ(answers, std::vector<int>{3});

  click(control("Browse", "?Menu"));
  settle();
  menu = openDialog<QMenu>();
  ASSERT_NE(menu, nullptr);
  // A menu closed without a choice still returns to the caller: the 0 is pushed as a second entry.
  menu->close();
  settle();
  EXPECT_EQ(answers, (std::vector<int>{3, 0}));
}

TEST_F(DialogTest, ColourAndFontDialogsAnswerWhatWasChosen) {
  int colour = 0x0000FF;
  // Both flags start as the opposite of what is expected below, so a call that never returned
  // would fail the test.
  bool chose_colour = false;
  Font font{"Arial", 10, 0x00FF00, font_style::Normal};
  bool chose_font = true;
  start([&] {
    Window w(window("Pick", {0, 0, 100, 60}).controls({button("?Go", "Go", {4, 4, 40, 14})}));
    w.open();
    while (w.accept()) {
      if (accepted() != w.number("?Go")) continue;
      chose_colour = colourDialog("Colour", colour);
      chose_font = fontDialog("Font", font);
    }
  });
  click(control("Pick", "?Go"));
  settle();
  auto* colours = openDialog<QDialog>();
  ASSERT_NE(colours, nullptr);
  EXPECT_EQ(colours->windowTitle(), "Colour");
  // Set by name because openDialog hands back a plain QDialog. On a dialog without such a property
  // this would change no colour, and the check of `colour` would fail.
  colours->setProperty("currentColor", QColor(0x11, 0x22, 0x33));
  colours->accept();
  settle();
  EXPECT_TRUE(chose_colour);
  // Red is the lowest byte: red 0x11, green 0x22 and blue 0x33 read back as 0x332211.
  EXPECT_EQ(colour, 0x332211);

  // No second click is needed: the thread goes straight from the colour dialog to the font dialog.
  auto* fonts = openDialog<QDialog>();
  ASSERT_NE(fonts, nullptr);
  fonts->reject();
  settle();
  EXPECT_FALSE(chose_font);
  EXPECT_EQ(font.face, "Arial");
}

TEST_F(DialogTest, ThePrinterSetUpAnswersWhetherItWasConfirmed) {
  // A list rather than a flag, so that a single false shows the call returned exactly once.
  std::vector<bool> confirmed;
  start([&] {
    Window w(window("Main", {0, 0, 100, 60}).controls({button("?Setup", "Setup", {4, 4, 40, 14})}));
    w.open();
    while (w.accept()) {
      if (accepted() == w.number("?Setup")) confirmed.push_back(printerSetup());
    }
  });
  click(control("Main", "?Setup"));
  settle();
  auto* setup = openDialog<QDialog>();
  ASSERT_NE(setup, nullptr);
  setup->reject();
  settle();
  EXPECT_TRUE(run_->desktop().dialogs().empty());
  EXPECT_EQ(confirmed, std::vector<bool>{false});
}

}  // namespace
}  // namespace rt::qt
