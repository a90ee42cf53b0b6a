// Dialog units, key codes and colours between the run-time and Qt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <string>

#include "runtime/qt/dialog_units.h"
#include "runtime/qt/keys.h"
#include "runtime/qt/look.h"
#include "runtime/ui/events.h"
#include "tests/runtime/qt/qt_fixture.h"

namespace rt::qt {
namespace {

using UnitsKeys = QtFixture;

// Four units across make one character width and eight units down one character height. Rounding
// to pixels must not lose a unit on the way back, for small and negative counts too.
TEST_F(UnitsKeys, DialogUnitsFollowTheFontAndSurviveTheRoundTrip) {
  QFont small = windowFont({"", 8, -1, 0});
  QFont large = windowFont({"", 16, -1, 0});
  DialogUnits a(small);
  DialogUnits b(large);
  EXPECT_EQ(a.x(4), a.charWidth());
  EXPECT_EQ(a.y(8), a.charHeight());
  EXPECT_GT(b.x(100), a.x(100));
  EXPECT_GT(b.y(100), a.y(100));
  for (int units : {0, 1, 3, 7, 10, 45, 124, 300, -20}) {
    EXPECT_EQ(a.unitsX(a.x(units)), units);
    EXPECT_EQ(a.unitsY(a.y(units)), units);
  }
}

// Shift is added to the key's code, so Shift with A gives K::Shift + 'A'. The Shift key pressed
// alone gives 0.
TEST_F(UnitsKeys, KeysMapBothWays) {
  namespace K = ui::Key;
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int code;
  };
  for (Case c : {Case{Qt::Key_A, Qt::NoModifier, 'A'}, Case{Qt::Key_A, Qt::ShiftModifier, K::Shift + 'A'},
                 Case{Qt::Key_Return, Qt::ControlModifier, K::CtrlEnter}, Case{Qt::Key_F6, Qt::NoModifier, K::F(6)},
                 Case{Qt::Key_Down, Qt::NoModifier, K::Down}, Case{Qt::Key_Menu, Qt::NoModifier, K::Apps},
                 Case{Qt::Key_Insert, Qt::NoModifier, K::Insert}, Case{Qt::Key_F4, Qt::AltModifier, K::AltF4},
                 Case{Qt::Key_Delete, Qt::NoModifier, K::Delete}, Case{Qt::Key_Period, Qt::NoModifier, 190},
                 Case{Qt::Key_Minus, Qt::NoModifier, 189}, Case{Qt::Key_Shift, Qt::ShiftModifier, 0}}) {
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(keyCode(event), c.code) << c.key;
    // Code 0 stands for no key, so there is no sequence to map back to.
    if (c.code != 0) {
      EXPECT_EQ(keySequence(c.code), QKeySequence(c.key | c.modifiers)) << c.key;
    }
  }
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(keyChar(typed), 'a');
  // A typed character comes as the run-time numbers its key, never as Delete or Insert.
  for (char c : std::string(".-!A;")) {
    // Qt numbers these keys by their ASCII character, so the character itself serves as the key.
    QKeyEvent key(QEvent::KeyPress, c, c == '!' || c == 'A' ? Qt::ShiftModifier : Qt::NoModifier, QString(QChar(c)));
    EXPECT_EQ(keyCode(key), K::ofChar(c)) << c;
    EXPECT_EQ(keyChar(key), c);
  }
  // The Delete key brings the control character 0x7F as its text, which must not count as typing.
  EXPECT_EQ(keyChar(QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)))), 0);
  EXPECT_EQ(mouseCode(Qt::LeftButton, true), K::MouseLeft2);
  EXPECT_EQ(mouseCode(Qt::RightButton, false), K::MouseRight);
}

// The lowest byte is red: 0x0000FF is pure red, and red 0x11, green 0x22, blue 0x33 pack to
// 0x332211. A negative value such as -1 yields no colour.
TEST_F(UnitsKeys, ColoursAreBlueGreenRed) {
  EXPECT_EQ(colour(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(colour(0xFF0000), QColor(0, 0, 255));
  EXPECT_FALSE(colour(-1).has_value());
  EXPECT_EQ(bgr(QColor(0x11, 0x22, 0x33)), 0x332211);
}

}  // namespace
}  // namespace rt::qt
