// How long a test waits for what it needs before it gives up.
//
// A test waits for a state (a window open, a program settled, a menu shown) and goes on the moment
// it is there; the bound only decides when to give up on it. The bounds are generous, and the
// factor TARVIN_TEST_TIME_SCALE (a number, 1 when unset; never less) stretches them on a machine
// slower or busier than usual. No test waits a fixed time for something to happen.
//
//   ASSERT_TRUE(fixture::waitUntil([&] { return std::filesystem::exists(log); }));
#pragma once

#include <chrono>
#include <cstdlib>
#include <thread>

namespace fixture {

// The bound a test gives most waits: far longer than anything takes on a quiet machine.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(60);

// `bound` stretched by TARVIN_TEST_TIME_SCALE.
inline std::chrono::milliseconds patience(std::chrono::milliseconds bound = kPatience) {
  const char* text = std::getenv("TARVIN_TEST_TIME_SCALE");
  double scale = text ? std::atof(text) : 1.0;
  if (!(scale > 1.0)) scale = 1.0;
  return std::chrono::milliseconds(static_cast<long long>(static_cast<double>(bound.count()) * scale));
}

// Calls `step` (which may do the waiting's work: run an event loop, settle a program) and then
// asks `done`, until `done` answers true or patience(bound) has passed; whether it did.
template <class Step, class Done>
bool waitUntil(Step step, Done done, std::chrono::milliseconds bound = kPatience) {
  auto deadline = std::chrono::steady_clock::now() + patience(bound);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
  }
}

// Asks `done` every 20 ms until it answers true or patience(bound) has passed; whether it did.
template <class Done>
bool waitUntil(Done done, std::chrono::milliseconds bound = kPatience) {
  return waitUntil([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }, done, bound);
}

}  // namespace fixture
