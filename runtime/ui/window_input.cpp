// The user's input turned into events, applied as the window's thread takes it.
#include <algorithm>
#include <cstdlib>

#include "runtime/base/text.h"
#include "runtime/ui/control_kinds.h"
#include "runtime/ui/control_text.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/list_format.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

bool contains(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// Whether input of this kind shows that the user put the focus on its control. Typed text comes
// as the user leaves the control; scroll bars, column edges and drags leave the focus alone.
bool movesFocus(InputKind kind) {
  switch (kind) {
    case InputKind::Select:
    case InputKind::Press:
    case InputKind::Choose:
    case InputKind::Expand:
    case InputKind::Contract: return true;
    default: return false;
  }
}

}  // namespace

// Takes one input and queues the events it means, trying window-wide kinds first, then menu items,
// then controls. Focus events are queued ahead of the control's own event, so the program learns
// of the new focus before it handles the press or choice.
void Window::derive(const Input& input, ProgramThread& thread) {
  if (input.kind == InputKind::Focus) return push(Event::GainFocus, 0);
  if (input.kind == InputKind::Close) return push(Event::CloseWindow, 0);
  if (input.kind == InputKind::Timer) return push(Event::Timer, 0);
  // A move updates the stored position and queues no event, unlike a resize, which ends in Sized.
  if (input.kind == InputKind::Move) {
    props_.at.x = input.rect.x;
    props_.at.y = input.rect.y;
    return;
  }
  if (input.kind == InputKind::Resize) {
    props_.at = input.rect;
    props_.maximised = input.maximised;
    props_.minimised = input.minimised;
    // A minimised window keeps its last layout. A maximised one is laid out to the area shown,
    // while props_.at holds input.rect.
    if (!input.minimised) layOut(input.maximised ? input.shown : input.rect);
    return push(Event::Sized, 0);
  }
  // Keys leave before the control checks below, because a key may come with no control and still
  // work a button or a menu item.
  if (input.kind == InputKind::Key) return deriveKey(input, thread);
  if (input.kind == InputKind::Dde) {
    thread.dde_value = input.text;
    return push(Event::DdeCommand, 0);
  }
  if (input.control < 0) {
    const MenuItem* item = findMenu(input.control);
    // stopsOnRefusal comes last in the test because it moves the focus when it answers true. Asked
    // earlier, a press on a disabled item would move it too.
    if (item && !item->disabled && input.kind == InputKind::Press && !stopsOnRefusal())
      derivePress(input.control, thread);
    return;
  }
  Control* c = find(input.control);
  if (!c || c->state.hidden || c->state.disabled) return;
  // This stands before the focus change: a stopped press must leave the focus on the refused text,
  // not on the control pressed.
  if (input.kind == InputKind::Press && stopsOnRefusal()) return;
  // A tab pressed puts the focus on its sheet.
  const Control* focused = c->state.type == ControlType::Tab ? find(c->state.parent) : c;
  // A Select counts for the focus only while its number equals props_.selects. With selects at 3,
  // a Select carrying 2 is stale and leaves the focus alone.
  bool stale = input.kind == InputKind::Select && input.number != props_.selects;
  // A control that already has the focus gets no second pair of Selecting and Selected.
  if (movesFocus(input.kind) && !stale && focused && canFocus(focused->state) &&
      focused->state.number != props_.focus) {
    focusTo(focused->state.number);
  }
  thread.mouse = input.mouse;
  switch (input.kind) {
    case InputKind::Type:
      if (editsText(c->state.type) && !c->state.read_only) deriveType(*c, input.text);
      break;
    case InputKind::Press: derivePress(input.control, thread); break;
    case InputKind::Choose:
      thread.keycode = Key::MouseLeft;
      deriveChoose(*c, input.number);
      break;
    case InputKind::Scroll:
      // The check takes the scroll events to be numbered in one run from ScrollUp to ScrollBottom;
      // a number outside it is dropped.
      if (input.number >= Event::ScrollUp && input.number <= Event::ScrollBottom) push(input.number, input.control);
      break;
    case InputKind::Mouse:
      if (c->state.type != ControlType::Region || !c->state.immediate) break;
      // A mouse move leaves the keycode of the last button or key in place.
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
      // The front counts shown rows, so the number is turned into a queue row first. A result of 0
      // means no such row, and then no event is queued.
      if (int row = c->shown.queueRow(input.number)) openOrClose(*c, row, input.kind == InputKind::Expand);
      break;
    case InputKind::Drop: deriveDrop(input); break;
    case InputKind::Column: deriveColumn(*c, input.number, input.rect.width); break;
    default: break;
  }
}

// The focus is recorded before the events are queued, and Selecting goes ahead of Selected.
void Window::focusTo(int control) {
  props_.focus = control;
  push(Event::Selecting, control);
  push(Event::Selected, control);
}

// Stores the width the user dragged a column to. Columns count from 1, no event is queued, and a
// bad column, a width of 0 or less, or a column not marked resizable changes nothing.
void Window::deriveColumn(Control& c, int column, int width) {
  if (c.state.type != ControlType::List || column < 1 || column > static_cast<int>(c.state.columns.size()) ||
      width <= 0) {
    return;
  }
  ListColumn& dragged = c.state.columns[static_cast<std::size_t>(column - 1)];
  if (dragged.resizable) dragged.width = width;
}

// Without a binding the text is taken as it stands, with no check of picture or range. With one,
// the text must pass both before it reaches the bound value, and the event says whether it did.
void Window::deriveType(Control& c, const std::string& text) {
  if (!c.binding) {
    c.state.value = text;
    return push(Event::Accepted, c.state.number);
  }
  std::optional<Value> value = typed(c.state.picture, text);
  bool in_range = true;
  // A range counts only when its low end is below its high end, so 0 to 0 sets no limit. With 1 to
  // 10, typing 12 is rejected and 10 is accepted.
  if (value && c.state.type == ControlType::Spin && c.state.range_low < c.state.range_high) {
    int n = value->asNumber().toLong();
    in_range = n >= c.state.range_low && n <= c.state.range_high;
  }
  // Setting the flag on each attempt also lifts an earlier refusal once a good text arrives.
  c.refused = !value || !in_range;
  if (c.refused) {
    // The bound value stays untouched here. The flag makes stopsOnRefusal hold back later presses
    // until it is lifted.
    c.state.value = text;
    return push(Event::Rejected, c.state.number);
  }
  // The state's own value is not set here: refresh fills it from the binding, written out by the
  // picture.
  c.binding->set(*value);
  push(Event::Accepted, c.state.number);
}

// Turns a press into what the control does. Menu numbers are negative; a positive number must
// belong to an existing control, which derive has looked up before it calls.
void Window::derivePress(int control, ProgramThread& thread) {
  thread.keycode = Key::MouseLeft;
  if (control < 0) {
    runMenuAction(actions_[control]);
    push(Event::Accepted, control);
    // Closing is queued behind the item's Accepted, so the program can handle the choice before
    // the window is asked to close.
    if (actions_[control] == MenuAction::CloseWindow) push(Event::CloseWindow, 0);
    return;
  }
  Control& c = *find(control);
  switch (c.state.type) {
    case ControlType::Check: {
      // The bound value decides, not the tick on display, so a change the program made since the
      // last refresh is the one turned round.
      bool on = c.binding ? !c.binding->get().truth() : !c.state.checked;
      if (c.binding) c.binding->set(Value::number(on ? 1 : 0));
      c.state.checked = on;
      return push(Event::Accepted, control);
    }
    case ControlType::Radio: {
      // The radio's place among its siblings, counted from 1, becomes the option's choice: the
      // third radio gives 3. The event then comes from the option, not from the radio.
      std::vector<int> radios = children(c.state.parent, ControlType::Radio);
      auto at = std::find(radios.begin(), radios.end(), control);
      if (Control* option = find(c.state.parent)) chooseRadio(*option, static_cast<int>(at - radios.begin()) + 1);
      return;
    }
    case ControlType::Tab: {
      // A tab works the same way: its place among the sheet's tabs is chosen on the sheet.
      std::vector<int> tabs = children(c.state.parent, ControlType::Tab);
      auto at = std::find(tabs.begin(), tabs.end(), control);
      if (Control* s = find(c.state.parent)) deriveChoose(*s, static_cast<int>(at - tabs.begin()) + 1);
      return;
    }
    case ControlType::Button:
    case ControlType::Region:
    case ControlType::Image:
    case ControlType::String:
    case ControlType::Box:
    case ControlType::Panel: return push(Event::Accepted, control);
    default: return;
  }
}

void Window::runMenuAction(MenuAction action) {
  switch (action) {
    case MenuAction::PrinterSetup: printerSetup(); return;
    case MenuAction::Cut: return session_.front().clipboard(ClipboardAction::Cut);
    case MenuAction::Copy: return session_.front().clipboard(ClipboardAction::Copy);
    case MenuAction::Paste: return session_.front().clipboard(ClipboardAction::Paste);
    case MenuAction::HelpContents:
    case MenuAction::HelpSearch:
    case MenuAction::HelpOnHelp: return showHelp();
    // CloseWindow does nothing here because derivePress queues the event for it.
    case MenuAction::None:
    case MenuAction::CloseWindow: return;
  }
}

// Picks the nth radio, from 1, and drops a number out of range. The value set is the radio's own
// value, or its text when that is empty; refresh compares by the same rule to tick the right
// radio.
void Window::chooseRadio(Control& option, int n) {
  std::vector<int> radios = children(option.state.number, ControlType::Radio);
  if (n < 1 || n > static_cast<int>(radios.size())) return;
  Control& r = *find(radios[n - 1]);
  if (option.binding) option.binding->set(Value::text(r.radio_value.empty() ? r.state.text : r.radio_value));
  option.state.choice = n;
  push(Event::Accepted, option.state.number);
}

// Applies a choice by the kind of control: n is a tab's place for a sheet, a radio's place for an
// option and a shown row for a list.
void Window::deriveChoose(Control& c, int n) {
  switch (c.state.type) {
    case ControlType::Sheet:
      if (n < 1 || n > static_cast<int>(children(c.state.number, ControlType::Tab).size())) return;
      push(Event::TabChanging, c.state.number);
      // The choice is not changed here but by the function queued with NewSelection, so the old
      // tab is still the choice when TabChanging is queued. That function holds the control by
      // reference, so the control must outlive the queued event.
      ready_.push_back(
          Ready{.event = Event::NewSelection, .field = c.state.number, .apply = [&c, n] { c.state.choice = n; }});
      return;
    case ControlType::Option: return chooseRadio(c, n);
    case ControlType::List:
    case ControlType::Combo: {
      // The choice is kept as a queue row. If queue rows 2 and 3 are hidden in a tree, shown row 2
      // is queue row 4.
      int row = c.shown.queueRow(n);
      if (row == 0) return;
      c.state.choice = row;
      push(Event::NewSelection, c.state.number);
      if (c.state.drop > 0) {
        const ListRow& item = c.state.rows[static_cast<std::size_t>(row - 1)];
        // The first cell's text goes to the bound value, and refresh finds the choice again by
        // comparing that same cell.
        if (c.binding && !item.cells.empty()) c.binding->set(Value::text(item.cells[0].text));
        push(Event::Accepted, c.state.number);
      }
      return;
    }
    default: return;
  }
}

// Offers a key to its takers in turn, and the first to take it ends the search: alerts, a button's
// key, a menu item's key, the list, a region, then closing and the default button. Moving a step
// changes which one wins.
void Window::deriveKey(const Input& input, ProgramThread& thread) {
  int code = input.number;
  thread.keycode = code;
  thread.keychar = input.keychar;
  thread.mouse = input.mouse;
  Control* c = input.control > 0 ? find(input.control) : nullptr;
  if (c && (c->state.hidden || c->state.disabled)) return;
  // The row is noted before the alerts are tried, so a program that alerts a mouse key can still
  // read MouseRow for it.
  if (c && c->state.type == ControlType::List) c->mouse_row = c->shown.queueRow(input.row);
  if ((c && contains(c->state.alerts, code)) || contains(props_.alerts, code)) {
    return push(Event::AlertKey, input.control);
  }
  if (int button = keyedButton(code)) {
    // The key is used up even when a refused text stops the press; it does not go on to the menu
    // or the list.
    if (!stopsOnRefusal()) push(Event::Accepted, button);
    return;
  }
  for (const auto& [number, run] : actions_) {
    const MenuItem* item = findMenu(number);
    // A disabled item does not use up its key, which goes on to the steps below.
    if (item && item->key == code && !item->disabled) {
      if (!stopsOnRefusal()) derivePress(number, thread);
      return;
    }
  }
  if (c && c->state.type == ControlType::List && deriveListKey(*c, code, input.keychar)) return;
  if (c && c->state.type == ControlType::Region && code == Key::MouseLeft) return push(Event::Accepted, input.control);
  if (code == Key::Esc || code == Key::AltF4) return push(Event::CloseWindow, 0);
  if (code == Key::Enter) {
    if (int button = defaultButton(); button && !stopsOnRefusal()) push(Event::Accepted, button);
  }
}

// Whether a control holds a refused text, which stops a press: the focus then goes back to it.
bool Window::stopsOnRefusal() {
  for (auto& [number, c] : controls_) {
    if (!c.refused) continue;
    if (c.state.hidden || c.state.disabled) {
      c.refused = false;  // out of the user's reach, it holds him up no more
      continue;
    }
    select(number);
    return true;
  }
  return false;
}

// The window's default button when the user can press it; 0 none.
int Window::defaultButton() const {
  for (const auto& [number, d] : controls_) {
    if (d.state.default_button && !d.state.hidden && !d.state.disabled) return number;
  }
  return 0;
}

// The first button in window order that carries key `code` and that the user can press; 0 none.
int Window::keyedButton(int code) const {
  // Without this, code 0 would match a button whose key is 0.
  if (code == 0) return 0;
  for (const auto& [number, c] : controls_) {
    if (c.state.type == ControlType::Button && c.state.key == code && reachable(c)) return number;
  }
  return 0;
}

// Whether the user sees and can work the control: neither it nor what holds it is hidden or
// disabled, and a tab holding it is its sheet's chosen one.
bool Window::reachable(const Control& c) const {
  // The climb goes from parent to parent and ends where find knows no such control.
  for (const Control* at = &c; at; at = find(at->state.parent)) {
    if (at->state.hidden || at->state.disabled) return false;
    if (at->state.type != ControlType::Tab) continue;
    const Control* sheet = find(at->state.parent);
    std::vector<int> tabs = children(at->state.parent, ControlType::Tab);
    auto place = std::find(tabs.begin(), tabs.end(), at->state.number);
    // A sheet with choice 0 counts as showing its first tab: there, a button on tab 1 can be
    // reached and one on tab 2 cannot.
    if (!sheet || place - tabs.begin() + 1 != std::max(sheet->state.choice, 1)) return false;
  }
  return true;
}

// Up and Down step through the shown rows; the rest works on queue rows.
bool Window::deriveListKey(Control& c, int code, int keychar) {
  int n = c.state.number;
  auto choose = [&](int row) {
    // A row of 0 or past the end changes nothing and queues nothing, though the key still counts
    // as handled.
    if (row >= 1 && row <= static_cast<int>(c.state.rows.size())) {
      c.state.choice = row;
      push(Event::NewSelection, n);
    }
  };
  int at = c.shown.shownRow(c.state.choice);
  switch (code) {
    // At the first shown row, Up leaves the choice alone and queues ScrollUp, so the program can
    // bring in earlier rows. Down does the same at the last shown row with ScrollDown.
    case Key::Up: at > 1 ? choose(c.shown.queueRow(at - 1)) : push(Event::ScrollUp, n); return true;
    case Key::Down: at < c.shown.count() ? choose(c.shown.queueRow(at + 1)) : push(Event::ScrollDown, n); return true;
    case Key::PgUp: push(Event::PageUp, n); return true;
    case Key::PgDn: push(Event::PageDown, n); return true;
    case Key::Home: push(Event::ScrollTop, n); return true;
    case Key::End: push(Event::ScrollBottom, n); return true;
    case Key::MouseLeft:
    // deriveKey has just set mouse_row from this same input.
    case Key::MouseRight: choose(c.mouse_row); return true;
    case Key::Enter:
      if (!c.accepts_enter && defaultButton() != 0) return false;  // the default button's, below
      push(Event::Accepted, n);
      return true;
    case Key::MouseLeft2: push(Event::Accepted, n); return true;
    case Key::CtrlRight:
    case Key::CtrlLeft:
      // Only the first column is asked whether the list is a tree.
      if (c.state.columns.empty() || !c.state.columns[0].tree) return false;
      openOrClose(c, c.state.choice, code == Key::CtrlRight);
      return true;
    default:
      // A typed character goes to the program as AlertKey; thread.keychar, set in deriveKey, says
      // which one.
      if (keychar >= ' ') {
        push(Event::AlertKey, n);
        return true;
      }
      return false;
  }
}

// The user opens or closes tree row `row` of the queue: it becomes the choice, its level's sign
// says what he did (a row with no rows below it stays open), and the event follows.
void Window::openOrClose(Control& c, int row, bool open) {
  if (row >= 1 && row <= static_cast<int>(c.state.rows.size())) {
    c.state.choice = row;
    std::size_t at = static_cast<std::size_t>(row - 1);
    int level = c.state.rows[at].level;
    // Levels are compared without their signs, since the sign only tells open from closed.
    bool rows_below = at + 1 < c.state.rows.size() && std::abs(c.state.rows[at + 1].level) > std::abs(level);
    // A negative level is a closed row. Opening turns -1 into 1; closing turns 1 into -1 only if
    // the next row lies deeper, such as at level 2. A level of 0 never flips.
    bool flips = open ? level < 0 : level > 0 && rows_below;
    std::size_t field = treeLevelField(c.state.columns);
    if (flips && field != 0 && c.writable_rows) {
      // The new level goes to the queue, which counts rows from 1; the list's own copy follows at
      // the next refresh.
      c.writable_rows->setValue(static_cast<std::size_t>(row), field, Value::number(Decimal(-level)));
    }
  }
  // The event is queued even when the row is out of range or its level stayed as it was.
  push(open ? Event::Expanded : Event::Contracted, c.state.number);
}

// Matches what the source offers against what the place takes. The source's order decides: with
// "a", "b" offered and "b", "a" taken, "a" is used. With no match nothing is recorded or queued.
void Window::deriveDrop(const Input& input) {
  const Control* source = find(input.control);
  Window* target = session_.findWindow(input.target);
  const Control* place = target ? target->find(input.target_control) : nullptr;
  if (!source || !place || place->state.hidden || place->state.disabled) return;
  for (const std::string& id : source->state.drag_ids) {
    if (!std::count(place->state.drop_ids.begin(), place->state.drop_ids.end(), id)) continue;
    handoff_ = Handoff{input.target, input.target_control, input.mouse, id};
    // Drag is queued in this window for the source control, even when the place lies in another
    // window; handoff_ keeps where the drop went.
    ready_.push_back(Ready{Event::Drag, input.control, std::nullopt, id, std::string()});
    return;
  }
}

}  // namespace rt::ui
