// What a front hears from the run-time and what it may send: changes carry only what changed,
// input for a blocked window is dropped.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

class RecordingFront final : public Front {
 public:
  void connect(InputSink*) override {}
  void window_opened(const WindowState& state) override {
    std::lock_guard lock(mutex);
    opened.push_back(state);
  }
  void window_changed(const WindowChange& change) override {
    std::lock_guard lock(mutex);
    changes.push_back(change);
  }
  void window_closed(WindowId window) override {
    std::lock_guard lock(mutex);
    closed.push_back(window);
  }
  void dialog(const DialogRequest&) override {}
  void beep(int, int) override {}
  void wait_cursor(int, bool) override {}
  void program_ended(const std::optional<std::string>&) override {}

  std::mutex mutex;
  std::vector<WindowState> opened;
  std::vector<WindowChange> changes;
  std::vector<WindowId> closed;
};

struct UiFrontContract : ::testing::Test {
  RecordingFront front;
  Session session{front};

  void settle() { ASSERT_TRUE(session.wait_idle(std::chrono::seconds(10))); }
  void send(Input input) {
    session.send(std::move(input));
    settle();
  }
};

TEST_F(UiFrontContract, AChangeCarriesOnlyWhatChanged) {
  session.start([] {
    int count = 0;
    Window w(window("Counter", {0, 0, 100, 40})
                 .controls({
                     button("?Press", "Press", {4, 4, 40, 14}),
                     string("?Count", "0", {50, 4, 40, 10}),
                     entry("?Copy", "@n3", {50, 20, 40, 10}).use(count),
                 }));
    w.open();
    while (w.accept()) {
      if (accepted() == 1) w.set_prop(2, Prop::Text, ++count);
    }
  });
  settle();
  ASSERT_EQ(front.opened.size(), 1u);
  EXPECT_EQ(front.opened[0].controls.size(), 3u);
  EXPECT_TRUE(front.changes.empty());  // opening and gaining the focus changed nothing
  send(Input{.kind = InputKind::Press, .window = front.opened[0].id, .control = 1});
  ASSERT_EQ(front.changes.size(), 1u);
  const WindowChange& change = front.changes[0];
  ASSERT_TRUE(change.props.has_value());  // the button pressed took the focus
  EXPECT_EQ(change.props->focus, 1);
  ASSERT_EQ(change.controls.size(), 2u);
  EXPECT_EQ(change.controls[0].text, "1");
  EXPECT_EQ(change.controls[1].value, "  1");
}

TEST_F(UiFrontContract, InputForABlockedWindowIsDropped) {
  std::vector<int> seen;
  session.start([&] {
    Window below(window("Below", {0, 0, 100, 40}).controls({button("?Press", "Press", {})}));
    below.open();
    Window above(window("Above", {0, 0, 50, 20}));
    above.open();
    while (above.accept()) {
    }
    while (below.accept()) seen.push_back(event());
  });
  settle();
  ASSERT_EQ(front.opened.size(), 2u);
  WindowId below = front.opened[0].id;
  send(Input{.kind = InputKind::Press, .window = below, .control = 1});
  send(Input{.kind = InputKind::Close, .window = front.opened[1].id});
  EXPECT_EQ(seen, (std::vector<int>{Event::OpenWindow, Event::GainFocus, Event::GainFocus}));
  send(Input{.kind = InputKind::Press, .window = below, .control = 1});
  EXPECT_EQ(seen.back(), Event::Accepted);
}

}  // namespace
}  // namespace rt::ui
