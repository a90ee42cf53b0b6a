// What a front hears from the run-time and what it may send: changes carry only what changed,
// input for a blocked window is dropped, every select reaches the front, timer input does not
// pile up, redraws are merged.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/ui/dialogs.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

class RecordingFront final : public Front {
 public:
  void connect(InputSink*) override {}
  void windowOpened(const WindowState& state) override {
    std::lock_guard lock(mutex);
    opened.push_back(state);
  }
  void windowChanged(const WindowChange& change) override {
    std::lock_guard lock(mutex);
    changes.push_back(change);
    for (const ControlState& c : change.controls) {
      if (c.number == 1) first_text = c.text;
    }
  }
  void windowClosed(WindowId window) override {
    std::lock_guard lock(mutex);
    closed.push_back(window);
    first_text_at_waits.push_back(first_text);
  }
  void dialog(const DialogRequest& request) override {
    std::lock_guard lock(mutex);
    requests.push_back(request);
    first_text_at_waits.push_back(first_text);
  }
  void beep(int, int) override {}
  void clipboard(ClipboardAction) override {}
  void waitCursor(int, bool) override {}
  void programEnded(const std::optional<std::string>&) override {}

  std::mutex mutex;
  std::vector<WindowState> opened;
  std::vector<WindowChange> changes;
  std::vector<WindowId> closed;
  std::vector<DialogRequest> requests;
  std::string first_text;                        // control 1's text as last changed
  std::vector<std::string> first_text_at_waits;  // ... when a dialog was asked for or a window closed
};

struct UiFrontContract : ::testing::Test {
  RecordingFront front;
  Session session{front};

  void settle() { ASSERT_TRUE(session.waitIdle(std::chrono::seconds(10))); }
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
      if (accepted() == 1) w.setProp(2, Prop::Text, ++count);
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

TEST_F(UiFrontContract, EverySelectReachesTheFrontAndPrevailsOverTheUsersEarlierMove) {
  std::vector<std::string> seen;
  session.start([&] {
    int a = 0, b = 0;
    Window w(window("Fields", {0, 0, 100, 40})
                 .controls({entry("?A", "@n3", {4, 4, 40, 10}).use(a), entry("?B", "@n3", {4, 20, 40, 10}).use(b)}));
    w.open();
    while (w.accept()) {
      seen.push_back(std::to_string(event()) + " " + std::to_string(field()));
      if (event() == Event::Rejected) w.select(field());
    }
  });
  settle();
  WindowId id = front.opened.at(0).id;
  send(Input{.kind = InputKind::Select, .window = id, .control = 1});
  ASSERT_FALSE(front.changes.empty());
  EXPECT_EQ(front.changes.back().props->focus, 1);
  front.changes.clear();
  // The text does not fit: the procedure selects the entry again, which the window holds as the
  // focus already. The front hears of it all the same, as the user may have left the entry.
  send(Input{.kind = InputKind::Type, .window = id, .control = 1, .text = "x"});
  ASSERT_EQ(front.changes.size(), 1u) << ::testing::PrintToString(seen);
  ASSERT_TRUE(front.changes[0].props.has_value());
  EXPECT_EQ(front.changes[0].props->focus, 1);
  EXPECT_EQ(front.changes[0].props->selects, 1);
  // The user had moved on to B before the front heard of the select: that move is overruled.
  send(Input{.kind = InputKind::Select, .window = id, .control = 2, .number = 0});
  EXPECT_EQ(front.changes.size(), 1u);
  send(Input{.kind = InputKind::Select, .window = id, .control = 2, .number = 1});
  EXPECT_EQ(front.changes.back().props->focus, 2);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"515 0", "518 0", "258 1", "257 1", "26 1", "258 1", "257 1", "258 2", "257 2"}));
}

TEST_F(UiFrontContract, ATimerInputWaitingForItsWindowTakesNoOtherOne) {
  int ticks = 0;
  session.start([&] {
    Window w(window("Clock", {0, 0, 60, 30}).timer(10).controls({button("?Ask", "Ask", {})}));
    w.open();
    while (w.accept()) {
      if (event() == Event::Timer) ++ticks;
      if (accepted()) message("Busy");
    }
  });
  settle();
  WindowId id = front.opened.at(0).id;
  send(Input{.kind = InputKind::Press, .window = id, .control = 1});
  ASSERT_EQ(front.requests.size(), 1u);  // the thread waits for its message box meanwhile
  for (int i = 0; i < 3; ++i) send(Input{.kind = InputKind::Timer, .window = id});
  session.answer(front.requests[0].id, DialogAnswer{.button = Button::Ok});
  settle();
  EXPECT_EQ(ticks, 1);
  send(Input{.kind = InputKind::Timer, .window = id});
  EXPECT_EQ(ticks, 2);
}

// A procedure that redraws at every step of a long loop: the front hears at most one redraw per
// redraw interval, and sees the last value before the procedure waits for input or an answer, or
// closes the window.
TEST(UiFrontRedraws, AreMergedAndTheLastIsShownBeforeTheProcedureWaits) {
  enum class Then { Accept, Message, Close };
  for (Then then : {Then::Accept, Then::Message, Then::Close}) {
    SCOPED_TRACE(static_cast<int>(then));
    RecordingFront front;
    Session session{front};
    std::int32_t count = 0;
    std::chrono::steady_clock::duration looped{};
    session.start([&] {
      Window w(window("Progress", {0, 0, 100, 40}).controls({string("?Count", "", {4, 4, 60, 10}).use(count)}));
      w.open();
      auto start = std::chrono::steady_clock::now();
      while ((looped = std::chrono::steady_clock::now() - start) < 8 * Window::redrawInterval) {
        ++count;
        w.display();
      }
      if (then == Then::Message) message("Done");
      if (then == Then::Close) w.close();
      while (w.accept()) {
      }
    });
    ASSERT_TRUE(session.waitIdle(std::chrono::seconds(10)));
    std::lock_guard lock(front.mutex);
    EXPECT_GE(front.changes.size(), 2u);  // redrawn while it ran, not only at the end
    EXPECT_LE(front.changes.size(), static_cast<std::size_t>(looped / Window::redrawInterval) + 2);
    std::string last = std::to_string(count);
    EXPECT_EQ(front.first_text, last);
    if (then != Then::Accept) {
      EXPECT_EQ(front.first_text_at_waits, std::vector<std::string>{last});
    }
  }
}

}  // namespace
}  // namespace rt::ui
