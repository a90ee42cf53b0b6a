/*
 * Drives a program's windows without a screen: a script reads and operates them through code, and
 * dialogs get answers queued beforehand. The run-time reports windows and dialogs to the Front,
 * which records them under its mutex, and the script's queries copy from that record under the
 * same mutex. A HeadlessWindow looks its state up afresh by id, checks the target of an action,
 * builds an Input and passes it to Headless::send. That waits until the program is idle, so the
 * next query sees the outcome. A dialog's answer must therefore be queued before the action that
 * raises it.
 */
#include "runtime/ui/headless.h"

#include <algorithm>

#include "runtime/base/text.h"
#include "runtime/ui/control_kinds.h"

namespace rt::ui {

// The front's side: a copy of every open window and the dialogs, kept under one lock.
class Headless::Front final : public rt::ui::Front {
 public:
  struct Scripted {
    DialogKind kind;
    DialogAnswer answer;
    // When set, the answer beside it is ignored and the dialog stays open until answerHeld.
    bool hold = false;
  };

  void connect(InputSink* sink) override {
    std::lock_guard lock(mutex);
    this->sink = sink;
  }

  void windowOpened(const WindowState& state) override {
    std::lock_guard lock(mutex);
    windows[state.id] = state;
    // The map is sorted by id, so the order of opening is kept here; activeWindow and topWindow
    // search it from the back.
    order.push_back(state.id);
  }

  void windowChanged(const WindowChange& change) override {
    std::lock_guard lock(mutex);
    // The window must have been reported open: at() throws for an unknown id.
    WindowState& w = windows.at(change.id);
    if (change.props) w.props = *change.props;
    // Removals go before updates, so a number present in both lists ends up with its new control.
    for (int number : change.removed) {
      std::erase_if(w.controls, [&](const ControlState& c) { return c.number == number; });
    }
    for (const ControlState& c : change.controls) {
      // Keeps the controls sorted by number, which the binary search relies on. With controls 1,
      // 3, 5 and a change carrying 3 and 4, the 3 is overwritten in place and the 4 goes in before
      // the 5.
      auto at = std::lower_bound(w.controls.begin(), w.controls.end(), c.number,
                                 [](const ControlState& a, int n) { return a.number < n; });
      if (at != w.controls.end() && at->number == c.number) {
        *at = c;
      } else {
        w.controls.insert(at, c);
      }
    }
  }

  void windowClosed(WindowId window) override {
    std::lock_guard lock(mutex);
    windows.erase(window);
    std::erase(order, window);
  }

  void dialog(const DialogRequest& request) override {
    std::lock_guard lock(mutex);
    if (request.kind == DialogKind::Message) {
      // Recorded before an answer is looked for, so messages() also lists a box that is held or
      // unexpected, with answer 0.
      messages.push_back(ShownMessage{request.thread, request.caption, request.text, request.icon, request.buttons,
                                      request.default_button, 0});
    }
    if (request.kind == DialogKind::Popup) popups.push_back(request.menu);
    if (request.kind == DialogKind::Preview && request.document) previews.push_back(*request.document);
    // Takes the oldest answer of the same kind, not simply the oldest. With a popup answer queued
    // ahead of a message answer, a message box uses the second and leaves the first for a later
    // popup.
    auto scripted =
        std::find_if(answers.begin(), answers.end(), [&](const Scripted& s) { return s.kind == request.kind; });
    if (scripted == answers.end()) {
      // The error belongs to the script, not to the run-time that is calling here, so the request
      // is only noted and waitIdle throws on the script's side. The dialog stays unanswered until
      // then.
      unexpected.push_back(request);
      return;
    }
    Scripted answer = *scripted;
    answers.erase(scripted);
    if (answer.hold) {
      held.push_back(request);
      return;
    }
    give(request, answer.answer);
  }

  // Answers a dialog; the lock is held.
  void give(const DialogRequest& request, const DialogAnswer& answer) {
    if (request.kind == DialogKind::Message) {
      // An answer of 0 means not answered yet, so this fills in the button for the thread's boxes
      // still at 0.
      for (ShownMessage& m : messages) {
        if (m.answer == 0 && m.thread == request.thread) m.answer = answer.button;
      }
    }
    // The sink is called with the lock held. It must not call back into the front on the same
    // thread, because the mutex is not recursive.
    if (sink) sink->answer(request.id, answer);
  }

  void beep(int, int) override {
    std::lock_guard lock(mutex);
    ++beeps;
  }

  // The headless entries hold their whole text selected: a cut takes all of it, a paste
  // replaces all of it, each handed to the run-time at once as typed text.
  void clipboard(ClipboardAction action) override {
    std::lock_guard lock(mutex);
    const WindowState* active = activeWindow();
    if (!active) return;
    auto focused = std::find_if(active->controls.begin(), active->controls.end(),
                                [&](const ControlState& c) { return c.number == active->props.focus; });
    if (focused == active->controls.end() || !editsText(focused->type)) return;
    // Copy and cut both store the value, except that a password's value does not reach the
    // clipboard.
    if (action != ClipboardAction::Paste && !focused->password) clipboard_text = focused->value;
    // A cut from a read-only entry ends here, having copied the text but changed nothing in the
    // program.
    if (action == ClipboardAction::Copy || focused->read_only || !sink) return;
    // Typed text replaces the whole value, so a cut is sent as typing nothing. The Front's copy of
    // the control is left alone until the run-time reports the change.
    sink->send(Input{.kind = InputKind::Type,
                     .window = active->id,
                     .control = focused->number,
                     .text = action == ClipboardAction::Cut ? std::string() : clipboard_text});
  }

  // The window the user works in: the last opened one that is neither blocked nor hidden; null
  // when none is open. The lock is held.
  const WindowState* activeWindow() const {
    // The pointer returned leads into the windows map, so it may be used only while the caller
    // still holds the lock.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const WindowProps& props = windows.at(*it).props;
      if (!props.blocked && !props.hidden) return &windows.at(*it);
    }
    return nullptr;
  }

  void waitCursor(int thread, bool on) override {
    std::lock_guard lock(mutex);
    cursors[thread] = on;
  }

  void programEnded(const std::optional<std::string>&) override {}

  mutable std::mutex mutex;
  // Not owned; null until connect is called, which is why users test it first.
  InputSink* sink = nullptr;
  std::map<WindowId, WindowState> windows;
  // Holds the ids of the open windows, oldest first; each must have its entry in windows, since
  // readers use at().
  std::vector<WindowId> order;
  std::vector<ShownMessage> messages;
  std::vector<std::vector<PopupItem>> popups;
  std::vector<PrintDocument> previews;
  // Answers waiting for a dialog of their kind; each is used once.
  std::deque<Scripted> answers;
  // Dialogs that found no answer, waiting for waitIdle to report them.
  std::vector<DialogRequest> unexpected;
  // Open dialogs that answerHeld closes, oldest first.
  std::vector<DialogRequest> held;
  std::map<int, bool> cursors;
  int beeps = 0;
  std::string clipboard_text;
};

namespace {

// Names a dialog for the error text in waitIdle, quoting the caption where the kind has one so
// that the script's author can tell which one appeared.
std::string describe(const DialogRequest& request) {
  switch (request.kind) {
    case DialogKind::Message: return "message box \"" + request.caption + "\": \"" + request.text + "\"";
    case DialogKind::Popup: return "popup menu";
    case DialogKind::Font: return "font dialog \"" + request.caption + "\"";
    case DialogKind::Colour: return "colour dialog \"" + request.caption + "\"";
    case DialogKind::PrinterSetup: return "printer set-up dialog";
    case DialogKind::Preview: return "print preview \"" + request.caption + "\"";
  }
  return "dialog";
}

// Compares without regard to case and gives the first match, or null. The pointer leads into w and
// lives no longer than it does.
const ControlState* findControl(const WindowState& w, std::string_view use) {
  std::string wanted = upper(use);
  for (const ControlState& c : w.controls) {
    if (upper(c.use) == wanted) return &c;
  }
  return nullptr;
}

// Searches depth first, each item before its own submenu, so the first match in menu order wins.
// The wanted name must already be in upper case, as only the item's side is converted here.
const MenuItem* findMenu(const std::vector<MenuItem>& items, const std::string& wanted) {
  for (const MenuItem& item : items) {
    if (!item.separator && upper(item.use) == wanted) return &item;
    if (const MenuItem* found = findMenu(item.items, wanted)) return found;
  }
  return nullptr;
}

// Turns a missing control into a ScriptError. The reference leads into w, so a caller passing a
// temporary must copy the result within the same expression, as HeadlessWindow::control does.
const ControlState& controlOf(const WindowState& w, std::string_view use) {
  const ControlState* c = findControl(w, use);
  if (!c) throw ScriptError("window \"" + w.props.caption + "\" has no control " + std::string(use));
  return *c;
}

// A control shows only if neither it nor a control above it is hidden. For control 7 with parent 4
// and 4 with parent 0, a hidden 4 makes 7 not shown. A parent number that is not in the window
// ends the climb and counts as shown.
bool shown(const WindowState& w, const ControlState& c) {
  for (const ControlState* at = &c; at;) {
    if (at->hidden) return false;
    if (at->parent == 0) return true;
    auto parent = std::find_if(w.controls.begin(), w.controls.end(),
                               [&](const ControlState& p) { return p.number == at->parent; });
    at = parent == w.controls.end() ? nullptr : &*parent;
  }
  return true;
}

}  // namespace

// ---- The run ----

Headless::Headless(std::function<void()> main, std::chrono::milliseconds patience)
    : front_(std::make_unique<Front>()), session_(*front_), patience_(patience) {
  session_.start(std::move(main));
  // Returns to the script only once the program has started up and waits. No answer can be queued
  // before this, so a dialog raised during start-up ends in a ScriptError.
  waitIdle();
}

// Defined here because destroying the unique_ptr needs the complete Front, which only this source
// file has.
Headless::~Headless() = default;

// Every input ends here, which makes the script run in step with the program. It throws if the
// program stays busy beyond the patience given, or if a dialog came up without an answer.
void Headless::waitIdle() {
  if (!session_.waitIdle(patience_)) throw ScriptError("the program did not become idle");
  // Locked only after the wait: the run-time's calls into the front need this mutex, and holding
  // it meanwhile would stop the program from getting idle.
  std::lock_guard lock(front_->mutex);
  if (!front_->unexpected.empty()) {
    // Reports one dialog per call, the oldest first; further ones stay queued for the next call.
    DialogRequest request = front_->unexpected.front();
    front_->unexpected.erase(front_->unexpected.begin());
    front_->held.push_back(request);  // answerHeld can still close it
    throw ScriptError("unexpected " + describe(request));
  }
}

void Headless::send(Input input) {
  // Inside together the input is only collected, with no wait, so queries made there still see the
  // state from before.
  if (gathered_) return gathered_->push_back(std::move(input));
  session_.send(std::move(input));
  waitIdle();
}

// Runs the script with send collecting, then hands over the whole batch and waits once at the end.
void Headless::together(const std::function<void()>& script) {
  gathered_.emplace();
  try {
    script();
  } catch (...) {
    // Without this, later inputs would go on being collected and never reach the program. Nothing
    // of the failed batch is sent.
    gathered_.reset();
    throw;
  }
  std::vector<Input> inputs = std::move(*gathered_);
  // Collecting ends before the batch is sent, so that send works directly again even if the wait
  // below throws.
  gathered_.reset();
  session_.sendTogether(std::move(inputs));
  waitIdle();
}

// Returns a copy, so the caller can read it without the lock while the program goes on changing
// the window.
WindowState Headless::windowState(WindowId id) const {
  std::lock_guard lock(front_->mutex);
  auto it = front_->windows.find(id);
  if (it == front_->windows.end()) throw ScriptError("the window is not open");
  return it->second;
}

HeadlessWindow Headless::active() const {
  std::lock_guard lock(front_->mutex);
  const WindowState* active = front_->activeWindow();
  if (!active) throw ScriptError("no window is open");
  // The handle needs a non-const Headless because it can send input, although looking the window
  // up changes nothing.
  return HeadlessWindow(const_cast<Headless&>(*this), active->id);
}

std::vector<ControlState> Headless::toolbar() const {
  std::lock_guard lock(front_->mutex);
  std::vector<ControlState> buttons;
  const WindowState* active = front_->activeWindow();
  if (!active) return buttons;
  for (const ControlState& c : active->controls) {
    if (c.toolbar) buttons.push_back(c);
  }
  return buttons;
}

// Both toolbar() and active() take the lock themselves, so it must not be held here. A missing or
// disabled button throws before anything is sent.
void Headless::pressToolbar(int number) {
  std::vector<ControlState> buttons = toolbar();
  auto button = std::find_if(buttons.begin(), buttons.end(), [&](const ControlState& c) { return c.number == number; });
  if (button == buttons.end()) throw ScriptError("the tool bar has no button " + std::to_string(number));
  if (button->disabled) throw ScriptError("tool bar button " + std::to_string(number) + " is disabled");
  send(Input{.kind = InputKind::Press, .window = active().id(), .control = number});
}

// The focused control's own message comes first, then the first zone of the active window's status
// bar, then that of the frame window opened earliest. Empty when none of these has text.
std::string Headless::statusText() const {
  std::lock_guard lock(front_->mutex);
  const WindowState* active = front_->activeWindow();
  if (!active) return {};
  for (const ControlState& c : active->controls) {
    if (c.number == active->props.focus && !c.msg.empty()) return c.msg;
  }
  const WindowState* bar = active->props.status.empty() ? nullptr : active;
  for (WindowId id : front_->order) {
    const WindowState& w = front_->windows.at(id);
    if (!bar && w.props.kind == WindowKind::Frame) bar = &w;
  }
  return bar && !bar->props.status.empty() ? bar->props.status.front().text : std::string();
}

// Needs the exact title, case included. When several windows share it, the one opened first is
// returned.
HeadlessWindow Headless::window(std::string_view title) const {
  std::lock_guard lock(front_->mutex);
  for (WindowId id : front_->order) {
    if (front_->windows.at(id).props.caption == title) return HeadlessWindow(const_cast<Headless&>(*this), id);
  }
  throw ScriptError("no window \"" + std::string(title) + "\" is open");
}

// Unlike active(), this also finds a blocked or hidden window, as only the thread and the order of
// opening count.
HeadlessWindow Headless::topWindow(int thread) const {
  std::lock_guard lock(front_->mutex);
  for (auto it = front_->order.rbegin(); it != front_->order.rend(); ++it) {
    if (front_->windows.at(*it).thread == thread) return HeadlessWindow(const_cast<Headless&>(*this), *it);
  }
  throw ScriptError("thread " + std::to_string(thread) + " has no window open");
}

std::vector<WindowState> Headless::windows() const {
  std::lock_guard lock(front_->mutex);
  std::vector<WindowState> result;
  for (WindowId id : front_->order) result.push_back(front_->windows.at(id));
  return result;
}

// Queues the button for a coming message box and returns at once; the box itself appears with a
// later input.
void Headless::answerMessage(int button) {
  std::lock_guard lock(front_->mutex);
  front_->answers.push_back({DialogKind::Message, DialogAnswer{.button = button}});
}

void Headless::holdMessage() {
  std::lock_guard lock(front_->mutex);
  front_->answers.push_back({DialogKind::Message, DialogAnswer{}, true});
}

// Closes the oldest held dialog, which may also be an unexpected one that waitIdle moved there
// after throwing.
void Headless::answerHeld(int button) {
  {
    // The inner block releases the lock before waitIdle, which takes it again; holding it would
    // deadlock.
    std::lock_guard lock(front_->mutex);
    if (front_->held.empty()) throw ScriptError("no dialog is held open");
    DialogRequest request = front_->held.front();
    front_->held.erase(front_->held.begin());
    front_->give(request, DialogAnswer{.button = button});
  }
  waitIdle();
}

void Headless::answerPopup(int item) {
  std::lock_guard lock(front_->mutex);
  front_->answers.push_back({DialogKind::Popup, DialogAnswer{.button = item}});
}

// No font stands for cancelling the dialog: confirmed is then false and a default Font fills the
// field.
void Headless::answerFont(std::optional<Font> font) {
  std::lock_guard lock(front_->mutex);
  front_->answers.push_back(
      {DialogKind::Font, DialogAnswer{.confirmed = font.has_value(), .font = font.value_or(Font{})}});
}

// No colour stands for cancelling, sent as unconfirmed with colour -1.
void Headless::answerColour(std::optional<int> colour) {
  std::lock_guard lock(front_->mutex);
  front_->answers.push_back(
      {DialogKind::Colour, DialogAnswer{.confirmed = colour.has_value(), .colour = colour.value_or(-1)}});
}

void Headless::answerPrinterSetup(bool confirmed) {
  std::lock_guard lock(front_->mutex);
  front_->answers.push_back({DialogKind::PrinterSetup, DialogAnswer{.confirmed = confirmed}});
}

void Headless::answerPreview(bool print) {
  std::lock_guard lock(front_->mutex);
  front_->answers.push_back({DialogKind::Preview, DialogAnswer{.confirmed = print}});
}

std::vector<PrintDocument> Headless::previews() const {
  std::lock_guard lock(front_->mutex);
  return front_->previews;
}

std::vector<ShownMessage> Headless::messages() const {
  std::lock_guard lock(front_->mutex);
  return front_->messages;
}

std::vector<std::vector<PopupItem>> Headless::popups() const {
  std::lock_guard lock(front_->mutex);
  return front_->popups;
}

std::string Headless::clipboard() const {
  std::lock_guard lock(front_->mutex);
  return front_->clipboard_text;
}

void Headless::setClipboard(std::string text) {
  std::lock_guard lock(front_->mutex);
  front_->clipboard_text = std::move(text);
}

int Headless::beeps() const {
  std::lock_guard lock(front_->mutex);
  return front_->beeps;
}

// A thread that never reported a cursor counts as not waiting.
bool Headless::waitCursor(int thread) const {
  std::lock_guard lock(front_->mutex);
  auto it = front_->cursors.find(thread);
  return it != front_->cursors.end() && it->second;
}

// ---- One window ----

WindowState HeadlessWindow::state() const { return ui_->windowState(id_); }
// Works on a fresh copy of the window and throws if the window is closed or has no such control.
ControlState HeadlessWindow::control(std::string_view use) const { return controlOf(state(), use); }
std::string HeadlessWindow::title() const { return state().props.caption; }
int HeadlessWindow::thread() const { return state().thread; }
bool HeadlessWindow::blocked() const { return state().props.blocked; }

// Asks the map directly, because state() throws for a closed window.
bool HeadlessWindow::isOpen() const {
  std::lock_guard lock(ui_->front_->mutex);
  return ui_->front_->windows.count(id_) > 0;
}

std::string HeadlessWindow::text(std::string_view use) const { return control(use).text; }
std::string HeadlessWindow::value(std::string_view use) const {
  ControlState c = control(use);
  // Shows what a user would see: a password "abc" reads as "***", one star per byte.
  return c.password ? std::string(c.value.size(), '*') : c.value;
}
bool HeadlessWindow::enabled(std::string_view use) const { return !control(use).disabled; }
bool HeadlessWindow::checked(std::string_view use) const { return control(use).checked; }
int HeadlessWindow::choice(std::string_view use) const { return control(use).choice; }

// Takes one copy of the window, so the control and its parents come from the same moment.
bool HeadlessWindow::visible(std::string_view use) const {
  WindowState w = state();
  return shown(w, controlOf(w, use));
}

std::vector<std::vector<std::string>> HeadlessWindow::rows(std::string_view use) const {
  std::vector<std::vector<std::string>> result;
  // The loop's reference to rows keeps the whole temporary control alive until the loop ends.
  for (const ListRow& row : control(use).rows) {
    std::vector<std::string>& cells = result.emplace_back();
    for (const ListCell& cell : row.cells) cells.push_back(cell.text);
  }
  return result;
}

// Zones count from 1: with two zones, 1 and 2 give their text, while 0 and 3 give an empty string.
std::string HeadlessWindow::status(int zone) const {
  WindowState w = state();
  if (zone < 1 || zone > static_cast<int>(w.props.status.size())) return {};
  return w.props.status[static_cast<std::size_t>(zone - 1)].text;
}

// Turns a name into the number an Input carries, and refuses what a user could not reach: a hidden
// control, or a disabled control or menu item.
int HeadlessWindow::number(std::string_view use) const {
  // An empty name means the window itself, as close, move and focus use it.
  if (use.empty()) return 0;
  WindowState w = state();
  // Menus are searched before controls, so a menu item wins over a control of the same name.
  if (const MenuItem* item = findMenu(w.props.menus, upper(use))) {
    if (item->disabled) throw ScriptError("menu item " + std::string(use) + " is disabled");
    return item->number;
  }
  const ControlState& c = controlOf(w, use);
  if (!shown(w, c)) throw ScriptError("control " + std::string(use) + " is hidden");
  if (c.disabled) throw ScriptError("control " + std::string(use) + " is disabled");
  return c.number;
}

// The common start of the actions here. It throws for a closed, blocked or hidden window and for
// an unusable control, so that nothing is sent in those cases.
Input HeadlessWindow::input(InputKind kind, std::string_view use) const {
  WindowState w = state();
  if (w.props.blocked) {
    throw ScriptError("window \"" + w.props.caption + "\" is blocked by another window of its thread");
  }
  if (w.props.hidden) throw ScriptError("window \"" + w.props.caption + "\" is hidden");
  Input in;
  in.kind = kind;
  in.window = id_;
  in.control = number(use);
  return in;
}

void HeadlessWindow::act(Input in) const { ui_->send(std::move(in)); }

// Moves the focus to the entry first if it is elsewhere, as a user must before typing. The target
// is checked before either input is sent.
void HeadlessWindow::type(std::string_view use, std::string_view text) {
  Input in = input(InputKind::Type, use);
  if (state().props.focus != in.control) tabTo(use);
  in.text = text;
  act(std::move(in));
}

// The input carries the window's current selects value, read just before sending.
void HeadlessWindow::tabTo(std::string_view use) {
  Input in = input(InputKind::Select, use);
  in.number = state().props.selects;
  act(std::move(in));
}

void HeadlessWindow::press(std::string_view use) { act(input(InputKind::Press, use)); }

void HeadlessWindow::choose(std::string_view use, int n) {
  Input in = input(InputKind::Choose, use);
  in.number = n;
  act(std::move(in));
}

void HeadlessWindow::key(int code, std::string_view use, int keychar) {
  Input in = input(InputKind::Key, use);
  in.number = code;
  in.keychar = keychar;
  act(std::move(in));
}

// Finds the key for a character and sends both; a code of 0 means that no key types it.
void HeadlessWindow::typeKey(char c, std::string_view use) {
  int code = Key::ofChar(c);
  if (code == 0) throw ScriptError("no key types the character " + std::to_string(static_cast<int>(c)));
  // The cast keeps bytes above 127 positive: where char is signed, byte 0xE9 would otherwise
  // become -23 instead of 233.
  key(code, use, static_cast<unsigned char>(c));
}

// A mouse click travels as a Key input with the button in the place of the key code, here with a
// row.
void HeadlessWindow::click(std::string_view use, int row, int button) {
  Input in = input(InputKind::Key, use);
  in.number = button;
  in.row = row;
  act(std::move(in));
}

// Like click, but aimed at a point instead of a row.
void HeadlessWindow::clickAt(std::string_view use, Point at, int button) {
  Input in = input(InputKind::Key, use);
  in.number = button;
  in.mouse = at;
  act(std::move(in));
}

void HeadlessWindow::scroll(std::string_view use, int scroll_event) {
  Input in = input(InputKind::Scroll, use);
  in.number = scroll_event;
  act(std::move(in));
}

void HeadlessWindow::thumb(std::string_view use, int position) {
  Input in = input(InputKind::Thumb, use);
  in.number = position;
  act(std::move(in));
}

// Here number holds the mouse event, so the button has a field of its own, unlike in click.
void HeadlessWindow::pointer(int mouse_event, std::string_view use, Point at, int button) {
  Input in = input(InputKind::Mouse, use);
  in.number = mouse_event;
  in.mouse = at;
  in.button = button;
  act(std::move(in));
}

// The input belongs to the source window and names the target by id and control number. An empty
// target_use gives 0, the target window itself.
void HeadlessWindow::drag(std::string_view use, const HeadlessWindow& target, std::string_view target_use, Point at) {
  Input in = input(InputKind::Drop, use);
  in.target = target.id_;
  in.target_control = target.number(target_use);
  in.mouse = at;
  act(std::move(in));
}

void HeadlessWindow::expand(std::string_view use, int row) {
  Input in = input(InputKind::Expand, use);
  in.number = row;
  act(std::move(in));
}

void HeadlessWindow::contract(std::string_view use, int row) {
  Input in = input(InputKind::Contract, use);
  in.number = row;
  act(std::move(in));
}

// Only the width of the rectangle is filled in; number says which column it is for.
void HeadlessWindow::dragColumn(std::string_view use, int column, int width) {
  Input in = input(InputKind::Column, use);
  in.number = column;
  in.rect.width = width;
  act(std::move(in));
}

void HeadlessWindow::close() { act(input(InputKind::Close, {})); }

void HeadlessWindow::move(Point to) {
  Input in = input(InputKind::Move, {});
  // Starts from the present rectangle so that the size stays as it is and only x and y change.
  in.rect = state().props.at;
  in.rect.x = to.x;
  in.rect.y = to.y;
  act(std::move(in));
}

void HeadlessWindow::resize(Rect at, bool maximised, bool minimised) {
  Input in = input(InputKind::Resize, {});
  in.rect = at;
  in.maximised = maximised;
  in.minimised = minimised;
  act(std::move(in));
}

// Sends the window's present rectangle as rect and the maximised one separately as shown, so the
// former place is not lost.
void HeadlessWindow::maximise(Rect shown) {
  Input in = input(InputKind::Resize, {});
  in.rect = state().props.at;
  in.shown = shown;
  in.maximised = true;
  act(std::move(in));
}

void HeadlessWindow::focus() { act(input(InputKind::Focus, {})); }
void HeadlessWindow::tick() { act(input(InputKind::Timer, {})); }

}  // namespace rt::ui
