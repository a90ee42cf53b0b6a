#include "runtime/ui/window.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/list_format.h"
#include "runtime/ui/popup.h"
#include "runtime/ui/session.h"

namespace rt::ui {
namespace {

bool takes_input(const ControlState& s) {
  switch (s.type) {
    case ControlType::Entry:
    case ControlType::Text:
    case ControlType::Spin:
    case ControlType::Combo:
    case ControlType::Check:
    case ControlType::Option:
      return true;
    case ControlType::List:
      return s.drop > 0;
    default:
      return false;
  }
}

bool edits_text(ControlType type) {
  return type == ControlType::Entry || type == ControlType::Text || type == ControlType::Spin ||
         type == ControlType::Combo;
}

bool is_true(std::string_view value) {
  std::string_view v = trim(value);
  return !v.empty() && v != "0";
}

// What a control shows of a value through its picture; trailing blanks never show.
std::string shown(const std::optional<Picture>& picture, const Value& value) {
  std::string text = picture ? picture->format(value) : value.as_text();
  return std::string(clip(text));
}

std::optional<Picture> picture_of(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<Picture>(Picture::parse(text));
}

// The value a typed text stands for, or nothing when it does not fit the picture.
std::optional<Value> typed(const std::string& picture, std::string_view text) {
  return picture.empty() ? std::optional<Value>(Value::text(text)) : deformat(text, picture);
}

bool can_focus(const ControlState& s) {
  switch (s.type) {
    case ControlType::Prompt:
    case ControlType::String:
    case ControlType::Image:
    case ControlType::Line:
    case ControlType::Box:
    case ControlType::Group:
    case ControlType::Progress:
    case ControlType::Panel:
    case ControlType::Tab:
      return false;
    default:
      return !s.hidden && !s.disabled;
  }
}

// A list shows a row every 10 dialog units, below a header row when a column has a header.
int page_rows(const ControlState& s) {
  if (s.drop > 0) return s.drop;
  bool header = std::any_of(s.columns.begin(), s.columns.end(), [](const ListColumn& c) { return !c.header.empty(); });
  return std::max(1, (s.at.height - (header ? 10 : 0)) / 10);
}

// A text control made without a size takes the size of its text: 4 dialog units a character and
// 8 a line at the window's font size, in proportion to its own font size.
int font_scaled(const ControlState& s, int window_font, int units) {
  return s.font.size > 0 && window_font > 0 ? units * s.font.size / window_font : units;
}
int natural_width(const ControlState& s, int window_font) {
  return font_scaled(s, window_font, 4 * static_cast<int>(s.text.size()));
}
int natural_height(const ControlState& s, int window_font) { return font_scaled(s, window_font, 8); }

bool contains(const std::vector<int>& keys, int key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string flag(bool on) { return on ? "1" : ""; }
bool read_flag(std::string_view value) { return is_true(value); }

}  // namespace

Window::Window(const WindowSpec& spec)
    : session_(Session::current()), thread_(Session::this_thread().number), props_(spec.props) {
  for (const ControlSpec& c : spec.control_specs) add(c, 0, 0);
  add_menus(props_.menus, spec.menu_specs);
}

Window::~Window() {
  try {
    close();
  } catch (...) {
    // A window closing while its thread unwinds has nothing left to report to.
  }
}

void Window::add(const ControlSpec& spec, int number, int parent) {
  if (number == 0) number = controls_.empty() ? 1 : controls_.rbegin()->first + 1;
  Control c{spec.state, spec.binding, spec.rows, spec.items, spec.radio_value};
  bool sized_by_text = c.state.type == ControlType::String || c.state.type == ControlType::Prompt;
  c.natural_width = sized_by_text && c.state.at.width == 0;
  c.natural_height = sized_by_text && c.state.at.height == 0;
  c.state.number = number;
  c.state.parent = parent;
  if (!c.state.use.empty()) uses_[upper(c.state.use)] = number;
  size_to_text(c);
  controls_[number] = std::move(c);
  for (const ControlSpec& child : spec.children) add(child, 0, number);
}

void Window::add_menus(std::vector<MenuItem>& into, const std::vector<MenuSpec>& specs) {
  for (const MenuSpec& spec : specs) {
    MenuItem item = spec.item;
    if (!item.separator) {
      item.number = -1 - static_cast<int>(actions_.size());
      actions_[item.number] = spec.run;
      if (!item.use.empty()) uses_[upper(item.use)] = item.number;
    }
    add_menus(item.items, spec.items);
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

namespace {
template <class Item>
Item* find_in(std::vector<Item>& items, int number) {
  for (Item& item : items) {
    if (item.number == number && !item.separator) return &item;
    if (Item* found = find_in(item.items, number)) return found;
  }
  return nullptr;
}
}  // namespace

MenuItem* Window::find_menu(int number) { return find_in(props_.menus, number); }
const MenuItem* Window::find_menu(int number) const {
  return find_in(const_cast<std::vector<MenuItem>&>(props_.menus), number);
}

std::vector<int> Window::children(int parent, ControlType type) const {
  std::vector<int> result;
  for (const auto& [number, c] : controls_) {
    if (c.state.parent == parent && c.state.type == type) result.push_back(number);
  }
  return result;
}

int Window::number(std::string_view use) const {
  auto it = uses_.find(upper(use));
  if (it == uses_.end()) throw std::out_of_range("no control " + std::string(use) + " in window \"" + props_.caption + "\"");
  return it->second;
}

int Window::first_control() const { return controls_.empty() ? 0 : controls_.begin()->first; }
int Window::last_control() const { return controls_.empty() ? 0 : controls_.rbegin()->first; }

// ---- Opening, closing and the event loop ----

void Window::open() {
  if (open_) return;
  ProgramThread& thread = Session::this_thread();
  if (thread.number != thread_) throw std::logic_error("a window is used on the thread that made it");
  if (!thread.windows.empty()) thread.windows.back()->block(true);
  id_ = session_.add_window(thread_);
  thread.windows.push_back(this);
  open_ = true;
  closing_ = false;
  refresh_values();
  WindowState s = state();
  session_.front().window_opened(s);
  sent_props_ = s.props;
  sent_.clear();
  for (const ControlState& c : s.controls) sent_[c.number] = c;
  session_.enqueue(id_, QueuedEvent{.event = Event::OpenWindow});
  session_.enqueue(id_, QueuedEvent{.event = Event::GainFocus});
}

void Window::close() {
  if (!open_) return;
  ProgramThread& thread = Session::this_thread();
  open_ = false;
  ready_.clear();
  accept_all_ = false;
  handoff_.reset();
  std::erase(thread.windows, this);
  session_.remove_window(id_);
  session_.front().window_closed(id_);
  if (!thread.windows.empty()) {
    Window& below = *thread.windows.back();
    below.block(false);
    session_.enqueue(below.id_, QueuedEvent{.event = Event::GainFocus});
  }
}

void Window::block(bool blocked) {
  props_.blocked = blocked;
  session_.set_blocked(id_, blocked);
  flush();
}

bool Window::accept() {
  ProgramThread& thread = Session::this_thread();
  if (!open_) return false;
  hand_off_drop(thread);
  if (closing_) {
    close();
    return false;
  }
  for (;;) {
    if (!ready_.empty()) {
      Ready next = std::move(ready_.front());
      ready_.pop_front();
      deliver(next, thread);
      return true;
    }
    if (accept_all_) {
      if (next_accept_all(thread)) return true;
      accept_all_ = false;
      deliver(Ready{Event::Completed, 0}, thread);
      return true;
    }
    flush();
    take(thread);
  }
}

void Window::take(ProgramThread& thread) {
  QueuedEvent queued = session_.take(id_);
  if (queued.input) {
    derive(*queued.input, thread);
    return;
  }
  Ready ready{queued.event, queued.control};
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
  if (ready.apply) ready.apply();
  if (ready.event == Event::CloseWindow || ready.event == Event::CloseDown) closing_ = true;
}

void Window::accept_all() {
  accept_all_ = true;
  accept_all_at_ = 0;
}

bool Window::next_accept_all(ProgramThread& thread) {
  for (auto it = controls_.upper_bound(accept_all_at_); it != controls_.end(); ++it) {
    const ControlState& s = it->second.state;
    if (!takes_input(s) || s.hidden || s.disabled) continue;
    accept_all_at_ = it->first;
    deliver(Ready{Event::Accepted, it->first}, thread);
    return true;
  }
  return false;
}

void Window::hand_off_drop(ProgramThread& thread) {
  if (!handoff_) return;
  std::string data = thread.drop_id.empty() ? handoff_->id : thread.drop_id;
  session_.enqueue(handoff_->target, QueuedEvent{.event = Event::Drop,
                                                  .control = handoff_->control,
                                                  .mouse = handoff_->mouse,
                                                  .drag_id = handoff_->id,
                                                  .drop_id = data});
  handoff_.reset();
  thread.drop_id.clear();
}

// ---- The user's input turned into events ----

void Window::derive(const Input& input, ProgramThread& thread) {
  if (input.kind == InputKind::Focus) return push(Event::GainFocus, 0);
  if (input.kind == InputKind::Close) return push(Event::CloseWindow, 0);
  if (input.kind == InputKind::Timer) return push(Event::Timer, 0);
  if (input.kind == InputKind::Resize) {
    props_.at = input.rect;
    props_.maximised = input.maximised;
    props_.minimised = input.minimised;
    return push(Event::Sized, 0);
  }
  if (input.kind == InputKind::Key) return derive_key(input, thread);
  if (input.control < 0) {
    const MenuItem* item = find_menu(input.control);
    if (item && !item->disabled && input.kind == InputKind::Press) derive_press(input.control, thread);
    return;
  }
  Control* c = find(input.control);
  if (!c || c->state.hidden || c->state.disabled) return;
  thread.mouse = input.mouse;
  switch (input.kind) {
    case InputKind::Type:
      if (edits_text(c->state.type) && !c->state.read_only) derive_type(*c, input.text);
      break;
    case InputKind::Press:
      derive_press(input.control, thread);
      break;
    case InputKind::Choose:
      thread.keycode = Key::MouseLeft;
      derive_choose(*c, input.number);
      break;
    case InputKind::Scroll:
      if (input.number >= Event::ScrollUp && input.number <= Event::ScrollBottom) push(input.number, input.control);
      break;
    case InputKind::Mouse:
      if (c->state.type != ControlType::Region || !c->state.immediate) break;
      if (input.number != Event::MouseMove) thread.keycode = input.button;
      if (input.number == Event::MouseDown || input.number == Event::MouseUp || input.number == Event::MouseMove) {
        push(input.number, input.control);
      }
      break;
    case InputKind::Thumb:
      c->state.thumb = std::clamp(input.number, 0, 100);
      push(Event::ScrollDrag, input.control);
      break;
    case InputKind::Expand:
    case InputKind::Contract:
      c->state.choice = input.number;
      push(input.kind == InputKind::Expand ? Event::Expanded : Event::Contracted, input.control);
      break;
    case InputKind::Drop:
      derive_drop(input);
      break;
    default:
      break;
  }
}

void Window::derive_type(Control& c, const std::string& text) {
  if (!c.binding) {
    c.state.value = text;
    return push(Event::Accepted, c.state.number);
  }
  std::optional<Value> value = typed(c.state.picture, text);
  bool in_range = true;
  if (value && c.state.type == ControlType::Spin && c.state.range_low < c.state.range_high) {
    int n = value->as_number().to_long();
    in_range = n >= c.state.range_low && n <= c.state.range_high;
  }
  if (!value || !in_range) {
    c.state.value = text;
    return push(Event::Rejected, c.state.number);
  }
  c.binding->set(*value);
  push(Event::Accepted, c.state.number);
}

void Window::derive_press(int control, ProgramThread& thread) {
  thread.keycode = Key::MouseLeft;
  if (control < 0) {
    if (actions_[control] == MenuAction::PrinterSetup) printer_setup();
    push(Event::Accepted, control);
    if (actions_[control] == MenuAction::CloseWindow) push(Event::CloseWindow, 0);
    return;
  }
  Control& c = *find(control);
  switch (c.state.type) {
    case ControlType::Check: {
      bool on = c.binding ? !c.binding->get().truth() : !c.state.checked;
      if (c.binding) c.binding->set(Value::number(on ? 1 : 0));
      c.state.checked = on;
      return push(Event::Accepted, control);
    }
    case ControlType::Radio: {
      std::vector<int> radios = children(c.state.parent, ControlType::Radio);
      auto at = std::find(radios.begin(), radios.end(), control);
      if (Control* option = find(c.state.parent)) choose_radio(*option, static_cast<int>(at - radios.begin()) + 1);
      return;
    }
    case ControlType::Tab: {
      std::vector<int> tabs = children(c.state.parent, ControlType::Tab);
      auto at = std::find(tabs.begin(), tabs.end(), control);
      if (Control* s = find(c.state.parent)) derive_choose(*s, static_cast<int>(at - tabs.begin()) + 1);
      return;
    }
    case ControlType::Button:
    case ControlType::Region:
    case ControlType::Image:
    case ControlType::String:
    case ControlType::Box:
    case ControlType::Panel:
      return push(Event::Accepted, control);
    default:
      return;
  }
}

void Window::choose_radio(Control& option, int n) {
  std::vector<int> radios = children(option.state.number, ControlType::Radio);
  if (n < 1 || n > static_cast<int>(radios.size())) return;
  Control& r = *find(radios[n - 1]);
  if (option.binding) option.binding->set(Value::text(r.radio_value.empty() ? r.state.text : r.radio_value));
  option.state.choice = n;
  push(Event::Accepted, option.state.number);
}

void Window::derive_choose(Control& c, int n) {
  switch (c.state.type) {
    case ControlType::Sheet:
      if (n < 1 || n > static_cast<int>(children(c.state.number, ControlType::Tab).size())) return;
      push(Event::TabChanging, c.state.number);
      ready_.push_back(Ready{.event = Event::NewSelection, .field = c.state.number, .apply = [&c, n] { c.state.choice = n; }});
      return;
    case ControlType::Option:
      return choose_radio(c, n);
    case ControlType::List:
    case ControlType::Combo: {
      std::vector<ListRow> rows = list_rows(c);
      if (n < 1 || n > static_cast<int>(rows.size())) return;
      c.state.choice = n;
      push(Event::NewSelection, c.state.number);
      if (c.state.drop > 0) {
        if (c.binding && !rows[n - 1].cells.empty()) c.binding->set(Value::text(rows[n - 1].cells[0].text));
        push(Event::Accepted, c.state.number);
      }
      return;
    }
    default:
      return;
  }
}

void Window::derive_key(const Input& input, ProgramThread& thread) {
  int code = input.number;
  thread.keycode = code;
  thread.keychar = input.keychar;
  thread.mouse = input.mouse;
  Control* c = input.control > 0 ? find(input.control) : nullptr;
  if (c && (c->state.hidden || c->state.disabled)) return;
  if (c && c->state.type == ControlType::List) c->mouse_row = input.row;
  if ((c && contains(c->state.alerts, code)) || contains(props_.alerts, code)) {
    return push(Event::AlertKey, input.control);
  }
  for (const auto& [number, run] : actions_) {
    const MenuItem* item = find_menu(number);
    if (item && item->key == code && !item->disabled) return derive_press(number, thread);
  }
  if (c && c->state.type == ControlType::List && derive_list_key(*c, code, input.keychar)) return;
  if (c && c->state.type == ControlType::Region && code == Key::MouseLeft) return push(Event::Accepted, input.control);
  if (code == Key::Esc || code == Key::AltF4) return push(Event::CloseWindow, 0);
  if (code == Key::Enter) {
    for (const auto& [number, d] : controls_) {
      if (d.state.default_button && !d.state.hidden && !d.state.disabled) return push(Event::Accepted, number);
    }
  }
}

bool Window::derive_list_key(Control& c, int code, int keychar) {
  int n = c.state.number;
  int rows = static_cast<int>(list_rows(c).size());
  auto choose = [&](int row) {
    if (row >= 1 && row <= rows) {
      c.state.choice = row;
      push(Event::NewSelection, n);
    }
  };
  switch (code) {
    case Key::Up:
      c.state.choice > 1 ? choose(c.state.choice - 1) : push(Event::ScrollUp, n);
      return true;
    case Key::Down:
      c.state.choice < rows ? choose(c.state.choice + 1) : push(Event::ScrollDown, n);
      return true;
    case Key::PgUp: push(Event::PageUp, n); return true;
    case Key::PgDn: push(Event::PageDown, n); return true;
    case Key::Home: push(Event::ScrollTop, n); return true;
    case Key::End: push(Event::ScrollBottom, n); return true;
    case Key::MouseLeft:
    case Key::MouseRight:
      choose(c.mouse_row);
      return true;
    case Key::MouseLeft2:
    case Key::Enter:
      push(Event::Accepted, n);
      return true;
    case Key::CtrlRight:
    case Key::CtrlLeft:
      if (c.state.columns.empty() || !c.state.columns[0].tree) return false;
      push(code == Key::CtrlRight ? Event::Expanded : Event::Contracted, n);
      return true;
    default:
      if (keychar >= ' ') {
        push(Event::AlertKey, n);
        return true;
      }
      return false;
  }
}

void Window::derive_drop(const Input& input) {
  const Control* source = find(input.control);
  Window* target = session_.find_window(input.target);
  const Control* place = target ? target->find(input.target_control) : nullptr;
  if (!source || !place || place->state.hidden || place->state.disabled) return;
  for (const std::string& id : source->state.drag_ids) {
    if (!std::count(place->state.drop_ids.begin(), place->state.drop_ids.end(), id)) continue;
    handoff_ = Handoff{input.target, input.target_control, input.mouse, id};
    ready_.push_back(Ready{Event::Drag, input.control, std::nullopt, id, std::string()});
    return;
  }
}

// ---- Showing the model to the front ----

std::vector<ListRow> Window::list_rows(const Control& c) const {
  std::vector<ListRow> rows;
  if (!c.rows) {
    for (const std::string& item : c.items) rows.push_back(ListRow{{ListCell{item}}, 0});
    return rows;
  }
  const QueueView& queue = *c.rows;
  std::size_t fields = queue.field_count();
  auto value = [&](std::size_t r, std::size_t f) { return f <= fields ? queue.value(r, f) : Value(); };
  auto number = [&](std::size_t r, std::size_t f) { return value(r, f).as_number().to_long(); };
  std::vector<ListColumn> columns = c.state.columns;
  if (columns.empty()) columns.push_back(ListColumn{});
  std::vector<std::optional<Picture>> pictures;
  for (const ListColumn& column : columns) pictures.push_back(picture_of(column.picture));
  rows.reserve(queue.records());
  for (std::size_t r = 1; r <= queue.records(); ++r) {
    ListRow row;
    std::size_t f = 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      ListCell cell{shown(pictures[i], value(r, f++))};
      if (columns[i].colours) {
        cell.colour = number(r, f++);
        cell.fill = number(r, f++);
        cell.selected_colour = number(r, f++);
        cell.selected_fill = number(r, f++);
      }
      if (columns[i].tree) row.level = number(r, f++);
      row.cells.push_back(std::move(cell));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void Window::refresh(Control& c) {
  ControlState& s = c.state;
  if (s.type == ControlType::List || s.type == ControlType::Combo) {
    s.rows = list_rows(c);
    if (c.binding && s.drop > 0) {
      std::string value = c.binding->get().as_text();
      for (std::size_t i = 0; i < s.rows.size(); ++i) {
        if (!s.rows[i].cells.empty() && equal_text(s.rows[i].cells[0].text, value)) s.choice = static_cast<int>(i) + 1;
      }
    }
    if (s.choice > static_cast<int>(s.rows.size())) s.choice = static_cast<int>(s.rows.size());
    s.page_rows = page_rows(s);
  }
  if (!c.binding) return;
  if (edits_text(s.type)) {
    s.value = shown(picture_of(s.picture), c.binding->get());
  } else if (s.type == ControlType::Check) {
    s.checked = c.binding->get().truth();
  } else if (s.type == ControlType::Progress) {
    s.value = c.binding->get().as_text();
  } else if (s.type == ControlType::Option) {
    std::string value = c.binding->get().as_text();
    std::vector<int> radios = children(s.number, ControlType::Radio);
    s.choice = 0;
    for (std::size_t i = 0; i < radios.size(); ++i) {
      Control& r = *find(radios[i]);
      r.state.checked = equal_text(r.radio_value.empty() ? r.state.text : r.radio_value, value);
      if (r.state.checked) s.choice = static_cast<int>(i) + 1;
    }
  }
}

void Window::refresh_values() {
  for (auto& [number, c] : controls_) refresh(c);
}

WindowState Window::state() const {
  WindowState s{id_, thread_, props_, {}};
  for (const auto& [number, c] : controls_) s.controls.push_back(c.state);
  return s;
}

void Window::flush() {
  if (!open_) return;
  refresh_values();
  WindowChange change{id_, std::nullopt, {}, {}};
  if (!(props_ == sent_props_)) {
    change.props = props_;
    sent_props_ = props_;
  }
  for (auto it = sent_.begin(); it != sent_.end();) {
    if (controls_.count(it->first)) {
      ++it;
    } else {
      change.removed.push_back(it->first);
      it = sent_.erase(it);
    }
  }
  for (const auto& [number, c] : controls_) {
    auto sent = sent_.find(number);
    if (sent != sent_.end() && sent->second == c.state) continue;
    change.controls.push_back(c.state);
    sent_[number] = c.state;
  }
  if (change.props || !change.controls.empty() || !change.removed.empty()) session_.front().window_changed(change);
}

void Window::display(int) { flush(); }

// ---- Operations on controls ----

template <class F>
void Window::for_range(int first, int last, F&& f) {
  if (last < first) last = first;
  for (int n = first; n <= last; ++n) {
    if (Control* c = find(n)) {
      f(c->state.hidden, c->state.disabled);
    } else if (MenuItem* item = find_menu(n)) {
      bool hidden = false;
      f(hidden, item->disabled);
    }
  }
}

void Window::enable(int first, int last) {
  for_range(first, last, [](bool&, bool& disabled) { disabled = false; });
}
void Window::disable(int first, int last) {
  for_range(first, last, [](bool&, bool& disabled) { disabled = true; });
}
void Window::hide(int first, int last) {
  for_range(first, last, [](bool& hidden, bool&) { hidden = true; });
}
void Window::unhide(int first, int last) {
  for_range(first, last, [](bool& hidden, bool&) { hidden = false; });
}

void Window::alert(int key, int control) {
  std::vector<int>& keys = control == 0 ? props_.alerts : find(control)->state.alerts;
  if (!contains(keys, key)) keys.push_back(key);
}

void Window::select(int control) {
  auto it = controls_.find(control);
  if (it == controls_.end()) return;
  // A prompt passes the focus on to the first control after it that can take it.
  if (it->second.state.type == ControlType::Prompt) {
    while (it != controls_.end() && !can_focus(it->second.state)) ++it;
    if (it == controls_.end()) return;
  }
  props_.focus = it->first;
  accept_all_ = false;
}

void Window::select(int control, int choice) {
  Control* c = find(control);
  if (!c) return;
  if (c->state.type == ControlType::Tab) {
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
  flush();
  DialogRequest request;
  request.kind = DialogKind::Popup;
  request.owner = id_;
  request.menu = parse_popup(menu);
  request.at = at ? *at : Session::this_thread().mouse;
  int chosen = session_.ask(request).button;
  const PopupItem* item = find_popup_item(request.menu, chosen);
  return item && !item->disabled ? chosen : 0;
}

void Window::set_status(int zone, std::string_view text) {
  if (zone < 1) return;
  if (static_cast<int>(props_.status.size()) < zone) props_.status.resize(static_cast<std::size_t>(zone));
  props_.status[static_cast<std::size_t>(zone - 1)].text = text;
}

std::string Window::status(int zone) const {
  if (zone < 1 || zone > static_cast<int>(props_.status.size())) return {};
  return props_.status[static_cast<std::size_t>(zone - 1)].text;
}

int Window::create(int number, const ControlSpec& spec, int parent) {
  if (number == 0) number = last_control() + 1;
  destroy(number);
  add(spec, number, parent);
  return number;
}

void Window::destroy(int first, int last) {
  if (last < first) last = first;
  for (auto it = controls_.lower_bound(first); it != controls_.end() && it->first <= last;) {
    uses_.erase(upper(it->second.state.use));
    it = controls_.erase(it);
  }
}

// ---- Properties ----

std::string Window::prop(int control, Prop p, int index) const {
  if (control == 0) return window_prop(p);
  if (control < 0) {
    const MenuItem* item = find_menu(control);
    if (p == Prop::Type) return item ? "1" : "0";
    if (!item) return {};
    if (p == Prop::Text) return item->text;
    if (p == Prop::Disabled) return flag(item->disabled);
    if (p == Prop::Checked) return flag(item->checked);
    auto it = other_.find(control * 0x10000 - static_cast<int>(p));
    return it == other_.end() ? std::string() : it->second;
  }
  const Control* c = find(control);
  if (!c) return p == Prop::Type ? "0" : "";
  return control_prop(*c, p, index);
}

int Window::prop_number(int control, Prop p, int index) const { return text_to_long(prop(control, p, index)); }

void Window::set_prop(int control, Prop p, int value, int index) { set_prop(control, p, to_text(static_cast<std::int64_t>(value)), index); }

void Window::set_prop(int control, Prop p, std::string_view value, int index) {
  if (control == 0) return set_window_prop(p, value);
  if (control < 0) {
    MenuItem* item = find_menu(control);
    if (!item) return;
    if (p == Prop::Text) item->text = value;
    else if (p == Prop::Disabled) item->disabled = read_flag(value);
    else if (p == Prop::Checked) item->checked = read_flag(value);
    else other_[control * 0x10000 - static_cast<int>(p)] = value;
    return;
  }
  if (Control* c = find(control)) {
    set_control_prop(*c, p, value, index);
    size_to_text(*c);
  }
}

void Window::size_to_text(Control& c) const {
  if (c.natural_width) c.state.at.width = natural_width(c.state, props_.font.size);
  if (c.natural_height) c.state.at.height = natural_height(c.state, props_.font.size);
}

std::string Window::control_prop(const Control& c, Prop p, int index) const {
  const ControlState& s = c.state;
  auto column = [&]() -> const ListColumn* {
    return index >= 1 && index <= static_cast<int>(s.columns.size()) ? &s.columns[static_cast<std::size_t>(index - 1)] : nullptr;
  };
  switch (p) {
    case Prop::Text: return edits_text(s.type) ? s.value : s.text;
    case Prop::X: return to_text(static_cast<std::int64_t>(s.at.x));
    case Prop::Y: return to_text(static_cast<std::int64_t>(s.at.y));
    case Prop::Width: return to_text(static_cast<std::int64_t>(s.at.width));
    case Prop::Height: return to_text(static_cast<std::int64_t>(s.at.height));
    case Prop::FontFace: return s.font.face;
    case Prop::FontSize: return to_text(static_cast<std::int64_t>(s.font.size));
    case Prop::FontColour: return to_text(static_cast<std::int64_t>(s.font.colour));
    case Prop::FontStyle: return to_text(static_cast<std::int64_t>(s.font.style));
    case Prop::Hidden: return flag(s.hidden);
    case Prop::Disabled: return flag(s.disabled);
    case Prop::Thumb: return to_text(static_cast<std::int64_t>(s.thumb));
    case Prop::VScroll: return flag(s.vscroll);
    case Prop::Transparent: return flag(s.transparent);
    case Prop::Picture: return s.picture;
    case Prop::Fill: return to_text(static_cast<std::int64_t>(s.fill));
    case Prop::Colour: return to_text(static_cast<std::int64_t>(s.colour));
    case Prop::LineWidth: return to_text(static_cast<std::int64_t>(s.line_width));
    case Prop::Tip: return s.tip;
    case Prop::Default: return flag(s.default_button);
    case Prop::ReadOnly: return flag(s.read_only);
    case Prop::Immediate: return flag(s.immediate);
    case Prop::Checked: return flag(s.checked);
    case Prop::MouseRow: return to_text(static_cast<std::int64_t>(c.mouse_row));
    case Prop::Rows: return to_text(static_cast<std::int64_t>(s.page_rows));
    case Prop::Alignment: return std::string(1, static_cast<char>(s.align));
    case Prop::Type: return to_text(static_cast<std::int64_t>(static_cast<int>(s.type)));
    case Prop::LineHeight: return to_text(static_cast<std::int64_t>(s.line_height));
    case Prop::ColumnWidth: return column() ? to_text(static_cast<std::int64_t>(column()->width)) : "";
    case Prop::ColumnFormat: return column() ? list_format_text(*column()) : "";
    case Prop::From: {
      std::string items;
      for (const std::string& item : c.items) items += (items.empty() ? "" : "|") + item;
      return items;
    }
    default: {
      auto it = c.other.find(static_cast<int>(p) * 0x100 + index);
      return it == c.other.end() ? std::string() : it->second;
    }
  }
}

void Window::set_control_prop(Control& c, Prop p, std::string_view value, int index) {
  ControlState& s = c.state;
  int n = text_to_long(value);
  switch (p) {
    case Prop::Text:
      if (edits_text(s.type) && c.binding) {
        if (auto v = typed(s.picture, value)) c.binding->set(*v);
      } else if (edits_text(s.type)) {
        s.value = value;
      } else {
        s.text = value;
      }
      return;
    case Prop::X: s.at.x = n; return;
    case Prop::Y: s.at.y = n; return;
    case Prop::Width: s.at.width = n; return;
    case Prop::Height: s.at.height = n; return;
    case Prop::FontFace: s.font.face = value; return;
    case Prop::FontSize: s.font.size = n; return;
    case Prop::FontColour: s.font.colour = n; return;
    case Prop::FontStyle: s.font.style = n; return;
    case Prop::Hidden: s.hidden = read_flag(value); return;
    case Prop::Disabled: s.disabled = read_flag(value); return;
    case Prop::Thumb: s.thumb = std::clamp(n, 0, 100); return;
    case Prop::VScroll: s.vscroll = read_flag(value); return;
    case Prop::Transparent: s.transparent = read_flag(value); return;
    case Prop::Picture: s.picture = value; return;
    case Prop::Fill: s.fill = n; return;
    case Prop::Colour: s.colour = n; return;
    case Prop::LineWidth: s.line_width = n; return;
    case Prop::Tip: s.tip = value; return;
    case Prop::Default:
      if (read_flag(value)) {
        for (auto& [number, other] : controls_) other.state.default_button = false;
      }
      s.default_button = read_flag(value);
      return;
    case Prop::ReadOnly: s.read_only = read_flag(value); return;
    case Prop::Immediate: s.immediate = read_flag(value); return;
    case Prop::Checked: s.checked = read_flag(value); return;
    case Prop::Alignment: s.align = value.empty() ? Align::None : static_cast<Align>(upper(value)[0]); return;
    case Prop::LineHeight: s.line_height = n; return;
    case Prop::ColumnWidth:
      if (index >= 1 && index <= static_cast<int>(s.columns.size())) s.columns[static_cast<std::size_t>(index - 1)].width = n;
      return;
    case Prop::ColumnFormat:
      if (index >= 1 && index <= static_cast<int>(s.columns.size())) {
        std::vector<ListColumn> parsed = parse_list_format(value);
        if (parsed.size() == 1) s.columns[static_cast<std::size_t>(index - 1)] = parsed[0];
      }
      return;
    case Prop::From:
      c.items.clear();
      for (std::size_t start = 0; !value.empty();) {
        std::size_t bar = value.find('|', start);
        c.items.emplace_back(value.substr(start, bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
      }
      return;
    case Prop::Type:
    case Prop::MouseRow:
    case Prop::Rows:
      return;
    default:
      c.other[static_cast<int>(p) * 0x100 + index] = value;
      return;
  }
}

std::string Window::window_prop(Prop p) const {
  switch (p) {
    case Prop::Text: return props_.caption;
    case Prop::X: return to_text(static_cast<std::int64_t>(props_.at.x));
    case Prop::Y: return to_text(static_cast<std::int64_t>(props_.at.y));
    case Prop::Width: return to_text(static_cast<std::int64_t>(props_.at.width));
    case Prop::Height: return to_text(static_cast<std::int64_t>(props_.at.height));
    case Prop::FontFace: return props_.font.face;
    case Prop::FontSize: return to_text(static_cast<std::int64_t>(props_.font.size));
    case Prop::FontColour: return to_text(static_cast<std::int64_t>(props_.font.colour));
    case Prop::FontStyle: return to_text(static_cast<std::int64_t>(props_.font.style));
    case Prop::Hidden: return flag(props_.hidden);
    case Prop::Maximised: return flag(props_.maximised);
    case Prop::Minimised: return flag(props_.minimised);
    case Prop::Resizable: return flag(props_.resizable);
    case Prop::Icon: return props_.icon;
    case Prop::Type: return "1";
    case Prop::Centred: return flag(props_.centred);
    case Prop::Timer: return to_text(static_cast<std::int64_t>(props_.timer));
    case Prop::AcceptAll: return flag(accept_all_);
    default: {
      auto it = other_.find(static_cast<int>(p));
      return it == other_.end() ? std::string() : it->second;
    }
  }
}

void Window::set_window_prop(Prop p, std::string_view value) {
  int n = text_to_long(value);
  switch (p) {
    case Prop::Text: props_.caption = value; return;
    case Prop::X: props_.at.x = n; return;
    case Prop::Y: props_.at.y = n; return;
    case Prop::Width: props_.at.width = n; return;
    case Prop::Height: props_.at.height = n; return;
    case Prop::FontFace: props_.font.face = value; return;
    case Prop::FontSize: props_.font.size = n; return;
    case Prop::FontColour: props_.font.colour = n; return;
    case Prop::FontStyle: props_.font.style = n; return;
    case Prop::Hidden: props_.hidden = read_flag(value); return;
    case Prop::Maximised: props_.maximised = read_flag(value); return;
    case Prop::Minimised: props_.minimised = read_flag(value); return;
    case Prop::Resizable: props_.resizable = read_flag(value); return;
    case Prop::Icon: props_.icon = value; return;
    case Prop::Centred: props_.centred = read_flag(value); return;
    case Prop::Timer: props_.timer = std::max(n, 0); return;
    case Prop::Type:
    case Prop::AcceptAll:
      return;
    default:
      other_[static_cast<int>(p)] = value;
      return;
  }
}

// ---- The calling thread's current window and event ----

Window& current_window() {
  ProgramThread& thread = Session::this_thread();
  if (thread.windows.empty()) throw std::logic_error("this thread has no window open");
  return *thread.windows.back();
}

int event() { return Session::this_thread().event; }
int field() { return Session::this_thread().field; }
int accepted() {
  const ProgramThread& thread = Session::this_thread();
  return thread.event == Event::Accepted ? thread.field : 0;
}
int keycode() { return Session::this_thread().keycode; }
int keychar() { return Session::this_thread().keychar; }
void set_keycode(int code) { Session::this_thread().keycode = code; }
Point mouse() { return Session::this_thread().mouse; }
std::string drag_id() { return Session::this_thread().drag_id; }
std::string drop_id() { return Session::this_thread().drop_id; }
void set_drop_id(std::string_view data) { Session::this_thread().drop_id = data; }

void post(int event, int control, int thread) {
  Session& session = Session::current();
  ProgramThread* target = thread == 0 ? &Session::this_thread() : session.find_thread(thread);
  if (!target || target->windows.empty()) return;
  session.enqueue(target->windows.back()->id(), QueuedEvent{.event = event, .control = control});
}

}  // namespace rt::ui
