// Runs a program with the Qt front on a real X server and checks what the screen shows.
//
// The first test of a process starts an X server of its own (Xvfb, on a display number the server
// picks free) with the openbox window manager, and runs Qt on its xcb platform there; both end
// with the process. Input goes through the X server as a user's would (xdotool: keys, typed text,
// clicks and drags at places on the screen). `expectShown` compares the screen, read back from
// the X server, with the window's own rendering, and saves the screen as a picture in
// display-shots/ of the current directory.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QRegion>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/qt/qt_run.h"
#include "runtime/qt/window_view.h"
#include "tests/support/patience.h"

namespace rt::qt {

class DisplayFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void TearDown() override;

  // Starts the program and waits until it waits for the user.
  void start(std::function<void()> main);
  // Waits until the program waits for the user and the screen shows what it left.
  void settle();
  // Settles the program (when one runs) and runs the event loop until `done` answers true; false when it has not
  // after fixture::patience(bound) (tests/support/patience.h). Every wait of a display test for
  // what the program, the X server or the window manager does goes through here.
  bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds bound = fixture::kPatience);
  WindowView& view(const std::string& caption);
  // Whether a window with that caption is open now.
  bool isOpen(const std::string& caption);
  QWidget* control(const std::string& caption, const std::string& use);
  // The top window of the application: a dialog, message box or window the user sees in front.
  QWidget* activeWindow();
  // The pop-up (a menu) the last click or key opened, once it shows; nullptr when none opened.
  QWidget* popup();

  // Input through the X server, as a user gives it: keys once the window manager has given the
  // keyboard to the window they are for, a click or drag once the screen shows its windows where
  // the program placed them (a new window is mapped, placed and painted a moment after it opens).
  // `keys` as xdotool names them ("Return", "F6", "Page_Down").
  void key(const std::string& keys);
  void typeText(const std::string& text);
  // A click at a point of a widget (its middle by default), with button 1 (left) or 3 (right);
  // `times` 2 for a double click.
  void click(const QWidget* widget, QPoint at = {}, int button = 1, int times = 1);
  // Presses the left button on `from`, moves to `to` and lets go there.
  void drag(const QWidget* from, QPoint fromAt, const QWidget* to, QPoint toAt);

  // Asks the window manager to activate the window of `window`, as a user's click on its title bar
  // or the window manager's own choice does.
  void activateFromWindowManager(const QWidget* window);

  // The whole screen as the X server holds it.
  QImage screen();
  // The window `widget` belongs to is on the screen as it renders itself, where none of the
  // program's windows above it covers it; saves the screen as display-shots/<test>-<step>.png.
  void expectShown(const QWidget* widget, const std::string& step);
  // The window `widget` belongs to is the active one, with the keyboard focus, and the screen
  // shows the whole of it as it renders itself: nothing lies above it.
  void expectInFront(const QWidget* widget, const std::string& step);
  // The window manager's frame around `window`, a window of its own, once it has framed it; asked
  // of the window system each time: a widget's own frame geometry can stay as it was before the
  // window manager framed it, when framing it moved nothing.
  QMargins frameMargins(const QWidget* window);
  // A window of its own has the window manager's title bar, on the screen.
  void expectTitled(const WindowView& window);
  // The user can see the whole window: one in the frame's area has its top-left corner inside the
  // area, and the area's scroll bars reach what lies past the area's edges; a window of its own
  // lies on the screen.
  void expectWhole(const WindowView& window, const std::string& step);
  // expectShown of the window, then expectWhole.
  void expectShownWhole(const WindowView& window, const std::string& step);
  // A way of pressing a form's OK button, named for the pictures and the failures.
  struct Press {
    std::string way;
    std::function<void()> press;
  };
  // Types `refused` into `entry` of `form`, a text its picture refuses, and presses OK each way:
  // the form stays open showing the text and `stored` (what the tables hold) stays as it was.
  // Then the entry gets its text back and Cancel closes the form, storing nothing.
  void expectRefusedTextStopsEveryPress(const std::string& form, QLineEdit* entry, const std::vector<Press>& presses,
                                        const std::function<std::vector<std::string>()>& stored);

  std::unique_ptr<QtRun> run_;
  std::vector<std::string> log_;  // written by the program thread, read once it waits

 private:
  // The window the user's keys go to: the pop-up open, else the dialog shown last, else the window
  // of the newest window (the frame for one in the frame's area).
  QWidget* inputWindow();
  // Waits until the window manager has given the keyboard to inputWindow().
  void awaitKeyboard();
  // Waits until the screen shows the window of `widget` as it renders itself.
  void awaitOnScreen(const QWidget* widget);
  // The screen shows `window` as it renders itself outside `covered`; saves the screen.
  void expectOnScreen(const QWidget& window, const QRegion& covered, const std::string& step);
};

}  // namespace rt::qt
