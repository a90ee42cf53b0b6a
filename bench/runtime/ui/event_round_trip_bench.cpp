// An event the front sends reaches an idle window procedure, and its answer is drawn: the time
// from `send` to the front's `windowChanged` with the procedure's new text. The baseline is a
// bare round trip between two threads through a mutex and condition variables, the least any
// hand-over between the front and a program thread costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

using Clock = std::chrono::steady_clock;

// Counts the changes drawn; the bench thread waits for each.
class CountingFront final : public Front {
 public:
  void connect(InputSink*) override {}
  void windowOpened(const WindowState& state) override {
    std::lock_guard lock(mutex_);
    window_ = state.id;
    cv_.notify_all();
  }
  void windowChanged(const WindowChange&) override {
    std::lock_guard lock(mutex_);
    ++drawn_;
    cv_.notify_all();
  }
  void windowClosed(WindowId) override {}
  void dialog(const DialogRequest&) override {}
  void beep(int, int) override {}
  void clipboard(ClipboardAction) override {}
  void waitCursor(int, bool) override {}
  void programEnded(const std::optional<std::string>&) override {}

  WindowId waitWindow() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return window_ != 0; });
    return window_;
  }
  void waitDrawn(long count) {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return drawn_ >= count; });
  }
  long drawn() {
    std::lock_guard lock(mutex_);
    return drawn_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  WindowId window_ = 0;
  long drawn_ = 0;
};

void counterWindow() {
  int count = 0;
  Window w(window("Counter", {0, 0, 100, 40})
               .controls({
                   button("?Press", "Press", {4, 4, 40, 14}),
                   string("?Count", "0", {50, 4, 40, 10}),
               }));
  w.open();
  while (w.accept()) {
    if (accepted() == 1) w.setProp(2, Prop::Text, ++count);
  }
}

void setLatencyCounters(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// A browse as the dictionary has them: a list of 20 rows over a queue, a sheet with three tabs,
// a locator entry and the buttons. Down moves the highlight and the locator shows the row; on
// the last row it scrolls, dropping the top row and reading one more.
void browseWindow() {
  struct Row {
    std::int32_t sysid = 0;
    String<5> type;
    String<100> file_type;
  };
  Queue<Row> rows({queueField("BRW1::RFT:SYSID", &Row::sysid), queueField("BRW1::RFT:TYPE", &Row::type),
                   queueField("BRW1::RFT:FILETYPE", &Row::file_type)});
  std::int32_t next = 1;
  auto read_row = [&] {
    rows.add({next, "RPT", "Report file type number " + std::to_string(next)});
    ++next;
  };
  for (int i = 0; i < 20; ++i) read_row();
  String<30> locator;
  Window w(
      window("Browse the KErft File", {0, 0, 358, 198})
          .mdi()
          .resizable()
          .controls({
              list("?List", {8, 30, 342, 210}, "40R(2)|M~Sys ID~C(0)@n-13@40L(2)|M~Type~@s5@200L(2)|M~File Type~@s100@")
                  .from(rows)
                  .alert(Key::Insert)
                  .alert(Key::Delete),
              button("?Select", "&Select", {148, 158, 45, 14}),
              button("?Insert", "&Insert", {197, 158, 45, 14}),
              button("?Change", "&Change", {246, 158, 45, 14}),
              button("?Delete", "&Delete", {295, 158, 45, 14}),
              sheet("?CurrentTab", {4, 4, 350, 172},
                    {
                        tab("?Tab:1", "RFT:K__", {entry("?Locator", "@s30", {8, 20, 60, 10}).use(locator)}),
                        tab("?Tab:2", "RFT:KFileType"),
                        tab("?Tab:3", "RFT:KType"),
                    }),
              button("?Close", "Cl&ose", {295, 180, 45, 14}),
          }));
  w.open();
  while (w.accept()) {
    if (event() == Event::NewSelection) locator = rows.get(static_cast<std::size_t>(w.choice(1)))->file_type;
    if (event() == Event::ScrollDown) {
      rows.remove(1);
      read_row();
    }
  }
}

// Sends `input` to the window `procedure` opens, each time waiting until its answer is drawn.
void roundTrip(benchmark::State& state, void (*procedure)(), Input input) {
  CountingFront front;
  Session session(front);
  session.start(procedure);
  input.window = front.waitWindow();
  session.waitIdle(std::chrono::seconds(10));
  long drawn = front.drawn();
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = Clock::now();
    session.send(input);
    front.waitDrawn(++drawn);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  setLatencyCounters(state, micros);
  session.send(Input{.kind = InputKind::Close, .window = input.window});
  session.waitEnded(std::chrono::seconds(10));
}

void BM_EventToDrawnAnswer(benchmark::State& state) {
  roundTrip(state, counterWindow, Input{.kind = InputKind::Press, .control = 1});
}
BENCHMARK(BM_EventToDrawnAnswer)->UseRealTime();

void BM_EventToDrawnAnswer_Browse(benchmark::State& state) {
  roundTrip(state, browseWindow, Input{.kind = InputKind::Key, .control = 1, .number = Key::Down});
}
BENCHMARK(BM_EventToDrawnAnswer_Browse)->UseRealTime();

void BM_Baseline_ThreadRoundTrip(benchmark::State& state) {
  std::mutex mutex;
  std::condition_variable to_worker, to_bench;
  long sent = 0, answered = 0;
  bool stop = false;
  std::thread worker([&] {
    std::unique_lock lock(mutex);
    for (;;) {
      to_worker.wait(lock, [&] { return stop || sent > answered; });
      if (stop) return;
      ++answered;
      to_bench.notify_one();
    }
  });
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = Clock::now();
    std::unique_lock lock(mutex);
    ++sent;
    to_worker.notify_one();
    to_bench.wait(lock, [&] { return answered == sent; });
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  {
    std::lock_guard lock(mutex);
    stop = true;
  }
  to_worker.notify_one();
  worker.join();
  setLatencyCounters(state, micros);
}
BENCHMARK(BM_Baseline_ThreadRoundTrip)->UseRealTime();

}  // namespace
}  // namespace rt::ui

BENCHMARK_MAIN();
