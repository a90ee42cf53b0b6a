// An event the front sends reaches an idle window procedure, and its answer is drawn: the time
// from `send` to the front's `window_changed` with the procedure's new text. The baseline is a
// bare round trip between two threads through a mutex and condition variables, the least any
// hand-over between the front and a program thread costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

using Clock = std::chrono::steady_clock;

// Counts the changes drawn; the bench thread waits for each.
class CountingFront final : public Front {
 public:
  void connect(InputSink*) override {}
  void window_opened(const WindowState& state) override {
    std::lock_guard lock(mutex_);
    window_ = state.id;
    cv_.notify_all();
  }
  void window_changed(const WindowChange&) override {
    std::lock_guard lock(mutex_);
    ++drawn_;
    cv_.notify_all();
  }
  void window_closed(WindowId) override {}
  void dialog(const DialogRequest&) override {}
  void beep(int, int) override {}
  void wait_cursor(int, bool) override {}
  void program_ended(const std::optional<std::string>&) override {}

  WindowId wait_window() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return window_ != 0; });
    return window_;
  }
  void wait_drawn(long count) {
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

void counter_window() {
  int count = 0;
  Window w(window("Counter", {0, 0, 100, 40})
               .controls({
                   button("?Press", "Press", {4, 4, 40, 14}),
                   string("?Count", "0", {50, 4, 40, 10}),
               }));
  w.open();
  while (w.accept()) {
    if (accepted() == 1) w.set_prop(2, Prop::Text, ++count);
  }
}

void set_latency_counters(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_EventToDrawnAnswer(benchmark::State& state) {
  CountingFront front;
  Session session(front);
  session.start(counter_window);
  WindowId window = front.wait_window();
  session.wait_idle(std::chrono::seconds(10));
  long drawn = front.drawn();
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = Clock::now();
    session.send(Input{.kind = InputKind::Press, .window = window, .control = 1});
    front.wait_drawn(++drawn);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  set_latency_counters(state, micros);
  session.send(Input{.kind = InputKind::Close, .window = window});
  session.wait_ended(std::chrono::seconds(10));
}
BENCHMARK(BM_EventToDrawnAnswer)->UseRealTime();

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
  set_latency_counters(state, micros);
}
BENCHMARK(BM_Baseline_ThreadRoundTrip)->UseRealTime();

}  // namespace
}  // namespace rt::ui

BENCHMARK_MAIN();
