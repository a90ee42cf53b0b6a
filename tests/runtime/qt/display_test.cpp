// The Qt front's own windows on a real X server: a frame with a child in its area, and a drag from
// the child's list dropped on a window of another thread, with the mouse, as the X server hands it
// over.
#include <QTableWidget>
#include <string>
#include <vector>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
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

}  // namespace
}  // namespace rt::qt
