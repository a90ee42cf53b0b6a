/*
 * Runs the program's threads and carries input, events and dialog answers between them and the
 * front. A program thread works while it holds the run-time lock and gives it up to wait or sleep,
 * so one runs at a time; the state lock guards the tables of threads, windows and queues. What is
 * sent to a window joins its queue and wakes the thread that owns it, which fetches it with take.
 * The count of busy threads tells waitIdle when the program has settled. A halt wakes the waiting
 * threads, and each unwinds through the Halted exception.
 */
#include "runtime/ui/session.h"

#include <malloc.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "runtime/data/read_span.h"
#include "runtime/ui/events.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

// Set at the start of runThread. On other threads both stay null, and thisThread and current throw
// there.
thread_local ProgramThread* this_program_thread = nullptr;
thread_local Session* this_session = nullptr;

}  // namespace

// These settings hold for the whole process: one arena shared by the threads, and free memory at
// the top of the heap kept until it passes 64 MiB.
void setUpProgramHeap() {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // Fixing the trim threshold also fixes the size from which a block is mapped on its own, which
  // would otherwise grow with the blocks freed: it is set to the most it grows to.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

Session::Session(Front& front) : front_(front) {
  setUpProgramHeap();
  link_->session = this;
  front_.connect(this);
}

Session::~Session() {
  {
    std::lock_guard link(link_->mutex);
    link_->session = nullptr;
  }
  // Wakes the waiting threads so that they unwind; without it the joins below could wait forever.
  // The joins run without the state lock, which each ending thread still needs.
  if (!ended()) markHalted("The program was ended");
  for (auto& [number, thread] : threads_) {
    if (thread->os.joinable()) thread->os.join();
  }
  // Comes after the joins, as a thread may call the front until it ends.
  front_.connect(nullptr);
}

void Session::start(std::function<void()> main) {
  std::unique_lock state(state_);
  if (started_) throw std::logic_error("the program has already started");
  started_ = true;
  launchLocked(std::move(main));
}

int Session::startThread(std::function<void()> procedure) {
  std::unique_lock state(state_);
  if (halted_) throw Halted{};
  return launchLocked(std::move(procedure));
}

int Session::launchLocked(std::function<void()> procedure) {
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
  // Thread numbers are used again but starts are not, so number and start together name one
  // particular thread.
  thread->start = ++starts_;
  ProgramThread& record = *thread;
  threads_[number] = std::move(thread);
  // Counted before the thread exists, so waitIdle cannot see an idle program between the launch
  // and the thread's first step.
  ++busy_;
  ++running_;
  record.os = std::thread(
      [this, &record, procedure = std::move(procedure)]() mutable { runThread(record, std::move(procedure)); });
  return number;
}

void Session::runThread(ProgramThread& thread, std::function<void()> procedure) {
  this_program_thread = &thread;
  this_session = this;
  // Held for the thread's whole run except while it waits or sleeps. A thread started by another
  // program thread therefore begins only when that one gives the lock up.
  std::unique_lock runtime(runtime_);
  try {
    checkHalted();
    procedure();
    // When the first thread returns, it waits here until the others have ended.
    if (thread.number == 1) closeDownOthers();
  } catch (const Halted&) {
  } catch (const std::exception& error) {
    // An exception that escapes from one thread halts the whole program, with its text as the halt
    // text.
    markHalted(error.what());
  } catch (...) {
    markHalted("The program failed with an unknown error");
  }
  std::unique_lock state(state_);
  thread.ended = true;
  if (closer_) wakeLocked(*closer_);
  --busy_;
  if (--running_ == 0) {
    std::optional<std::string> text = halt_text_;
    // The front is called without the state lock, so it can ask the session for its state; ended()
    // is already true by then.
    state.unlock();
    front_.programEnded(text);
    state.lock();
  }
  changed_.notify_all();
}

void Session::closeDownOthers() {
  ProgramThread& self = thisThread();
  std::set<WindowId> told;
  std::unique_lock state(state_);
  // While this is set, a thread that ends or a window that opens wakes this thread to look again.
  closer_ = &self;
  try {
    // The condition also does work: each check sends CloseDown to the windows not told before.
    // `told` keeps a window from getting the event twice.
    waitLocked(self, state, [&] { return !tellOthersLocked(self, told); });
  } catch (...) {
    closer_ = nullptr;
    throw;
  }
  closer_ = nullptr;
}

bool Session::tellOthersLocked(const ProgramThread& self, std::set<WindowId>& told) {
  bool running = false;
  for (auto& [number, thread] : threads_) {
    if (thread.get() == &self || thread->ended) continue;
    running = true;
    for (Window* window : thread->windows) {
      if (told.insert(window->id()).second) enqueueLocked(window->id(), QueuedEvent{.event = Event::CloseDown});
    }
  }
  return running;
}

ProgramThread& Session::thisThread() {
  if (!this_program_thread) throw std::logic_error("this is not a program thread");
  return *this_program_thread;
}

ProgramThread* Session::findThisThread() { return this_program_thread; }

Session& Session::current() {
  if (!this_session) throw std::logic_error("this is not a program thread");
  return *this_session;
}

ProgramThread* Session::findThread(int number) {
  std::unique_lock state(state_);
  auto it = threads_.find(number);
  return it == threads_.end() ? nullptr : it->second.get();
}

// Gives 0 for an unknown or ended thread. Callers keep the value to pass to deliver, which can
// then tell a later thread with the same number apart.
std::uint64_t Session::threadStart(int number) {
  std::unique_lock state(state_);
  auto it = threads_.find(number);
  return it == threads_.end() || it->second->ended ? 0 : it->second->start;
}

Window* Session::findWindow(WindowId id) {
  std::unique_lock state(state_);
  for (auto& [number, thread] : threads_) {
    for (Window* window : thread->windows) {
      if (window->id() == id) return window;
    }
  }
  return nullptr;
}

void Session::halt(const std::string& text) {
  markHalted(text);
  throw Halted{};
}

void Session::markHalted(const std::string& text) {
  std::unique_lock state(state_);
  // The first halt wins; later ones neither change the text nor wake threads again.
  if (halted_) return;
  halted_ = true;
  halt_text_ = text;
  for (auto& [number, thread] : threads_) wakeLocked(*thread);
}

void Session::checkHalted() {
  std::unique_lock state(state_);
  if (halted_) throw Halted{};
}

// A sleeping thread still counts as busy, so waitIdle waits for it. A halt is noticed only once
// the full time has passed.
void Session::sleep(std::chrono::milliseconds time) {
  releaseHeldReads();
  runtime_.unlock();
  std::this_thread::sleep_for(time);
  runtime_.lock();
  checkHalted();
}

// The caller holds the run-time lock and the state lock, and holds both again on return or throw.
// `ready` runs under the state lock and is checked after each wake, since things may have changed
// before the locks were taken back.
void Session::waitLocked(ProgramThread& thread, std::unique_lock<std::mutex>& state,
                         const std::function<bool()>& ready) {
  for (;;) {
    if (halted_) throw Halted{};
    if (ready()) return;
    // A read held while the thread waits would keep other stations, and this program's other
    // threads, from committing.
    releaseHeldReads();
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

void Session::wakeLocked(ProgramThread& thread) {
  // Without this test, a second wake before the thread runs would count it busy twice, and
  // waitIdle would never see zero. Counting it here, not when it resumes, leaves no false idle
  // moment.
  if (!thread.waiting) return;
  thread.waiting = false;
  ++busy_;
  thread.wake.notify_one();
}

WindowId Session::addWindow(int thread) {
  std::unique_lock state(state_);
  WindowId id = next_window_++;
  queues_[id];
  window_threads_[id] = thread;
  // Remembered so that hideWindow can give the user back the window that was active before.
  opened_over_[id] = active_;
  active_ = id;                       // the front brings every window it opens before the user
  if (closer_) wakeLocked(*closer_);  // a window opened during a close-down closes down too
  return id;
}

void Session::removeWindow(WindowId id, WindowId next) {
  std::unique_lock state(state_);
  std::deque<QueuedEvent> left = std::move(queues_[id]);
  int thread = window_threads_[id];
  queues_.erase(id);
  window_threads_.erase(id);
  blocked_.erase(id);
  opened_over_.erase(id);
  if (active_ == id) active_ = next;
  auto record = threads_.find(thread);
  std::uint64_t start = record == threads_.end() ? 0 : record->second->start;
  // Errands outlive their window, while its other events are dropped. They are passed on after the
  // window has left the tables, so that deliverLocked cannot choose it again.
  for (QueuedEvent& event : left) {
    if (event.errand) deliverLocked(thread, start, std::move(event.errand));
  }
}

void Session::hideWindow(WindowId id) {
  std::unique_lock state(state_);
  if (active_ != id) return;
  auto over = opened_over_.find(id);
  // 0 means no active window, when the one it opened over has closed.
  active_ = over != opened_over_.end() && queues_.contains(over->second) ? over->second : 0;
}

bool Session::isActive(WindowId id) const {
  std::unique_lock state(state_);
  return active_ == id;
}

void Session::setBlocked(WindowId id, bool blocked) {
  std::unique_lock state(state_);
  blocked_[id] = blocked;
}

bool Session::enqueue(WindowId window, QueuedEvent event) {
  std::unique_lock state(state_);
  return enqueueLocked(window, std::move(event));
}

// Returns false when the window is no longer open, and the event is dropped.
bool Session::enqueueLocked(WindowId window, QueuedEvent event) {
  auto queue = queues_.find(window);
  if (queue == queues_.end()) return false;
  queue->second.push_back(std::move(event));
  auto thread = threads_.find(window_threads_[window]);
  if (thread != threads_.end()) wakeLocked(*thread->second);
  return true;
}

bool Session::deliver(int number, std::uint64_t start, std::function<void()> errand) {
  std::unique_lock state(state_);
  return deliverLocked(number, start, std::move(errand));
}

bool Session::deliverLocked(int number, std::uint64_t start, std::function<void()> errand) {
  if (halted_) return false;
  auto thread = threads_.find(number);
  // An errand goes to the thread's top window. If the thread has ended, its number now belongs to
  // another start, or it has no window, the top window of thread 1 takes it. With none there
  // either, the result is false and the errand is lost.
  bool same = thread != threads_.end() && !thread->second->ended && thread->second->start == start;
  WindowId window = same ? topWindowLocked(number) : 0;
  if (window == 0) window = topWindowLocked(1);
  return window != 0 && enqueueLocked(window, QueuedEvent{.errand = std::move(errand)});
}

WindowId Session::topWindowLocked(int number) const {
  WindowId top = 0;
  for (const auto& [window, thread] : window_threads_) {
    if (thread == number) top = window;  // ids grow as windows open
  }
  return top;
}

QueuedEvent Session::take(WindowId window) {
  ProgramThread& thread = thisThread();
  std::unique_lock state(state_);
  // Throws std::out_of_range for a window that is not open. The reference is used across the wait,
  // so the window must not be removed meanwhile.
  std::deque<QueuedEvent>& queue = queues_.at(window);
  waitLocked(thread, state, [&] { return !queue.empty(); });
  QueuedEvent event = std::move(queue.front());
  queue.pop_front();
  return event;
}

DialogAnswer Session::ask(DialogRequest request) {
  ProgramThread& thread = thisThread();
  {
    std::unique_lock state(state_);
    request.id = next_request_++;
    request.thread = thread.number;
    // Set before the front is called, as the answer may arrive before `dialog` returns; the wait
    // below then ends at once. The state lock is free during that call, because answer takes it.
    thread.awaited = request.id;
    thread.answer.reset();
  }
  front_.dialog(request);
  std::unique_lock state(state_);
  waitLocked(thread, state, [&] { return thread.answer.has_value(); });
  thread.awaited = 0;
  DialogAnswer answer = std::move(*thread.answer);
  thread.answer.reset();
  return answer;
}

void Session::send(Input input) {
  std::unique_lock state(state_);
  sendLocked(std::move(input));
}

void Session::sendTogether(std::vector<Input> inputs) {
  // One lock covers the whole batch, so no thread can take the first input and go idle before the
  // last is queued.
  std::unique_lock state(state_);
  for (Input& input : inputs) sendLocked(std::move(input));
}

void Session::sendLocked(Input input) {
  auto queue = queues_.find(input.window);
  // Input for a closed or blocked window is dropped without notice. The queue is tested first, so
  // `blocked_[...]` adds no entry for an unknown window.
  if (queue == queues_.end() || blocked_[input.window]) return;
  // Focus on another window also moves the active window, and the one left behind gets LoseFocus
  // if it is still open.
  if (input.kind == InputKind::Focus && active_ != input.window) {
    auto previous = queues_.find(active_);
    if (previous != queues_.end()) {
      previous->second.push_back(QueuedEvent{.event = Event::LoseFocus});
      auto owner = threads_.find(window_threads_[active_]);
      if (owner != threads_.end()) wakeLocked(*owner->second);
    }
    active_ = input.window;
  }
  // A thread slower than its window's timer finds one timer input waiting, not a backlog.
  auto is_timer = [](const QueuedEvent& e) { return e.input && e.input->kind == InputKind::Timer; };
  std::deque<QueuedEvent>& waiting = queue->second;
  if (input.kind == InputKind::Timer && std::any_of(waiting.begin(), waiting.end(), is_timer)) return;
  // Copied because the next line moves `input` away.
  WindowId window = input.window;
  queue->second.push_back(QueuedEvent{.input = std::move(input)});
  auto thread = threads_.find(window_threads_[window]);
  if (thread != threads_.end()) wakeLocked(*thread->second);
}

void Session::answer(RequestId request, DialogAnswer answer) {
  std::unique_lock state(state_);
  for (auto& [number, thread] : threads_) {
    // Only the first answer to a request counts; a second one, or one to a request nobody awaits,
    // is ignored.
    if (thread->awaited == request && !thread->answer) {
      thread->answer = std::move(answer);
      wakeLocked(*thread);
      return;
    }
  }
}

// Returns false when the time runs out first. Idle means that no thread is running, sleeping or
// about to resume, and it also holds before the program starts.
bool Session::waitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock state(state_);
  return changed_.wait_for(state, timeout, [&] { return busy_ == 0; });
}

bool Session::waitEnded(std::chrono::milliseconds timeout) {
  std::unique_lock state(state_);
  return changed_.wait_for(state, timeout, [&] { return started_ && running_ == 0; });
}

bool Session::ended() const {
  std::unique_lock state(state_);
  // `running_` is also 0 before the start, so `started_` keeps a fresh session from looking ended.
  return started_ && running_ == 0;
}

std::optional<std::string> Session::haltText() const {
  std::unique_lock state(state_);
  return halt_text_;
}

}  // namespace rt::ui
