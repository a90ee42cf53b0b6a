/*
 * Builds the descriptions of windows, controls and menus as plain data; no window is opened here.
 * A free function starts a description of one kind, and each chained method stores one setting in
 * it and returns the same object, so calls can follow one another in any order unless they write
 * the same setting. Containers (sheets, tabs, groups, options, menus, the window) take copies of
 * what they are given, so a description must be complete before it is handed over: a later change
 * to the original does not reach the copy. Queues and number variables are held by address only,
 * and must outlive every use of the description.
 */
#include "runtime/ui/window_desc.h"

#include <utility>

#include "runtime/ui/list_format.h"

namespace rt::ui {
namespace {

// An initializer list gives only const access to its elements, so the children are copied, each
// with the whole tree below it. Any children the description already had are replaced.
ControlDesc withChildren(ControlDesc desc, std::initializer_list<ControlDesc> children) {
  desc.children.assign(children.begin(), children.end());
  return desc;
}

ControlDesc captioned(ControlType type, std::string use, std::string text, Rect at) {
  ControlDesc desc(type, std::move(use), at);
  desc.state.text = std::move(text);
  return desc;
}

}  // namespace

// Empty items between bars are kept, so that an item's position matches its place in the text:
// "A||B" gives A, an empty item and B, and "A|" gives A and an empty item. Only a wholly empty
// text gives no items at all.
std::vector<std::string> splitItems(std::string_view items) {
  std::vector<std::string> result;
  if (items.empty()) return result;
  for (std::size_t start = 0;;) {
    std::size_t bar = items.find('|', start);
    // For "Left|Center|Right" the second pass has start 5 and bar 11 and takes 6 characters. On
    // the last item bar is npos, so the count is far too large and substr cuts it at the end of
    // the text. After a trailing bar, start equals the size, which substr accepts and answers with
    // an empty item.
    result.emplace_back(items.substr(start, bar - start));
    if (bar == std::string_view::npos) return result;
    start = bar + 1;
  }
}

ControlDesc::ControlDesc(ControlType type, std::string use, Rect at) {
  state.type = type;
  state.use = std::move(use);
  state.at = at;
}

// Ownership is shared: copies of the description refer to the same binding, which lives as long as
// the last of them.
ControlDesc& ControlDesc::use(std::shared_ptr<BoundValue> value) {
  binding = std::move(value);
  return *this;
}
// Chosen when the queue is const. Clearing writable_rows matters when an earlier call gave a
// writable queue: the list would otherwise show one queue and write to another.
ControlDesc& ControlDesc::from(const QueueView& source) {
  rows = &source;
  writable_rows = nullptr;
  return *this;
}
// Chosen for a queue that is not const, and so grants the list the right to write it. To withhold
// that right, pass the queue as const. Both pointers must name the same queue.
ControlDesc& ControlDesc::from(QueueView& source) {
  rows = &source;
  writable_rows = &source;
  return *this;
}
// Replaces the items of an earlier call but leaves a queue given before in place.
ControlDesc& ControlDesc::from(std::string_view list) {
  items = splitItems(list);
  return *this;
}
ControlDesc& ControlDesc::value(std::string_view v) {
  radio_value = v;
  return *this;
}
ControlDesc& ControlDesc::picture(std::string_view p) {
  state.picture = p;
  return *this;
}
ControlDesc& ControlDesc::tip(std::string_view t) {
  state.tip = t;
  return *this;
}
ControlDesc& ControlDesc::msg(std::string_view t) {
  state.msg = t;
  return *this;
}
// Replaces the whole font: an argument left out goes back to its default (size 0, colour -1, style
// 0) rather than keeping what an earlier call set.
ControlDesc& ControlDesc::font(std::string_view face, int size, int colour, int style) {
  state.font = Font{std::string(face), size, colour, style};
  return *this;
}
ControlDesc& ControlDesc::align(Align a) {
  state.align = a;
  return *this;
}
ControlDesc& ControlDesc::colour(int c) {
  state.colour = c;
  return *this;
}
ControlDesc& ControlDesc::fill(int c) {
  state.fill = c;
  return *this;
}
ControlDesc& ControlDesc::lineWidth(int w) {
  state.line_width = w;
  return *this;
}
ControlDesc& ControlDesc::hide() {
  state.hidden = true;
  return *this;
}
ControlDesc& ControlDesc::disable() {
  state.disabled = true;
  return *this;
}
ControlDesc& ControlDesc::readOnly() {
  state.read_only = true;
  return *this;
}
ControlDesc& ControlDesc::defaultButton() {
  state.default_button = true;
  return *this;
}
ControlDesc& ControlDesc::icon(std::string_view file) {
  state.image = file;
  return *this;
}

ControlDesc& ControlDesc::transparent() {
  state.transparent = true;
  return *this;
}
ControlDesc& ControlDesc::immediate() {
  state.immediate = true;
  return *this;
}
ControlDesc& ControlDesc::password() {
  state.password = true;
  return *this;
}
ControlDesc& ControlDesc::acceptsEnter() {
  accepts_enter = true;
  return *this;
}
// Alerted keys add up over several calls, whereas a second call of key replaces the first.
ControlDesc& ControlDesc::alert(int key) {
  state.alerts.push_back(key);
  return *this;
}
ControlDesc& ControlDesc::key(int code) {
  state.key = code;
  return *this;
}
// Each call adds one more id, as with drop, so a control can carry several.
ControlDesc& ControlDesc::drag(std::string_view id) {
  state.drag_ids.emplace_back(id);
  return *this;
}
ControlDesc& ControlDesc::drop(std::string_view id) {
  state.drop_ids.emplace_back(id);
  return *this;
}
ControlDesc& ControlDesc::range(int low, int high, int step) {
  state.range_low = low;
  state.range_high = high;
  state.step = step;
  return *this;
}

ControlDesc& ControlDesc::role(Role r, int of_list) {
  template_role = r;
  role_list = of_list;
  return *this;
}
// Only the address is kept, so the variable must still exist when a window is made from the
// description. Copies of the description all write to that same variable.
ControlDesc& ControlDesc::numbered(int& number) {
  number_out = &number;
  return *this;
}
// The function is copied along with the description, so whatever it captures by reference must
// live as long as the button can be pressed.
ControlDesc& ControlDesc::action(std::function<void()> run) {
  on_accept = std::move(run);
  return *this;
}

ControlDesc prompt(std::string use, std::string text, Rect at) {
  return captioned(ControlType::Prompt, std::move(use), std::move(text), at);
}
ControlDesc string(std::string use, std::string text, Rect at) {
  return captioned(ControlType::String, std::move(use), std::move(text), at);
}
ControlDesc entry(std::string use, std::string picture, Rect at) {
  // The chained call returns a reference to the temporary, and the return by value copies the
  // description out before that temporary is gone.
  return ControlDesc(ControlType::Entry, std::move(use), at).picture(picture);
}
ControlDesc text(std::string use, Rect at) { return ControlDesc(ControlType::Text, std::move(use), at); }
ControlDesc button(std::string use, std::string text, Rect at) {
  return captioned(ControlType::Button, std::move(use), std::move(text), at);
}
ControlDesc check(std::string use, std::string text, Rect at) {
  return captioned(ControlType::Check, std::move(use), std::move(text), at);
}
ControlDesc option(std::string use, std::string text, Rect at, std::initializer_list<ControlDesc> radios) {
  return withChildren(captioned(ControlType::Option, std::move(use), std::move(text), at), radios);
}
ControlDesc radio(std::string use, std::string text, Rect at) {
  return captioned(ControlType::Radio, std::move(use), std::move(text), at);
}
ControlDesc list(std::string use, Rect at, std::string_view format) {
  ControlDesc desc(ControlType::List, std::move(use), at);
  desc.state.columns = parseListFormat(format);
  return desc;
}
// Fields and formats are matched by position. The formats are joined with nothing between them, so
// each must be complete in itself. A kept field adds an empty format but still an entry in
// column_fields: two shown columns and one kept field give two formats and three fields. That is
// why kept fields must come last; one placed earlier would shift the fields after it against their
// columns.
ControlDesc list(std::string use, Rect at, std::initializer_list<Column> columns) {
  std::string format;
  for (const Column& c : columns) format += c.format;
  ControlDesc desc = list(std::move(use), at, format);
  for (const Column& c : columns) desc.column_fields.push_back(c.field);
  return desc;
}
// The type stays List; the drop value is what this adds to a plain list.
ControlDesc dropList(std::string use, Rect at, int drop, std::string_view format) {
  ControlDesc desc = list(std::move(use), at, format);
  desc.state.drop = drop;
  return desc;
}
ControlDesc combo(std::string use, std::string picture, Rect at, int drop, std::string_view format) {
  ControlDesc desc(ControlType::Combo, std::move(use), at);
  desc.state.picture = std::move(picture);
  desc.state.columns = parseListFormat(format);
  desc.state.drop = drop;
  return desc;
}
ControlDesc spin(std::string use, std::string picture, Rect at, int low, int high, int step) {
  return ControlDesc(ControlType::Spin, std::move(use), at).picture(picture).range(low, high, step);
}
ControlDesc sheet(std::string use, Rect at, std::initializer_list<ControlDesc> tabs) {
  return withChildren(ControlDesc(ControlType::Sheet, std::move(use), at), tabs);
}
// The tab gets an empty place, as its caller has none to give.
ControlDesc tab(std::string use, std::string text, std::initializer_list<ControlDesc> controls) {
  return withChildren(captioned(ControlType::Tab, std::move(use), std::move(text), {}), controls);
}
ControlDesc group(std::string use, std::string text, Rect at, std::initializer_list<ControlDesc> controls) {
  return withChildren(captioned(ControlType::Group, std::move(use), std::move(text), at), controls);
}
ControlDesc box(std::string use, Rect at) { return ControlDesc(ControlType::Box, std::move(use), at); }
ControlDesc line(std::string use, Rect at) { return ControlDesc(ControlType::Line, std::move(use), at); }
ControlDesc image(std::string use, std::string file, Rect at) {
  ControlDesc desc(ControlType::Image, std::move(use), at);
  desc.state.image = std::move(file);
  return desc;
}
ControlDesc region(std::string use, Rect at) { return ControlDesc(ControlType::Region, std::move(use), at); }
ControlDesc progress(std::string use, Rect at, int low, int high) {
  return ControlDesc(ControlType::Progress, std::move(use), at).range(low, high);
}
ControlDesc panel(std::string use, Rect at) { return ControlDesc(ControlType::Panel, std::move(use), at); }
ControlDesc toolButton(std::string use, int number, std::string picture, std::string tip) {
  ControlDesc desc(ControlType::Button, std::move(use), {});
  // A number other than 0 takes the button out of the numbering in window order, so that the
  // frame's button and its copies in other windows share one number.
  desc.fixed_number = number;
  desc.state.toolbar = true;
  desc.state.image = std::move(picture);
  desc.state.tip = std::move(tip);
  return desc;
}

MenuDesc& MenuDesc::key(int code) {
  item.key = code;
  return *this;
}
MenuDesc& MenuDesc::tip(std::string_view text) {
  item.tip = text;
  return *this;
}
MenuDesc& MenuDesc::disable() {
  item.disabled = true;
  return *this;
}
MenuDesc& MenuDesc::action(MenuAction a) {
  run = a;
  return *this;
}
MenuDesc& MenuDesc::numbered(int& number) {
  number_out = &number;
  return *this;
}

// The entries are copied with their own items, so nested menus are built from the inside out. A
// menu has no use name, unlike an item.
MenuDesc menu(std::string text, std::initializer_list<MenuDesc> items) {
  MenuDesc desc;
  desc.item.text = std::move(text);
  desc.items.assign(items.begin(), items.end());
  return desc;
}
MenuDesc item(std::string use, std::string text) {
  MenuDesc desc;
  desc.item.use = std::move(use);
  desc.item.text = std::move(text);
  return desc;
}
MenuDesc separator() {
  MenuDesc desc;
  desc.item.separator = true;
  return desc;
}

WindowDesc::WindowDesc(std::string caption, Rect at) {
  props.caption = std::move(caption);
  props.at = at;
}

// Shares one field with mdi, so the later of the two calls decides the kind.
WindowDesc& WindowDesc::frame() {
  props.kind = WindowKind::Frame;
  return *this;
}
WindowDesc& WindowDesc::mdi() {
  props.kind = WindowKind::MdiChild;
  return *this;
}
WindowDesc& WindowDesc::font(std::string_view face, int size, int colour, int style) {
  props.font = Font{std::string(face), size, colour, style};
  return *this;
}
WindowDesc& WindowDesc::icon(std::string_view file) {
  props.icon = file;
  return *this;
}
WindowDesc& WindowDesc::resizable() {
  props.resizable = true;
  return *this;
}
WindowDesc& WindowDesc::centred() {
  props.centred = true;
  return *this;
}
WindowDesc& WindowDesc::noSystem() {
  props.system = false;
  return *this;
}
WindowDesc& WindowDesc::maximised() {
  props.maximised = true;
  return *this;
}
WindowDesc& WindowDesc::timer(int hundredths) {
  props.timer = hundredths;
  return *this;
}
// Replaces all zones, in the order of the widths and each with an empty text. An empty vector
// leaves the window without zones.
WindowDesc& WindowDesc::status(const std::vector<int>& zone_widths) {
  props.status.clear();
  for (int width : zone_widths) props.status.push_back(StatusZone{width, {}});
  return *this;
}
// Adds to the keys already alerted, while menus, controls and toolbar each replace what an earlier
// call gave.
WindowDesc& WindowDesc::alert(int key) {
  props.alerts.push_back(key);
  return *this;
}
WindowDesc& WindowDesc::menus(std::initializer_list<MenuDesc> m) {
  menu_descs.assign(m.begin(), m.end());
  return *this;
}
WindowDesc& WindowDesc::controls(std::initializer_list<ControlDesc> c) {
  control_descs.assign(c.begin(), c.end());
  return *this;
}

// Taken by value and moved, so a caller can build the buttons in a vector of its own and hand it
// over without a copy.
WindowDesc& WindowDesc::toolbar(std::vector<ControlDesc> buttons) {
  toolbar_descs = std::move(buttons);
  return *this;
}

WindowDesc window(std::string caption, Rect at) { return WindowDesc(std::move(caption), at); }

}  // namespace rt::ui
