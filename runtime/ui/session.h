// One run of a program: its logical threads, the run-time lock, event queues and dialogs.
//
// A front (Qt or headless) makes a Session, starts the program's first procedure with `start`
// and then serves the front's own loop on its thread; program threads never run on it.
//
// Logical threads are OS threads numbered from 1: a new thread takes the lowest number that no
// running thread has (the program's first thread is 1). Only one program
// thread runs run-time and program code at a time: each holds the run-time lock and gives it up
// only while it waits for events (`Window::accept`), for a dialog's answer, or in `sleep`. A
// thread started by another begins when the starter gives the lock up. A thread that waits holds
// no read of a table: its read spans' held reads end first (runtime/data/read_span.h).
//
// A program thread that is waiting with nothing to do is idle; `waitIdle` returns when every
// thread is idle or has ended, which makes scripted runs deterministic: an input or a post makes
// its thread busy at once, before `send` or `post` returns.
//
// The run ends when every program thread has ended. A frame closes last: when it closes, every
// window of the other threads gets the close-down event while the frame still stands, and the
// frame waits until those threads have ended (a window they open meanwhile closes down too).
// When thread 1's procedure returns, whatever is still open closes down the same way. `halt` ends the run at once:
// every thread leaves its procedure as it next touches the run-time (its windows close on the way out).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "runtime/ui/front.h"

namespace rt::ui {

class Window;

// Thrown through a program thread's procedures when the program halts; the thread's start
// catches it. Procedures let it pass.
struct Halted {};

// An event waiting in a window's queue: the user's input, a posted event, or an errand.
struct QueuedEvent {
  std::optional<Input> input = {};  // set: the user's input, turned into events when taken
  int event = 0;
  int control = 0;
  Point mouse = {};
  std::string drag_id = {};
  std::string drop_id = {};
  std::function<void()> errand = {};  // set: work run when taken, no event (courier.h)
};

// What the run-time keeps per program thread.
struct ProgramThread {
  int number = 0;
  std::uint64_t start = 0;       // which start of the run gave it, from 1
  std::vector<Window*> windows;  // open windows, the top one last (run-time lock)
  // The event being served and what came with it.
  int event = 0;
  int field = 0;
  int keycode = 0;
  int keychar = 0;
  Point mouse;
  std::string drag_id;
  std::string drop_id;
  std::string dde_value;
  // Guarded by the session's state lock.
  bool waiting = false;
  bool ended = false;
  std::optional<DialogAnswer> answer;
  RequestId awaited = 0;
  std::condition_variable wake;
  std::thread os;
};

// Sets up the process's heap for a program. Every thread allocates from the one heap: the program
// threads take turns under the run-time lock, so they gain nothing from heaps of their own, and
// lose, as a thread's own heap is given back to the system whenever its top comes free. And the
// heap keeps up to 64 MB free at its top: what one table's work frees (a connection's
// memory, a page cache, the sort of an index build) serves the next table's again, where memory
// given back would be faulted in anew at the next growth, page by page. Holds only when called
// before a second thread of the process allocates: a session calls it, and a front that starts
// threads before its session calls it first.
void setUpProgramHeap();

class Session final : public InputSink {
 public:
  explicit Session(Front& front);
  // Halts a program that still runs and waits for its threads.
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs `main` as thread 1.
  void start(std::function<void()> main);

  void send(Input input) override;
  // Queues the inputs in order at once, as a user gives them while the program is busy: no
  // program thread takes one before all are queued.
  void sendTogether(std::vector<Input> inputs);
  void answer(RequestId request, DialogAnswer answer) override;

  // False when the time ran out first.
  bool waitIdle(std::chrono::milliseconds timeout);
  bool waitEnded(std::chrono::milliseconds timeout);
  bool ended() const;
  std::optional<std::string> haltText() const;

  // ---- The procedure side: called on program threads that hold the run-time lock. ----

  // The calling program thread's record; throws std::logic_error on any other thread.
  static ProgramThread& thisThread();
  static ProgramThread* findThisThread();  // nullptr on other threads
  static Session& current();
  Front& front() { return front_; }

  int startThread(std::function<void()> procedure);
  ProgramThread* findThread(int number);
  std::uint64_t threadStart(int number);  // thread.h
  Window* findWindow(WindowId id);
  [[noreturn]] void halt(const std::string& text);
  void sleep(std::chrono::milliseconds time);

  // The program's default window icon (window.h, setProgramIcon).
  void setProgramIcon(std::string icon) { program_icon_ = std::move(icon); }
  const std::string& programIcon() const { return program_icon_; }
  // The open frame's tool bar buttons (window_desc.h, WindowDesc::toolbar); empty when none.
  void setToolbar(std::vector<ControlState> buttons) { toolbar_ = std::move(buttons); }
  const std::vector<ControlState>& toolbar() const { return toolbar_; }

  // A window that opens is the active one; when the active one closes, `next` (0 none) is.
  WindowId addWindow(int thread);
  void removeWindow(WindowId id, WindowId next);
  // The active window hidden gives the activity back to the window that was active when it
  // opened, if that is still open: a hidden window is never the one the user sees in front.
  void hideWindow(WindowId id);
  // Whether the window is the one the user sees in front: the last opened, or the one he last
  // made active.
  bool isActive(WindowId id) const;
  // A blocked window (another window of its thread above it) drops the user's input.
  void setBlocked(WindowId id, bool blocked);
  // Queues an event for a window (any thread's); false when the window is gone.
  bool enqueue(WindowId window, QueuedEvent event);
  // Queues `errand` for the top window of thread `number` while it is the run's `start`th,
  // else for the first thread's top window; an errand left in a window that closes goes on the
  // same way. False when neither has a window open. Any thread may call it.
  bool deliver(int number, std::uint64_t start, std::function<void()> errand);
  // What lets a thread that is no program thread reach the run while it lasts (courier.h).
  struct Link {
    std::mutex mutex;
    Session* session = nullptr;  // null once the run has ended
  };
  std::shared_ptr<Link> link() const { return link_; }
  // Every window of the other threads gets the close-down event once; returns when those threads
  // have ended. The run-time lock is given up meanwhile.
  void closeDownOthers();
  // Takes the window's next queued event; waits (lock given up) while there is none.
  QueuedEvent take(WindowId window);
  // Asks the front and waits (lock given up) for its answer.
  DialogAnswer ask(DialogRequest request);

 private:
  int launchLocked(std::function<void()> procedure);
  void sendLocked(Input input);
  void runThread(ProgramThread& thread, std::function<void()> procedure);
  bool enqueueLocked(WindowId window, QueuedEvent event);
  bool deliverLocked(int number, std::uint64_t start, std::function<void()> errand);
  // The thread's top window: the last it opened of those still open; 0 when none is.
  WindowId topWindowLocked(int number) const;
  // Sends the close-down to the other threads' windows not in `told` yet; false when no other
  // thread runs.
  bool tellOthersLocked(const ProgramThread& self, std::set<WindowId>& told);
  void waitLocked(ProgramThread& thread, std::unique_lock<std::mutex>& state, const std::function<bool()>& ready);
  void wakeLocked(ProgramThread& thread);
  // Marks the run halted with `text` (the first text stands) and wakes every waiting thread.
  void markHalted(const std::string& text);
  void checkHalted();

  Front& front_;
  std::shared_ptr<Link> link_ = std::make_shared<Link>();
  std::mutex runtime_;  // the run-time lock
  // Guarded by the run-time lock.
  std::string program_icon_;
  std::vector<ControlState> toolbar_;

  mutable std::mutex state_;  // guards everything below
  std::condition_variable changed_;
  std::map<int, std::unique_ptr<ProgramThread>> threads_;
  std::map<WindowId, std::deque<QueuedEvent>> queues_;
  std::map<WindowId, int> window_threads_;
  std::map<WindowId, bool> blocked_;
  WindowId next_window_ = 1;
  WindowId active_ = 0;                       // the window the user last made active
  std::map<WindowId, WindowId> opened_over_;  // the window that was active when each one opened
  RequestId next_request_ = 1;
  std::uint64_t starts_ = 0;
  int busy_ = 0;
  int running_ = 0;
  bool started_ = false;
  bool halted_ = false;
  std::optional<std::string> halt_text_;
  ProgramThread* closer_ = nullptr;  // the thread waiting in closeDownOthers, woken as others end
};

}  // namespace rt::ui
