// The Qt front's own windows on a real X server: a frame with a child in its area, a drag from the
// child's list dropped on a window of another thread, with the mouse, as the X server hands it
// over, and windows a thread opens above its others coming to the front with the keyboard focus.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QTableWidget>
#include <QThread>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/qt/dialog_requests.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "tests/runtime/qt/display_fixture.h"

namespace rt::qt {
namespace {

using namespace rt::ui;

struct Field {
  String<10> name;
};

using DisplayTest = DisplayFixture;

// The box of a halted program is titled with the program's name by the window manager; a short
// message ("Disk Error") must not make it too narrow for that title. openbox, as the X server of
// the tests runs it (its default configuration: the Clearlooks theme, padding 3 across and 2 down,
// the title layout icon, label, iconify, maximise, close, the title in sans 8 bold), draws the
// title centred over the title bar in the room its icon and buttons leave on either side, two
// pixels blank at each end and a shadow one pixel wide; a title that does not fit is cut.
TEST_F(DisplayTest, TheHaltBoxIsWideEnoughForTheWholeProgramsNameInTheTitleBar) {
  const QString program = QCoreApplication::applicationName();
  constexpr int kPaddingAcross = 3, kPaddingDown = 2;
  QFont managerFont("Sans", 8, QFont::Bold);
  for (const char* name : {"fenwik", "merlu", "ostrav", "raptiqn", "zepharon"}) {
    SCOPED_TRACE(name);
    QCoreApplication::setApplicationName(name);
    std::unique_ptr<QMessageBox> box = haltBox("Disk Error");
    box->show();
    const QMargins frame = frameMargins(box.get());
    ASSERT_GT(frame.top(), 0) << "the window manager put no title bar on the box";
    expectShown(box.get(), std::string("halt-box-") + name);
    EXPECT_EQ(box->windowTitle().toStdString(), name);
    const int border = frame.left();
    const int barWidth = box->width() + frame.left() + frame.right() - 2 * border;
    const int barHeight = frame.top() - 2 * border;
    const int button = barHeight - 2 * kPaddingDown - 2;
    const int step = button + kPaddingAcross + 1;  // a button and the gap before it
    const int iconSide = kPaddingAcross + 1 + step + 2;
    const int buttonsSide = kPaddingAcross + 1 + 3 * step;
    const int room = barWidth - 2 * std::max(iconSide, buttonsSide);
    const int title = QFontMetrics(managerFont).horizontalAdvance(name) + 2 * 2 + 1;
    EXPECT_GE(room, title) << "the title bar is " << barWidth << " pixels wide, " << barHeight << " high";
    box.reset();
  }
  QCoreApplication::setApplicationName(program);
}

TEST_F(DisplayTest, AFieldDraggedFromAFramesChildDropsOnAWindowOfAnotherThread) {
  Queue<Field> fields{{queueField("NAME", &Field::name)}};
  fields.add({String<10>("Amount")});
  fields.add({String<10>("Date")});
  start([&] {
    Window frame(
        window("Tools", {0, 0, 300, 200}).frame().status({-1}).menus({menu("&File", {item("?Exit", "E&xit")})}));
    frame.open();
    Window source(window("Fields", {10, 10, 100, 80})
                      .mdi()
                      .controls({list("?Fields", {4, 4, 90, 60}, "80L~Field~@s10@").from(fields).drag("FIELD")}));
    source.open();
    ui::start([&] {
      Window page(window("Page", {200, 60, 200, 150})
                      .controls({prompt("?Hint", "Drop a field here", {8, 8, 100, 10}),
                                 region("?Page", {4, 4, 190, 140}).drop("FIELD")}));
      page.open();
      while (page.accept()) {
        if (event() == Event::Drop) log_.push_back("drop " + std::to_string(field()) + " " + dragId());
      }
    });
    while (source.accept()) {
      if (event() == Event::Drag) log_.push_back("drag " + std::to_string(field()) + " " + dragId());
    }
  });
  expectTitled(view("Tools"));
  expectTitled(view("Page"));
  auto* rows = control("Fields", "?Fields")->findChild<QTableWidget*>("rows");
  ASSERT_NE(rows, nullptr);
  expectShown(rows, "frame-and-child");
  expectShown(view("Page").shell(), "page");
  drag(rows->viewport(), rows->visualItemRect(rows->item(1, 0)).center(), control("Page", "?Page"), QPoint(40, 30));
  EXPECT_EQ(log_, (std::vector<std::string>{"drag 1 FIELD", "drop 2 FIELD"}));
  expectShown(view("Page").shell(), "dropped");
}

// A window of its own over the frame opens a child of the frame, which opens a window of its own:
// each comes before the user, and takes what he types.
TEST_F(DisplayTest, AWindowOpenedAboveAnotherOfItsThreadComesToTheFrontAndTakesTheTyping) {
  String<20> name;
  String<20> remark;
  start([&] {
    Window frame(window("Tools", {0, 0, 400, 300}).frame());
    frame.open();
    Window chooser(window("Chooser", {0, 0, 200, 120}).centred().controls({button("?Add", "&Add", {4, 100, 40, 14})}));
    chooser.open();
    while (chooser.accept()) {
      if (accepted() != chooser.number("?Add")) continue;
      Window form(window("Form", {0, 0, 160, 60})
                      .mdi()
                      .centred()
                      .controls({entry("?Name", "@s20", {4, 4, 100, 10}).use(name),
                                 button("?More", "&More", {4, 40, 40, 14})}));
      form.open();
      while (form.accept()) {
        if (accepted() != form.number("?More")) continue;
        Window note(window("Note", {0, 0, 120, 40})
                        .centred()
                        .controls({entry("?Remark", "@s20", {4, 4, 100, 10}).use(remark)}));
        note.open();
        while (note.accept()) {
        }
      }
    }
  });
  click(control("Chooser", "?Add"));
  expectInFront(view("Form").shell(), "child-above-window");
  typeText("Ann");
  EXPECT_EQ(qobject_cast<QLineEdit*>(control("Form", "?Name"))->text().trimmed().toStdString(), "Ann");

  click(control("Form", "?More"));
  expectInFront(view("Note").shell(), "window-above-child");
  typeText("Late");
  EXPECT_EQ(qobject_cast<QLineEdit*>(control("Note", "?Remark"))->text().trimmed().toStdString(), "Late");
}

// The window manager activates the frame under a window of its own the frame's thread opened
// over it (as it does when it maps a large frame late on a busy machine): the window keeps the
// keyboard, and what the user types goes to it.
TEST_F(DisplayTest, AWindowOfItsOwnKeepsTheKeyboardWhenTheFrameUnderItIsActivated) {
  String<20> name;
  start([&] {
    Window frame(window("Tools", {0, 0, 400, 300}).frame());
    frame.open();
    Window signOn(
        window("Sign On", {0, 0, 200, 60}).centred().controls({entry("?Name", "@s20", {4, 4, 100, 10}).use(name)}));
    signOn.open();
    while (signOn.accept()) {
    }
  });
  expectInFront(view("Sign On").shell(), "sign-on");
  QWidget* frame = view("Tools").outer();
  bool frameActivated = false;
  struct Watch : QObject {
    bool& seen;
    explicit Watch(bool& s) : seen(s) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::WindowActivate) seen = true;
      return false;
    }
  } watch(frameActivated);
  frame->installEventFilter(&watch);
  for (int tries = 0; tries < 5 && !frameActivated; ++tries) {
    activateFromWindowManager(frame);
    waitFor([&] { return frameActivated; }, std::chrono::seconds(10));
  }
  ASSERT_TRUE(frameActivated);
  frame->removeEventFilter(&watch);
  typeText("Ann");
  EXPECT_EQ(qobject_cast<QLineEdit*>(control("Sign On", "?Name"))->text().trimmed().toStdString(), "Ann");
  expectInFront(view("Sign On").shell(), "sign-on-again");
}

// A frame and, at once, a window of its own above it, as a program's start opens them: the frame
// is painted once. Its widgets' first updates, handled after its first paint, would have the
// whole frame painted again before the window above it. The window above takes its time to show,
// as a program's first window does while it loads its fonts: the frame is mapped meanwhile.
TEST_F(DisplayTest, AWindowOpenedOverANewFrameLeavesTheFramePaintedOnce) {
  std::map<const QObject*, int> paints;
  struct PaintCount : QObject {
    std::map<const QObject*, int>& paints;
    explicit PaintCount(std::map<const QObject*, int>& p) : paints(p) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints[watched];
      auto* widget = qobject_cast<QWidget*>(watched);
      if (event->type() == QEvent::Show && widget && widget->isWindow() && widget->windowTitle() == "Sign On")
        QThread::msleep(300);
      return false;
    }
  } count(paints);
  qApp->installEventFilter(&count);
  start([&] {
    Window frame(
        window("Tools", {0, 0, 400, 300}).frame().status({-1}).menus({menu("&File", {item("?Exit", "E&xit")})}));
    frame.open();
    Window signOn(window("Sign On", {0, 0, 200, 80})
                      .centred()
                      .controls({prompt("?Hint", "Company:", {4, 4, 100, 10}),
                                 button("?Ok", "OK", {4, 50, 40, 14}).defaultButton()}));
    signOn.open();
    while (signOn.accept()) {
    }
  });
  expectInFront(view("Sign On").shell(), "frame-painted-once");
  qApp->removeEventFilter(&count);
  EXPECT_EQ(paints[view("Tools").mdiArea()->viewport()], 1);
}

}  // namespace
}  // namespace rt::qt
