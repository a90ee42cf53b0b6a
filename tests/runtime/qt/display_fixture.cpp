/*
 * Drives a program through real X input and judges its windows by comparing the pixels on the
 * screen with what each window renders. start() makes the run that the lookups, settle() and the
 * input methods rely on, so it comes first in a test; TearDown() drops it. Input waits for its
 * target to be ready, sends one xdotool command and settles. Checks poll through waitFor(), which
 * keeps both the Qt event loop and the program going, because the X server and the window manager
 * answer in their own time.
 */
#include "tests/runtime/qt/display_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "runtime/qt/strings.h"
#include "tests/support/x_server.h"

namespace rt::qt {
namespace {

// The QApplication belongs to this thread, so input and paint events are handled only while this
// loop turns. The short sleep keeps it from using a whole processor.
void processEventsFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

// Blocks this thread without running the event loop, so Qt handles the input only once the caller
// settles. A tool that does not start, runs too long or exits with an error is reported, and the
// test goes on.
void xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start("xdotool", arguments);
  if (!tool.waitForFinished(static_cast<int>(fixture::patience().count())) || tool.exitCode() != 0) {
    ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString() << ": "
                  << tool.readAllStandardError().toStdString();
  }
}

// Callers append button commands to these arguments, so that one xdotool run does the move and the
// press in order.
QStringList at(QPoint global) { return {"mousemove", QString::number(global.x()), QString::number(global.y())}; }

// Where the program's windows above `window` are on the screen: popups, and the windows it owns
// (its dialogs, message boxes and the windows of its own opened over it), which the window manager
// keeps above it.
QRegion windowsAbove(const QWidget* window) {
  QRegion covered;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window || !other->isVisible()) continue;
    bool owned = false;
    // The climb passes through every ancestor, so a message box over a dialog over `window` counts
    // as owned too.
    for (const QWidget* owner = other->parentWidget(); owner && !owned; owner = owner->parentWidget()) {
      owned = owner->window() == window;
    }
    if (owned || other->windowType() == Qt::Popup) covered += other->frameGeometry();
  }
  return covered;
}

// How much of `own` the screen shows at `place`, outside `covered`: the share of its pixels
// within a small difference of the screen's.
double shownShare(const QImage& own, const QImage& screen, QPoint place, const QRegion& covered) {
  // Pixels off the screen or covered enter neither count. Of a window of 6000 pixels with 1000
  // covered, 5000 are judged, and 4500 of them must match for a share of 0.9.
  long same = 0;
  long all = 0;
  for (int y = 0; y < own.height(); ++y) {
    for (int x = 0; x < own.width(); ++x) {
      QPoint on = place + QPoint(x, y);
      if (!screen.rect().contains(on) || covered.contains(on)) continue;
      ++all;
      QRgb a = own.pixel(x, y);
      QRgb b = screen.pixel(on);
      // The three channel differences are summed: 8, 8 and 7 make 23 and still match, 8, 8 and 8
      // do not.
      if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 24) ++same;
    }
  }
  // A window with no pixel to judge gets 0, so one wholly covered or off the screen does not pass
  // as shown.
  return all == 0 ? 0 : static_cast<double>(same) / static_cast<double>(all);
}

// An image without pixels counts as uniform, so an empty grab fails the checks that look for
// content.
bool uniform(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    }
  }
  return true;
}

// Where the pictures of the screen go: display-shots/ in the folder the tests started in (a test
// may move to a scratch folder).
QString& shotsFolder() {
  static QString folder;
  return folder;
}

// Qt shows a button pressed by its access letter down a moment before it gives the press.
bool buttonShownDown() {
  const QWidgetList widgets = QApplication::allWidgets();
  return std::any_of(widgets.begin(), widgets.end(), [](const QWidget* w) {
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && button->isVisible() && button->isDown();
  });
}

}  // namespace

void DisplayFixture::SetUpTestSuite() {
  // Runs once for each test suite, but a process can have only one QApplication: later suites use
  // the first one and its server.
  if (qApp) return;
  shotsFolder() = QDir::current().absoluteFilePath("display-shots");
  // The server has to be up before the QApplication below is made, since its constructor connects
  // to the display.
  static fixture::XServer server;
  qputenv("QT_QPA_PLATFORM", "xcb");
  // QApplication keeps referring to argc and argv for as long as it lives, so they must outlast
  // this function.
  static int argc = 1;
  static char name[] = "display_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  // The application outlives each test's program, so closing one program's last window must not
  // ask it to quit.
  QApplication::setQuitOnLastWindowClosed(false);
}

// Drops the run while log_ still exists. log_ is declared after run_, so the destructor would
// destroy it first, and the program thread writes to it.
void DisplayFixture::TearDown() { run_.reset(); }

void DisplayFixture::start(std::function<void()> main) {
  run_ = std::make_unique<QtRun>(std::move(main));
  settle();
}

void DisplayFixture::settle() {
  // The X server hands the input over while the event loop runs.
  processEventsFor(100);
  // A failure here returns from settle() only; the method that called it carries on.
  ASSERT_TRUE(run_->settle(fixture::patience())) << "the program did not settle";
  processEventsFor(50);
}

bool DisplayFixture::waitFor(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  return fixture::waitUntil(
      [this] {
        // Unlike in settle(), a program that has not settled is no failure here: the result is
        // dropped and `done` alone decides.
        processEventsFor(50);
        if (run_) run_->settle(fixture::patience());
      },
      done, bound);
}

WindowView& DisplayFixture::view(const std::string& caption) {
  // On a loaded machine the X server may hand a click over only after the program settled, so
  // the window it opens is awaited before the test gives up on it.
  WindowView* found = nullptr;
  waitFor([&] {
    // The search does not stop at the first match: when several windows share the caption, the
    // last in the list, the newest, is returned.
    for (WindowView* v : run_->desktop().windows()) {
      if (v->props().caption == caption) found = v;
    }
    return found != nullptr;
  });
  if (!found) throw std::runtime_error("no window " + caption);
  return *found;
}

// Does not wait, unlike view(), so a test can check that a window has closed without sitting out
// the bound.
bool DisplayFixture::isOpen(const std::string& caption) {
  std::vector<WindowView*> open = run_->desktop().windows();
  return std::any_of(open.begin(), open.end(), [&](const WindowView* v) { return v->props().caption == caption; });
}

QWidget* DisplayFixture::control(const std::string& caption, const std::string& use) {
  // The use name, such as "?CANCEL", is the widget's Qt object name, and the search goes through
  // all levels below the shell.
  QWidget* w = view(caption).shell()->findChild<QWidget*>(toQt(use));
  if (!w) throw std::runtime_error("no control " + use + " in " + caption);
  return w;
}

QWidget* DisplayFixture::activeWindow() {
  // A pop-up comes first because Qt keeps reporting the window beneath it as the active one.
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

QWidget* DisplayFixture::popup() {
  waitFor([] { return QApplication::activePopupWidget() != nullptr; });
  return QApplication::activePopupWidget();
}

QWidget* DisplayFixture::inputWindow() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  std::vector<QWidget*> dialogs = run_->desktop().dialogs();
  // Both lists are walked from the end, where the newest stands, and hidden entries are passed
  // over.
  for (auto shown = dialogs.rbegin(); shown != dialogs.rend(); ++shown) {
    if ((*shown)->isVisible()) return (*shown)->window();
  }
  std::vector<WindowView*> windows = run_->desktop().windows();
  for (auto opened = windows.rbegin(); opened != windows.rend(); ++opened) {
    QWidget* outer = (*opened)->outer();
    // A window in the frame's area is not a top-level window, so window() climbs from it to the
    // frame, which is what the window manager activates.
    if (outer->isVisible()) return outer->window();
  }
  return nullptr;
}

void DisplayFixture::awaitKeyboard() {
  waitFor([this] {
    QWidget* window = inputWindow();
    // A pop-up is accepted as it is, since it does not become the active window and waiting for
    // that would use up the whole bound.
    return window && (window->windowType() == Qt::Popup || QApplication::activeWindow() == window);
  });
}

void DisplayFixture::awaitOnScreen(const QWidget* widget) {
  const QWidget* window = widget->window();
  // A click lands on whatever lies at that place on the screen, so the window must be there first.
  // Its rendering and the windows above it are taken anew each round, as both may still change. If
  // time runs out the input is sent all the same.
  waitFor([&] {
    return window->isVisible() &&
           shownShare(const_cast<QWidget*>(window)->grab().toImage().convertToFormat(QImage::Format_RGB32), screen(),
                      window->mapToGlobal(QPoint(0, 0)), windowsAbove(window)) >= 0.9;
  });
}

void DisplayFixture::key(const std::string& keys) {
  awaitKeyboard();
  xdotool({"key", "--delay", "30", QString::fromStdString(keys)});
  settle();
  // While the button is shown down the program has not had the press yet and may look settled.
  // Only the second settle() covers what the press sets off.
  waitFor([] { return !buttonShownDown(); });
  settle();
}

void DisplayFixture::typeText(const std::string& text) {
  awaitKeyboard();
  xdotool({"type", "--delay", "30", QString::fromStdString(text)});
  settle();
}

void DisplayFixture::click(const QWidget* widget, QPoint point, int button, int times) {
  awaitOnScreen(widget);
  // QPoint(0, 0) is null in Qt, so it means the middle, not the corner. In a widget of 40 by 14
  // the middle is (19, 6).
  QPoint global = widget->mapToGlobal(point.isNull() ? widget->rect().center() : point);
  xdotool(at(global) << "click"
                     << "--repeat" << QString::number(times) << "--delay"
                     << "80" << QString::number(button));
  settle();
}

void DisplayFixture::drag(const QWidget* from, QPoint fromAt, const QWidget* to, QPoint toAt) {
  awaitOnScreen(from);
  awaitOnScreen(to);
  QPoint start = from->mapToGlobal(fromAt);
  QPoint end = to->mapToGlobal(toAt);
  QPoint middle = (start + end) / 2;
  // The first move, 12 pixels each way, exceeds Qt's default drag distance of 10. From (100, 100)
  // to (300, 200) the pointer goes by (112, 112) and (200, 150) to (300, 200), then (301, 201).
  // The button is let go at that last point, so `toAt` needs a pixel of room to its right and
  // below.
  xdotool(at(start) << "mousedown"
                    << "1"
                    << "sleep"
                    << "0.2" << at(start + QPoint(12, 12)) << "sleep"
                    << "0.2" << at(middle) << "sleep"
                    << "0.2" << at(end) << "sleep"
                    << "0.3" << at(end + QPoint(1, 1)) << "sleep"
                    << "0.2"
                    << "mouseup"
                    << "1");
  settle();
}

void DisplayFixture::activateFromWindowManager(const QWidget* window) {
  // Only asks, and does not settle: the caller has to wait for the window to become active, as
  // expectInFront() does.
  xdotool({"windowactivate", QString::number(window->window()->winId())});
}

QImage DisplayFixture::screen() {
  // Window 0 stands for the whole screen. The format is the one the window grabs are converted to,
  // so pixels compare directly.
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void DisplayFixture::expectShown(const QWidget* widget, const std::string& step) {
  ASSERT_NE(widget, nullptr) << step;
  expectOnScreen(*widget->window(), windowsAbove(widget->window()), step);
}

void DisplayFixture::expectInFront(const QWidget* widget, const std::string& step) {
  ASSERT_NE(widget, nullptr) << step;
  const QWidget* window = widget->window();
  // The window manager activates a new window once it has mapped it.
  waitFor([window] { return QApplication::activeWindow() == window; });
  EXPECT_EQ(QApplication::activeWindow(), window)
      << step << ": \"" << window->windowTitle().toStdString() << "\" is not the active window";
  // With nothing given as covered, pixels hidden by another window count as differing and lower
  // the share.
  expectOnScreen(*window, {}, step);
}

void DisplayFixture::expectOnScreen(const QWidget& window, const QRegion& covered, const std::string& step) {
  // Kept outside the polling so that the saved picture and the messages show the very round that
  // was judged last.
  QImage own;
  QImage shown;
  double share = 0;
  // The window manager maps a new window and the program paints it a moment later.
  waitFor([&] {
    own = const_cast<QWidget&>(window).grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown = screen();
    share = shownShare(own, shown, window.mapToGlobal(QPoint(0, 0)), covered);
    return share >= 0.9;
  });
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QDir().mkpath(shotsFolder());
  QString file = QString("%1/%2-%3.png").arg(shotsFolder(), test->name(), QString::fromStdString(step));
  shown.save(file);
  // A blank window over a blank screen would match in full, so the share alone does not prove that
  // anything was drawn.
  EXPECT_FALSE(uniform(own)) << step << ": the window renders nothing";
  EXPECT_GE(share, 0.9) << step << ": the screen does not show \"" << window.windowTitle().toStdString()
                        << "\" as it renders itself (see " << file.toStdString() << ")";
}

QMargins DisplayFixture::frameMargins(const QWidget* window) {
  QWindow* native = window->windowHandle();
  if (!native) return {};
  // A window that never gets a frame uses up the wait and then reports its margins as they are,
  // which leaves expectTitled() to fail.
  waitFor([native] { return native->frameMargins().top() > 0; });
  return native->frameMargins();
}

void DisplayFixture::expectTitled(const WindowView& window) {
  const QWidget* outer = window.outer();
  ASSERT_TRUE(outer->isWindow()) << window.props().caption;
  QRect client = outer->geometry();
  QRect frame = client.marginsAdded(frameMargins(outer));
  // With the client at 50 and a top margin of 22 the frame starts at 28, and 22 passes. A thin
  // border of a few pixels would not count as a title bar.
  EXPECT_GT(client.top() - frame.top(), 8) << window.props().caption << ": no title bar";
  EXPECT_GE(frame.top(), 0) << window.props().caption << ": the title bar is off the screen";
  // The strip between the frame's top and the client's. One single colour means that no caption or
  // buttons were drawn in it.
  QImage bar = screen().copy(QRect(frame.left(), frame.top(), frame.width(), client.top() - frame.top()));
  EXPECT_FALSE(bar.isNull() || uniform(bar)) << window.props().caption << ": the title bar shows nothing";
  EXPECT_EQ(outer->windowTitle().toStdString(), window.props().caption);
}

void DisplayFixture::expectWhole(const WindowView& window, const std::string& step) {
  const QWidget* outer = window.outer();
  const WindowView* frame = run_->desktop().frame();
  QMdiArea* area = frame ? frame->mdiArea() : nullptr;
  // Without a frame, without an area in it, or with the window outside that area, the window
  // stands on its own and is held against the screen.
  if (!area || outer->parentWidget() != area->viewport()) {
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(outer->frameGeometry()))
        << step << ": \"" << window.props().caption << "\" reaches past the screen";
    return;
  }
  QRect at = outer->geometry();
  QRect view = area->viewport()->rect();
  const QScrollBar* across = area->horizontalScrollBar();
  const QScrollBar* down = area->verticalScrollBar();
  // Positions in the viewport shift as it scrolls, so the scrolled distance is added back: a left
  // edge at -30 after scrolling 40 lies at 10, within reach.
  EXPECT_GE(at.left() + across->value(), 0) << step << ": its left part lies out of reach";
  EXPECT_GE(at.top() + down->value(), 0) << step << ": its top lies out of reach";
  // What sticks out must not exceed the scrolling still left. A right edge at 699 in a view ending
  // at 499 needs 200; with a maximum of 250 and 40 already scrolled, 210 remain.
  EXPECT_LE(at.right() - view.right(), across->maximum() - across->value())
      << step << ": its right part lies out of reach";
  EXPECT_LE(at.bottom() - view.bottom(), down->maximum() - down->value()) << step << ": its bottom lies out of reach";
}

void DisplayFixture::expectShownWhole(const WindowView& window, const std::string& step) {
  expectShown(window.shell(), step);
  expectWhole(window, step);
}

void DisplayFixture::expectRefusedTextStopsEveryPress(const std::string& form, QLineEdit* entry,
                                                      const std::vector<Press>& presses,
                                                      const std::function<std::vector<std::string>()>& stored) {
  ASSERT_NE(entry, nullptr);
  // Both are taken before any input, as the reference for the checks after each press and for the
  // text typed back at the end.
  const std::vector<std::string> before = stored();
  const QString shown = entry->text();
  click(entry);
  key("ctrl+a");
  typeText("12x");
  for (const Press& press : presses) {
    press.press();
    // Stops the test at once if the form has closed, because `entry` belongs to it and must not be
    // read afterwards. The refused text is typed only once, so each press has to leave it in place
    // for the next.
    ASSERT_TRUE(isOpen(form)) << press.way;
    EXPECT_EQ(entry->text().toStdString(), "12x") << press.way;
    EXPECT_EQ(stored(), before) << press.way;
    expectShown(view(form).shell(), "refused-" + press.way);
  }
  click(entry);
  key("ctrl+a");
  // Spaces around the first text are not typed back.
  typeText(shown.trimmed().toStdString());
  click(control(form, "?CANCEL"));
  EXPECT_FALSE(isOpen(form));
  EXPECT_EQ(stored(), before);
}

}  // namespace rt::qt
