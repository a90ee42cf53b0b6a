/*
 * Carries a window from its description to its closing: it numbers the controls and menu items,
 * opens over the thread's other windows and hands the procedure one event per accept call. The
 * session's queue feeds take, which fills ready_; deliver then copies one entry into the thread's
 * record, where event(), field() and the other free functions read it. A closing event only sets
 * closing_, so the procedure serves it first and the next accept closes the window. A window must
 * be opened on the thread that made it.
 */
#include "runtime/ui/window.h"

#include <algorithm>
#include <exception>
#include <set>
#include <stdexcept>

#include "runtime/base/text.h"
#include "runtime/data/read_span.h"
#include "runtime/ui/control_kinds.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/popup.h"
#include "runtime/ui/session.h"

namespace rt::ui {
namespace {

// The menu item numbered `number` among `items` and their submenus (const or not).
template <class Items>
auto findIn(Items& items, int number) -> decltype(items.data()) {
  for (auto& item : items) {
    // Separators are passed over because addMenus gives them no number of their own; the search is
    // depth first and ends at the first match.
    if (item.number == number && !item.separator) return &item;
    if (auto found = findIn(item.items, number)) return found;
  }
  return nullptr;
}

}  // namespace

// Must run on a program thread, since thisThread throws elsewhere. Ordinary controls are added
// first and so count up from 1; tool bar buttons then take their fixed numbers, and menu items get
// numbers below 0, so the kinds share one number space.
Window::Window(const WindowDesc& desc)
    : session_(Session::current()), thread_(Session::thisThread().number), props_(desc.props) {
  for (const ControlDesc& c : desc.control_descs) add(c, 0, 0);
  for (const ControlDesc& c : desc.toolbar_descs) add(c, c.fixed_number, 0);
  addMenus(props_.menus, desc.menu_descs);
}

Window::~Window() {
  try {
    close();
  } catch (...) {
    // A window closing while its thread unwinds has nothing left to report to.
  }
}

void Window::add(const ControlDesc& desc, int number, int parent) {
  if (number == 0) number = controls_.empty() ? 1 : controls_.rbegin()->first + 1;
  Control c{desc.state, desc.binding, desc.rows, desc.writable_rows, desc.items, desc.radio_value};
  c.accepts_enter = desc.accepts_enter;
  bool sized_by_text = c.state.type == ControlType::String || c.state.type == ControlType::Prompt;
  // The zero sizes are noted before sizeToText is called, while the state still holds what the
  // description asked for.
  c.natural_width = sized_by_text && c.state.at.width == 0;
  c.natural_height = sized_by_text && c.state.at.height == 0;
  c.state.number = number;
  c.state.parent = parent;
  if (desc.number_out != nullptr) *desc.number_out = number;
  if (!c.state.use.empty()) uses_[upper(c.state.use)] = number;
  sizeToText(c);
  controls_[number] = std::move(c);
  // The parent is stored before its children, so it has the lower number and each child can name
  // it: a sheet added as 4 gets its first tab as 5 when no higher number is in use.
  for (const ControlDesc& child : desc.children) add(child, 0, number);
}

void Window::addMenus(std::vector<MenuItem>& into, const std::vector<MenuDesc>& descs) {
  for (const MenuDesc& desc : descs) {
    MenuItem item = desc.item;
    if (!item.separator) {
      // actions_ grows by one with each numbered item, so the numbers run -1, -2, -3 and stay
      // unique. A menu is numbered before its submenu: a menu with two items gets -1 and the items
      // -2 and -3.
      item.number = -1 - static_cast<int>(actions_.size());
      actions_[item.number] = desc.run;
      if (desc.number_out != nullptr) *desc.number_out = item.number;
      if (!item.use.empty()) uses_[upper(item.use)] = item.number;
    }
    addMenus(item.items, desc.items);
    into.push_back(std::move(item));
  }
}

Window::Control* Window::find(int number) {
  auto it = controls_.find(number);
  return it == controls_.end() ? nullptr : &it->second;
}
const Window::Control* Window::find(int number) const {
  auto it = controls_.find(number);
  return it == controls_.end() ? nullptr : &it->second;
}

MenuItem* Window::findMenu(int number) { return findIn(props_.menus, number); }
const MenuItem* Window::findMenu(int number) const { return findIn(props_.menus, number); }

std::vector<int> Window::children(int parent, ControlType type) const {
  std::vector<int> result;
  for (const auto& [number, c] : controls_) {
    if (c.state.parent == parent && c.state.type == type) result.push_back(number);
  }
  return result;
}

int Window::number(std::string_view use) const {
  auto it = uses_.find(upper(use));
  // Names were stored through upper as well, so the case of `use` does not matter. An unknown name
  // throws instead of giving a number that could be mistaken for a control.
  if (it == uses_.end())
    throw std::out_of_range("no control " + std::string(use) + " in window \"" + props_.caption + "\"");
  return it->second;
}

bool Window::isActive() const { return open_ && session_.isActive(id_); }

int Window::firstControl() const { return controls_.empty() ? 0 : controls_.begin()->first; }
int Window::lastControl() const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    // Tool bar buttons have high fixed numbers, so counting them would make create number new
    // controls after the buttons.
    if (!it->second.state.toolbar) return it->first;
  }
  return 0;
}

// ---- Opening, closing and the event loop ----

void Window::open() {
  if (open_) return;
  ProgramThread& thread = Session::thisThread();
  if (thread.number != thread_) throw std::logic_error("a window opens on the thread that made it");
  // The window below is blocked while it is still the top one, before this window joins the list.
  if (!thread.windows.empty()) thread.windows.back()->block(true);
  id_ = session_.addWindow(thread_);
  thread.windows.push_back(this);
  if (props_.icon.empty()) props_.icon = session_.programIcon();
  if (props_.kind == WindowKind::Frame) {
    session_.setToolbar(toolbarButtons());
  } else {
    // The buttons are taken over before state() is read below, so the front receives them with the
    // window's first description.
    takeToolbar(session_.toolbar());
  }
  open_ = true;
  closing_ = false;
  refreshValues();
  WindowState s = state();
  session_.front().windowOpened(s);
  sent_props_ = s.props;
  sent_.clear();
  for (const ControlState& c : s.controls) sent_[c.number] = c;
  sent_at_ = std::chrono::steady_clock::now();
  redraw_pending_ = false;
  // Both events are only queued here; the procedure meets them through accept, OpenWindow before
  // GainFocus.
  session_.enqueue(id_, QueuedEvent{.event = Event::OpenWindow});
  session_.enqueue(id_, QueuedEvent{.event = Event::GainFocus});
}

void Window::close() {
  if (!open_) return;
  // A frame closes last: the program's other windows close down while it still stands. Not while
  // the thread unwinds: a halted run waits for nothing.
  if (props_.kind == WindowKind::Frame && std::uncaught_exceptions() == 0) session_.closeDownOthers();
  // The last redraw is shown before the window goes; not while the thread unwinds, when what the
  // controls are bound to may be gone.
  if (redraw_pending_ && std::uncaught_exceptions() == 0) flush();
  ProgramThread& thread = Session::thisThread();
  open_ = false;
  // Events still ready, a running acceptAll and a pending drop belong to this opening; they are
  // dropped so that a later open starts without them.
  ready_.clear();
  accept_all_ = false;
  handoff_.reset();
  // This must come before the lines below, which read the last entry of thread.windows as the
  // window underneath.
  std::erase(thread.windows, this);
  if (props_.kind == WindowKind::Frame) session_.setToolbar({});
  session_.removeWindow(id_, thread.windows.empty() ? 0 : thread.windows.back()->id_);
  session_.front().windowClosed(id_);
  if (!thread.windows.empty()) {
    Window& below = *thread.windows.back();
    // The window below is unblocked before its GainFocus is queued, so it can take the user's
    // input again by the time it serves that event.
    below.block(false);
    session_.enqueue(below.id_, QueuedEvent{.event = Event::GainFocus});
  }
}

std::vector<ControlState> Window::toolbarButtons() const {
  std::vector<ControlState> buttons;
  for (const auto& [number, c] : controls_) {
    if (c.state.toolbar) buttons.push_back(c.state);
  }
  return buttons;
}

// The frame's tool bar buttons become controls of this window, as the frame describes them;
// those the window has already (from its own description, or an earlier opening) stay as they are.
void Window::takeToolbar(const std::vector<ControlState>& buttons) {
  for (const ControlState& button : buttons) {
    if (controls_.count(button.number)) continue;
    Control c;
    c.state = button;
    if (!button.use.empty()) uses_[upper(button.use)] = button.number;
    controls_[button.number] = std::move(c);
  }
}

void Window::keepOpen() {
  // Only a CloseWindow being served can be refused. After CloseDown closing_ stays set, and the
  // next accept closes the window.
  if (Session::thisThread().event == Event::CloseWindow) closing_ = false;
}

void Window::block(bool blocked) {
  props_.blocked = blocked;
  session_.setBlocked(id_, blocked);
  flush();
}

bool Window::accept() {
  rt::releaseDueReads();
  ProgramThread& thread = Session::thisThread();
  if (!open_) return false;
  if (thread.windows.back() != this) {
    throw std::logic_error("\"" + props_.caption + "\" takes events while a window above it is open");
  }
  // The drop is handed off before anything else, because the procedure has now finished serving
  // the previous event and may have set the drop data while doing so.
  handOffDrop(thread);
  if (closing_) {
    close();
    return false;
  }
  // Events already derived go first, then the acceptAll round, and only then is the queue asked.
  // One queued item may yield no event, as an errand does, so the loop repeats until there is one
  // to deliver.
  for (;;) {
    if (!ready_.empty()) {
      Ready next = std::move(ready_.front());
      ready_.pop_front();
      deliver(next, thread);
      return true;
    }
    if (accept_all_) {
      if (nextAcceptAll(thread)) return true;
      accept_all_ = false;
      // Completed is delivered only when the round runs out of controls. A select made while
      // serving an Accepted clears accept_all_, so a procedure that sends the user back to a field
      // ends the round without it.
      deliver(Ready{Event::Completed, 0}, thread);
      return true;
    }
    flush();
    take(thread);
  }
}

void Window::take(ProgramThread& thread) {
  QueuedEvent queued = session_.take(id_);
  if (queued.errand) {
    queued.errand();
    return;
  }
  if (queued.input) {
    derive(*queued.input, thread);
    return;
  }
  Ready ready{queued.event, queued.control};
  // Only a drop carries its own pointer position and texts. For other events these stay unset, and
  // deliver leaves the thread's earlier values standing.
  if (queued.event == Event::Drop) {
    ready.mouse = queued.mouse;
    ready.drag_id = queued.drag_id;
    ready.drop_id = queued.drop_id;
  }
  ready_.push_back(std::move(ready));
}

void Window::deliver(const Ready& ready, ProgramThread& thread) {
  thread.event = ready.event;
  thread.field = ready.field;
  if (ready.mouse) thread.mouse = *ready.mouse;
  if (ready.drag_id) thread.drag_id = *ready.drag_id;
  if (ready.drop_id) thread.drop_id = *ready.drop_id;
  // Runs after the event, field and pointer are in the thread's record and before accept returns,
  // so the procedure sees its effect.
  if (ready.apply) ready.apply();
  if (ready.event == Event::CloseWindow || ready.event == Event::CloseDown) closing_ = true;
}

void Window::acceptAll() {
  accept_all_ = true;
  accept_all_at_ = 0;
}

bool Window::nextAcceptAll(ProgramThread& thread) {
  // The round remembers the last number served, not an iterator, so the procedure may create or
  // destroy controls between events. With controls 1, 3 and 7 and 3 served last, the search goes
  // on at 7.
  for (auto it = controls_.upper_bound(accept_all_at_); it != controls_.end(); ++it) {
    const ControlState& s = it->second.state;
    if (!takesInput(s) || s.hidden || s.disabled) continue;
    accept_all_at_ = it->first;
    deliver(Ready{Event::Accepted, it->first}, thread);
    return true;
  }
  return false;
}

void Window::handOffDrop(ProgramThread& thread) {
  if (!handoff_) return;
  // Text given through setDropId is what the target receives; when none was set, the drag's own id
  // stands in. The thread's drop_id is cleared afterwards so that it does not leak into a later
  // drop.
  std::string data = thread.drop_id.empty() ? handoff_->id : thread.drop_id;
  session_.enqueue(handoff_->target, QueuedEvent{.event = Event::Drop,
                                                 .control = handoff_->control,
                                                 .mouse = handoff_->mouse,
                                                 .drag_id = handoff_->id,
                                                 .drop_id = data});
  handoff_.reset();
  thread.drop_id.clear();
}

// ---- Operations on controls ----

template <class F>
void Window::forRange(int first, int last, F&& f) {
  // A range of 5 to 0 becomes 5 alone. For -3 to 0 the first test does not hold, and without the
  // second the loop would also reach items -2 and -1.
  if (last < first || (first < 0 && last == 0)) last = first;  // a menu item alone (numbered below 0)
  for (int n = first; n <= last; ++n) {
    if (Control* c = find(n)) {
      f(c->state.hidden, c->state.disabled);
    } else if (MenuItem* item = findMenu(n)) {
      // Menu items have no hidden state, so hide and unhide write to this throwaway and change
      // nothing on them.
      bool hidden = false;
      f(hidden, item->disabled);
    }
  }
}

void Window::enable(int first, int last) {
  forRange(first, last, [](bool&, bool& disabled) { disabled = false; });
}
void Window::disable(int first, int last) {
  forRange(first, last, [](bool&, bool& disabled) { disabled = true; });
}
void Window::hide(int first, int last) {
  forRange(first, last, [](bool& hidden, bool&) { hidden = true; });
}
void Window::unhide(int first, int last) {
  forRange(first, last, [](bool& hidden, bool&) { hidden = false; });
}

void Window::alert(int key, int control) {
  // Control 0 stands for the window itself, whose keys are kept in props_; any other number
  // without a control is ignored. A key is listed once however often it is set.
  Control* c = find(control);
  if (control != 0 && !c) return;
  std::vector<int>& keys = c ? c->state.alerts : props_.alerts;
  if (std::count(keys.begin(), keys.end(), key) == 0) keys.push_back(key);
}

void Window::select(int control) {
  auto it = controls_.find(control);
  if (it == controls_.end()) return;
  // A prompt passes the focus on to the first control after it that can take it.
  if (it->second.state.type == ControlType::Prompt) {
    while (it != controls_.end() && !canFocus(it->second.state)) ++it;
    if (it == controls_.end()) return;
  }
  ++props_.selects;
  if (open_) {
    focusTo(it->first);
  } else {
    props_.focus = it->first;  // the window opens with it
  }
  // Reached only when a control was really selected: the early returns above leave an acceptAll
  // round running.
  accept_all_ = false;
}

void Window::select(int control, int choice) {
  Control* c = find(control);
  if (!c) return;
  if (c->state.type == ControlType::Tab) {
    // A tab is chosen through its sheet, by position from 1, and `choice` is not used. With tabs
    // 11, 15 and 20 on sheet 10, selecting 15 sets the choice of sheet 10 to 2.
    std::vector<int> tabs = children(c->state.parent, ControlType::Tab);
    auto at = std::find(tabs.begin(), tabs.end(), control);
    if (Control* s = find(c->state.parent)) s->state.choice = static_cast<int>(at - tabs.begin()) + 1;
  } else {
    c->state.choice = choice;
  }
  select(control);
}

int Window::choice(int control) const {
  const Control* c = find(control);
  return c ? c->state.choice : 0;
}

int Window::popup(std::string_view menu, std::optional<Point> at) {
  DialogRequest request;
  request.kind = DialogKind::Popup;
  request.menu = parsePopup(menu);
  request.at = at ? *at : Session::thisThread().mouse;
  int chosen = ask(request).button;
  const PopupItem* item = findPopupItem(request.menu, chosen);
  // An answer that matches no item, or a disabled one, counts as no choice and gives 0.
  return item && !item->disabled ? chosen : 0;
}

void Window::setStatus(int zone, std::string_view text) {
  rt::releaseDueReads();
  if (zone < 1) return;
  // The bar grows to reach the zone: setting zone 3 where there is one adds zones 2 and 3, and
  // zone 2 stays empty.
  if (static_cast<int>(props_.status.size()) < zone) props_.status.resize(static_cast<std::size_t>(zone));
  props_.status[static_cast<std::size_t>(zone - 1)].text = text;
}

std::string Window::status(int zone) const {
  if (zone < 1 || zone > static_cast<int>(props_.status.size())) return {};
  return props_.status[static_cast<std::size_t>(zone - 1)].text;
}

int Window::create(int number, const ControlDesc& desc, int parent) {
  if (number == 0) number = lastControl() + 1;
  // A control already under this number goes first, along with everything standing on it;
  // otherwise its old children would end up on the new control.
  destroy(number);
  add(desc, number, parent);
  return number;
}

void Window::destroy(int first, int last) {
  if (last < first) last = first;
  // What stands on each control (the tabs of a sheet, the controls on a tab), gathered in one
  // pass, so that a range of thousands of controls is removed in one pass as well.
  std::multimap<int, int> standing;
  for (const auto& [number, c] : controls_) {
    if (c.state.parent != 0) standing.emplace(c.state.parent, number);
  }
  std::vector<int> doomed;
  std::set<int> marked;
  for (auto it = controls_.lower_bound(first); it != controls_.end() && it->first <= last; ++it) {
    doomed.push_back(it->first);
    marked.insert(it->first);
  }
  // The list grows while it is walked, so it is indexed rather than iterated. Destroying sheet 10
  // adds its tab 11, and 11 in turn adds control 12 on it. `marked` keeps a number from being
  // listed twice, which would make the at() below throw.
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    auto [from, to] = standing.equal_range(doomed[i]);
    for (auto it = from; it != to; ++it) {
      if (marked.insert(it->second).second) doomed.push_back(it->second);
    }
  }
  for (int number : doomed) {
    // The name is erased first, as it is read from the control that the next line removes.
    uses_.erase(upper(controls_.at(number).state.use));
    controls_.erase(number);
  }
}

// ---- The calling thread's current window and event ----

void setProgramIcon(std::string_view file) { Session::current().setProgramIcon(std::string(file)); }

Window& currentWindow() {
  ProgramThread& thread = Session::thisThread();
  if (thread.windows.empty()) throw std::logic_error("this thread has no window open");
  return *thread.windows.back();
}

int event() { return Session::thisThread().event; }
int field() { return Session::thisThread().field; }
int accepted() {
  const ProgramThread& thread = Session::thisThread();
  return thread.event == Event::Accepted ? thread.field : 0;
}
int keycode() { return Session::thisThread().keycode; }
int keychar() { return Session::thisThread().keychar; }
void setKeycode(int code) { Session::thisThread().keycode = code; }
Point mouse() { return Session::thisThread().mouse; }
std::string dragId() { return Session::thisThread().drag_id; }
std::string dropId() { return Session::thisThread().drop_id; }
// Stays in the thread's record until the next accept, where handOffDrop sends it along if a drop
// is pending.
void setDropId(std::string_view data) { Session::thisThread().drop_id = data; }
std::string ddeValue() { return Session::thisThread().dde_value; }

void post(int event, int control, int thread) {
  Session& session = Session::current();
  // Thread 0 means the caller. The event goes to the target's top window and waits in its queue
  // until that thread's accept takes it; a thread that has ended or has no window open gets
  // nothing, and the caller is not told.
  ProgramThread* target = thread == 0 ? &Session::thisThread() : session.findThread(thread);
  if (!target || target->windows.empty()) return;
  session.enqueue(target->windows.back()->id(), QueuedEvent{.event = event, .control = control});
}

}  // namespace rt::ui
