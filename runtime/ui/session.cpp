#include "runtime/ui/session.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "runtime/ui/events.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

thread_local ProgramThread* this_program_thread = nullptr;
thread_local Session* this_session = nullptr;

}  // namespace

Session::Session(Front& front) : front_(front) { front_.connect(this); }

Session::~Session() {
  if (!ended()) mark_halted("The program was ended");
  for (auto& [number, thread] : threads_) {
    if (thread->os.joinable()) thread->os.join();
  }
  front_.connect(nullptr);
}

void Session::start(std::function<void()> main) {
  std::unique_lock state(state_);
  if (started_) throw std::logic_error("the program has already started");
  started_ = true;
  launch_locked(std::move(main));
}

int Session::start_thread(std::function<void()> procedure) {
  std::unique_lock state(state_);
  if (halted_) throw Halted{};
  return launch_locked(std::move(procedure));
}

int Session::launch_locked(std::function<void()> procedure) {
  // The lowest number whose thread has ended is used again, so numbers stay small however many
  // threads come and go. An ended thread holds no lock any more (its starter holds the run-time
  // lock it gave up last), so it is joined at once.
  int number = 1;
  while (threads_.count(number) && !threads_[number]->ended) ++number;
  if (auto old = threads_.find(number); old != threads_.end() && old->second->os.joinable()) {
    old->second->os.join();
  }
  auto thread = std::make_unique<ProgramThread>();
  thread->number = number;
  ProgramThread& record = *thread;
  threads_[number] = std::move(thread);
  ++busy_;
  ++running_;
  record.os = std::thread([this, &record, procedure = std::move(procedure)]() mutable {
    run_thread(record, std::move(procedure));
  });
  return number;
}

void Session::run_thread(ProgramThread& thread, std::function<void()> procedure) {
  this_program_thread = &thread;
  this_session = this;
  std::unique_lock runtime(runtime_);
  try {
    check_halted();
    procedure();
    if (thread.number == 1) close_down_others();
  } catch (const Halted&) {
  } catch (const std::exception& error) {
    mark_halted(error.what());
  } catch (...) {
    mark_halted("The program failed with an unknown error");
  }
  std::unique_lock state(state_);
  thread.ended = true;
  --busy_;
  if (--running_ == 0) {
    std::optional<std::string> text = halt_text_;
    state.unlock();
    front_.program_ended(text);
    state.lock();
  }
  changed_.notify_all();
}

void Session::close_down_others() {
  std::vector<WindowId> windows;
  {
    std::unique_lock state(state_);
    for (auto& [number, thread] : threads_) {
      for (Window* window : thread->windows) windows.push_back(window->id());
    }
  }
  for (WindowId id : windows) enqueue(id, QueuedEvent{.event = Event::CloseDown});
}

ProgramThread& Session::this_thread() {
  if (!this_program_thread) throw std::logic_error("this is not a program thread");
  return *this_program_thread;
}

ProgramThread* Session::find_this_thread() { return this_program_thread; }

Session& Session::current() {
  if (!this_session) throw std::logic_error("this is not a program thread");
  return *this_session;
}

ProgramThread* Session::find_thread(int number) {
  std::unique_lock state(state_);
  auto it = threads_.find(number);
  return it == threads_.end() ? nullptr : it->second.get();
}

Window* Session::find_window(WindowId id) {
  std::unique_lock state(state_);
  for (auto& [number, thread] : threads_) {
    for (Window* window : thread->windows) {
      if (window->id() == id) return window;
    }
  }
  return nullptr;
}

void Session::halt(const std::string& text) {
  mark_halted(text);
  throw Halted{};
}

void Session::mark_halted(const std::string& text) {
  std::unique_lock state(state_);
  if (halted_) return;
  halted_ = true;
  halt_text_ = text;
  for (auto& [number, thread] : threads_) wake_locked(*thread);
}

void Session::check_halted() {
  std::unique_lock state(state_);
  if (halted_) throw Halted{};
}

void Session::sleep(std::chrono::milliseconds time) {
  runtime_.unlock();
  std::this_thread::sleep_for(time);
  runtime_.lock();
  check_halted();
}

void Session::wait_locked(ProgramThread& thread, std::unique_lock<std::mutex>& state,
                          const std::function<bool()>& ready) {
  for (;;) {
    if (halted_) throw Halted{};
    if (ready()) return;
    thread.waiting = true;
    --busy_;
    changed_.notify_all();
    runtime_.unlock();
    thread.wake.wait(state, [&] { return !thread.waiting; });
    // The run-time lock is taken without the state lock held: others take them in that order.
    state.unlock();
    runtime_.lock();
    state.lock();
  }
}

void Session::wake_locked(ProgramThread& thread) {
  if (!thread.waiting) return;
  thread.waiting = false;
  ++busy_;
  thread.wake.notify_one();
}

WindowId Session::add_window(int thread) {
  std::unique_lock state(state_);
  WindowId id = next_window_++;
  queues_[id];
  window_threads_[id] = thread;
  return id;
}

void Session::remove_window(WindowId id) {
  std::unique_lock state(state_);
  queues_.erase(id);
  window_threads_.erase(id);
  blocked_.erase(id);
  if (active_ == id) active_ = 0;
}

void Session::set_blocked(WindowId id, bool blocked) {
  std::unique_lock state(state_);
  blocked_[id] = blocked;
}

bool Session::enqueue(WindowId window, QueuedEvent event) {
  std::unique_lock state(state_);
  auto queue = queues_.find(window);
  if (queue == queues_.end()) return false;
  queue->second.push_back(std::move(event));
  auto thread = threads_.find(window_threads_[window]);
  if (thread != threads_.end()) wake_locked(*thread->second);
  return true;
}

QueuedEvent Session::take(WindowId window) {
  ProgramThread& thread = this_thread();
  std::unique_lock state(state_);
  std::deque<QueuedEvent>& queue = queues_.at(window);
  wait_locked(thread, state, [&] { return !queue.empty(); });
  QueuedEvent event = std::move(queue.front());
  queue.pop_front();
  return event;
}

DialogAnswer Session::ask(DialogRequest request) {
  ProgramThread& thread = this_thread();
  {
    std::unique_lock state(state_);
    request.id = next_request_++;
    request.thread = thread.number;
    thread.awaited = request.id;
    thread.answer.reset();
  }
  front_.dialog(request);
  std::unique_lock state(state_);
  wait_locked(thread, state, [&] { return thread.answer.has_value(); });
  thread.awaited = 0;
  DialogAnswer answer = std::move(*thread.answer);
  thread.answer.reset();
  return answer;
}

void Session::send(Input input) {
  std::unique_lock state(state_);
  auto queue = queues_.find(input.window);
  if (queue == queues_.end() || blocked_[input.window]) return;
  if (input.kind == InputKind::Focus && active_ != input.window) {
    auto previous = queues_.find(active_);
    if (previous != queues_.end()) {
      previous->second.push_back(QueuedEvent{.event = Event::LoseFocus});
      auto owner = threads_.find(window_threads_[active_]);
      if (owner != threads_.end()) wake_locked(*owner->second);
    }
    active_ = input.window;
  }
  // A thread slower than its window's timer finds one timer input waiting, not a backlog.
  auto is_timer = [](const QueuedEvent& e) { return e.input && e.input->kind == InputKind::Timer; };
  std::deque<QueuedEvent>& waiting = queue->second;
  if (input.kind == InputKind::Timer && std::any_of(waiting.begin(), waiting.end(), is_timer))
    return;
  WindowId window = input.window;
  queue->second.push_back(QueuedEvent{.input = std::move(input)});
  auto thread = threads_.find(window_threads_[window]);
  if (thread != threads_.end()) wake_locked(*thread->second);
}

void Session::answer(RequestId request, DialogAnswer answer) {
  std::unique_lock state(state_);
  for (auto& [number, thread] : threads_) {
    if (thread->awaited == request && !thread->answer) {
      thread->answer = std::move(answer);
      wake_locked(*thread);
      return;
    }
  }
}

bool Session::wait_idle(std::chrono::milliseconds timeout) {
  std::unique_lock state(state_);
  return changed_.wait_for(state, timeout, [&] { return busy_ == 0; });
}

bool Session::wait_ended(std::chrono::milliseconds timeout) {
  std::unique_lock state(state_);
  return changed_.wait_for(state, timeout, [&] { return started_ && running_ == 0; });
}

bool Session::ended() const {
  std::unique_lock state(state_);
  return started_ && running_ == 0;
}

std::optional<std::string> Session::halt_text() const {
  std::unique_lock state(state_);
  return halt_text_;
}

}  // namespace rt::ui
