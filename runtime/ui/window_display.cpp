// The window shown to the front: bound values displayed afresh, list rows from their queues,
// and only what changed sent on.
#include <algorithm>
#include <chrono>

#include "runtime/base/text.h"
#include "runtime/data/read_span.h"
#include "runtime/ui/control_kinds.h"
#include "runtime/ui/control_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

// A list shows a row every 10 dialog units, below a header row when a column has a header.
int pageRows(const ControlState& s) {
  if (s.drop > 0) return s.drop;
  bool header = std::any_of(s.columns.begin(), s.columns.end(), [](const ListColumn& c) { return !c.header.empty(); });
  return std::max(1, (s.at.height - (header ? 10 : 0)) / 10);
}

// A text control made without a size takes the size of its text: 4 dialog units a character and
// 8 a line at the window's font size, in proportion to its own font size.
int fontScaled(const ControlState& s, int window_font, int units) {
  return s.font.size > 0 && window_font > 0 ? units * s.font.size / window_font : units;
}
int naturalWidth(const ControlState& s, int window_font) {
  return fontScaled(s, window_font, 4 * static_cast<int>(s.text.size()));
}
int naturalHeight(const ControlState& s, int window_font) { return fontScaled(s, window_font, 8); }

bool isTree(const ControlState& s) {
  return s.type == ControlType::List &&
         std::any_of(s.columns.begin(), s.columns.end(), [](const ListColumn& c) { return c.tree; });
}

}  // namespace

std::vector<ListRow> Window::listRows(const Control& c) const {
  std::vector<ListRow> rows;
  if (!c.rows) {
    for (const std::string& item : c.items) rows.push_back(ListRow{{ListCell{item}}, 0});
    return rows;
  }
  const QueueView& queue = *c.rows;
  std::size_t fields = queue.fieldCount();
  auto value = [&](std::size_t r, std::size_t f) { return f <= fields ? queue.value(r, f) : Value(); };
  auto number = [&](std::size_t r, std::size_t f) { return value(r, f).asNumber().toLong(); };
  std::vector<ListColumn> columns = c.state.columns;
  if (columns.empty()) columns.push_back(ListColumn{});
  std::vector<std::optional<Picture>> pictures;
  for (const ListColumn& column : columns) pictures.push_back(pictureOf(column.picture));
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
    s.rows = listRows(c);
    if (c.binding && s.drop > 0) {
      std::string value = c.binding->get().asText();
      // The item that holds the bound value, if any; a number's column pads it with blanks.
      s.choice = 0;
      for (std::size_t i = 0; i < s.rows.size(); ++i) {
        if (!s.rows[i].cells.empty() && equalText(trim(s.rows[i].cells[0].text), trim(value))) {
          s.choice = static_cast<int>(i) + 1;
          break;
        }
      }
    }
    if (s.choice > static_cast<int>(s.rows.size())) s.choice = static_cast<int>(s.rows.size());
    c.shown.show(s.rows, isTree(s));
    s.choice = c.shown.queueRow(c.shown.shownRow(s.choice));  // a hidden choice: the row hiding it
    s.page_rows = pageRows(s);
  }
  if (!c.binding) return;
  if (editsText(s.type)) {
    s.value = shown(pictureOf(s.picture), c.binding->get());
  } else if (s.type == ControlType::String) {
    s.text = shown(pictureOf(s.picture), c.binding->get());
    sizeToText(c);
  } else if (s.type == ControlType::Check) {
    s.checked = c.binding->get().truth();
  } else if (s.type == ControlType::Progress) {
    s.value = c.binding->get().asText();
  } else if (s.type == ControlType::Option) {
    std::string value = c.binding->get().asText();
    std::vector<int> radios = children(s.number, ControlType::Radio);
    s.choice = 0;
    for (std::size_t i = 0; i < radios.size(); ++i) {
      Control& r = *find(radios[i]);
      r.state.checked = equalText(r.radio_value.empty() ? r.state.text : r.radio_value, value);
      if (r.state.checked) s.choice = static_cast<int>(i) + 1;
    }
  }
}

void Window::refreshValues() {
  for (auto& [number, c] : controls_) refresh(c);
}

// What the front is given of a control: a tree list's shown rows only, its choice among them.
const ControlState& Window::shownState(const Control& c, ControlState& scratch) const {
  if (c.shown.all()) return c.state;
  scratch = c.state;
  scratch.rows = c.shown.of(c.state.rows);
  scratch.choice = c.shown.shownRow(c.state.choice);
  return scratch;
}

WindowState Window::state() const {
  WindowState s{id_, thread_, props_, {}};
  ControlState scratch;
  for (const auto& [number, c] : controls_) s.controls.push_back(shownState(c, scratch));
  return s;
}

void Window::flush() {
  if (!open_) return;
  redraw_pending_ = false;
  sent_at_ = std::chrono::steady_clock::now();
  refreshValues();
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
  ControlState scratch;
  for (auto& [number, c] : controls_) {
    const ControlState& shown = shownState(c, scratch);
    auto sent = sent_.find(number);
    if (sent != sent_.end() && sent->second == shown) continue;
    // The user sees another value in place of the text refused there.
    if (c.refused && sent != sent_.end() && sent->second.value != shown.value) c.refused = false;
    change.controls.push_back(shown);
    sent_[number] = shown;
  }
  if (change.props || !change.controls.empty() || !change.removed.empty()) session_.front().windowChanged(change);
}

void Window::display(int) {
  rt::releaseDueReads();
  if (std::chrono::steady_clock::now() - sent_at_ < redrawInterval) {
    redraw_pending_ = open_;
    return;
  }
  flush();
}

void Window::displayNow() { flush(); }

void Window::sizeToText(Control& c) const {
  if (c.natural_width) c.state.at.width = naturalWidth(c.state, props_.font.size);
  if (c.natural_height) c.state.at.height = naturalHeight(c.state, props_.font.size);
}

}  // namespace rt::ui
