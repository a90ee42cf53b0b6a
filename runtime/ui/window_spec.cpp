/*
 * Turns chained calls into trees of plain values that describe a window, its menus and its
 * controls; nothing is created or drawn here. Free functions such as entry(), menu() and window()
 * make a node with its first fields filled in, and the chained setters write into that node and
 * return it, so a whole window can be one expression. Containers take their children by copy, so a
 * child's own chain must be finished before it is handed over. Copies of a control still share its
 * bound variable and its queue, because those are held by pointer.
 */
#include "runtime/ui/window_spec.h"

#include <utility>

#include "runtime/ui/list_format.h"

namespace rt::ui {
namespace {

// The children are copied, since the elements of an initializer_list are const and cannot be moved
// from. A control on a tab is therefore copied into the tab, and again when the tab is copied into
// its sheet.
ControlSpec with_children(ControlSpec desc, std::initializer_list<ControlSpec> children) {
  desc.children.assign(children.begin(), children.end());
  return desc;
}

ControlSpec captioned(ControlType type, std::string use, std::string text, Rect at) {
  ControlSpec desc(type, std::move(use), at);
  desc.state.text = std::move(text);
  return desc;
}

}  // namespace

// An empty text gives no items, but an empty stretch beside a bar counts as one: "A||B" gives "A",
// "" and "B", and "A|" gives "A" and "".
std::vector<std::string> split_items(std::string_view items) {
  std::vector<std::string> result;
  if (items.empty()) return result;
  for (std::size_t start = 0;;) {
    std::size_t bar = items.find('|', start);
    // With no further bar, bar is npos and bar - start still exceeds what is left, so substr stops
    // at the end of the text. In "Left|Right" the first pass has start 0 and bar 4, the second
    // start 5 and no bar.
    result.emplace_back(items.substr(start, bar - start));
    if (bar == std::string_view::npos) return result;
    start = bar + 1;
  }
}

ControlSpec::ControlSpec(ControlType type, std::string use, Rect at) {
  state.type = type;
  state.use = std::move(use);
  state.at = at;
}

// A second call replaces the binding; copies of the description go on sharing the one they were
// copied with.
ControlSpec& ControlSpec::use(std::shared_ptr<BoundValue> value) {
  binding = std::move(value);
  return *this;
}
// Only the address is kept, so the queue must outlive the description and its copies.
ControlSpec& ControlSpec::from(const QueueView& source) {
  rows = &source;
  return *this;
}
// The texts are copied out of the view, which need not live on. Items from an earlier call are
// replaced.
ControlSpec& ControlSpec::from(std::string_view list) {
  items = split_items(list);
  return *this;
}
ControlSpec& ControlSpec::value(std::string_view v) {
  radio_value = v;
  return *this;
}
ControlSpec& ControlSpec::picture(std::string_view p) {
  state.picture = p;
  return *this;
}
ControlSpec& ControlSpec::tip(std::string_view t) {
  state.tip = t;
  return *this;
}
// Sets all four parts together: a later call that names just a face puts size, colour and style
// back to the declared defaults 0, -1 and 0.
ControlSpec& ControlSpec::font(std::string_view face, int size, int colour, int style) {
  state.font = Font{std::string(face), size, colour, style};
  return *this;
}
ControlSpec& ControlSpec::align(Align a) {
  state.align = a;
  return *this;
}
ControlSpec& ControlSpec::colour(int c) {
  state.colour = c;
  return *this;
}
ControlSpec& ControlSpec::fill(int c) {
  state.fill = c;
  return *this;
}
ControlSpec& ControlSpec::line_width(int w) {
  state.line_width = w;
  return *this;
}
ControlSpec& ControlSpec::hide() {
  state.hidden = true;
  return *this;
}
ControlSpec& ControlSpec::disable() {
  state.disabled = true;
  return *this;
}
ControlSpec& ControlSpec::read_only() {
  state.read_only = true;
  return *this;
}
ControlSpec& ControlSpec::default_button() {
  state.default_button = true;
  return *this;
}
ControlSpec& ControlSpec::transparent() {
  state.transparent = true;
  return *this;
}
ControlSpec& ControlSpec::immediate() {
  state.immediate = true;
  return *this;
}
// Adds to the keys already there, whereas key() holds a single code and its last call wins.
ControlSpec& ControlSpec::alert(int key) {
  state.alerts.push_back(key);
  return *this;
}
ControlSpec& ControlSpec::key(int code) {
  state.key = code;
  return *this;
}
// Ids gather over several calls, so one control can have more than one; drop() works the same way.
ControlSpec& ControlSpec::drag(std::string_view id) {
  state.drag_ids.emplace_back(id);
  return *this;
}
ControlSpec& ControlSpec::drop(std::string_view id) {
  state.drop_ids.emplace_back(id);
  return *this;
}
// The values are stored as given; keeping low at or below high is up to the caller.
ControlSpec& ControlSpec::range(int low, int high, int step) {
  state.range_low = low;
  state.range_high = high;
  state.step = step;
  return *this;
}

ControlSpec prompt(std::string use, std::string text, Rect at) {
  return captioned(ControlType::Prompt, std::move(use), std::move(text), at);
}
ControlSpec string(std::string use, std::string text, Rect at) {
  return captioned(ControlType::String, std::move(use), std::move(text), at);
}
// picture() returns a reference to the temporary, and the result is copied from it before the
// temporary ends. spin() and progress() rely on the same.
ControlSpec entry(std::string use, std::string picture, Rect at) {
  return ControlSpec(ControlType::Entry, std::move(use), at).picture(picture);
}
ControlSpec text(std::string use, Rect at) {
  return ControlSpec(ControlType::Text, std::move(use), at);
}
ControlSpec button(std::string use, std::string text, Rect at) {
  return captioned(ControlType::Button, std::move(use), std::move(text), at);
}
ControlSpec check(std::string use, std::string text, Rect at) {
  return captioned(ControlType::Check, std::move(use), std::move(text), at);
}
ControlSpec option(std::string use, std::string text, Rect at,
                   std::initializer_list<ControlSpec> radios) {
  return with_children(captioned(ControlType::Option, std::move(use), std::move(text), at), radios);
}
ControlSpec radio(std::string use, std::string text, Rect at) {
  return captioned(ControlType::Radio, std::move(use), std::move(text), at);
}
// The format is parsed here, once, into columns; the text itself is not kept.
ControlSpec list(std::string use, Rect at, std::string_view format) {
  ControlSpec desc(ControlType::List, std::move(use), at);
  desc.state.columns = parse_list_format(format);
  return desc;
}
// Made by list(), so its type stays ControlType::List and a test for lists, such as the one in
// Window::layOut(), takes it in too. The drop is what sets it apart.
ControlSpec drop_list(std::string use, Rect at, int drop, std::string_view format) {
  ControlSpec desc = list(std::move(use), at, format);
  desc.state.drop = drop;
  return desc;
}
// Unlike drop_list() this has a type of its own, so tests for ControlType::List pass it by.
ControlSpec combo(std::string use, std::string picture, Rect at, int drop,
                  std::string_view format) {
  ControlSpec desc(ControlType::Combo, std::move(use), at);
  desc.state.picture = std::move(picture);
  desc.state.columns = parse_list_format(format);
  desc.state.drop = drop;
  return desc;
}
ControlSpec spin(std::string use, std::string picture, Rect at, int low, int high, int step) {
  return ControlSpec(ControlType::Spin, std::move(use), at).picture(picture).range(low, high, step);
}
ControlSpec sheet(std::string use, Rect at, std::initializer_list<ControlSpec> tabs) {
  return with_children(ControlSpec(ControlType::Sheet, std::move(use), at), tabs);
}
// A tab gets a default Rect, since this function takes no place for it; the controls on it carry
// their own.
ControlSpec tab(std::string use, std::string text, std::initializer_list<ControlSpec> controls) {
  return with_children(captioned(ControlType::Tab, std::move(use), std::move(text), {}), controls);
}
ControlSpec group(std::string use, std::string text, Rect at,
                  std::initializer_list<ControlSpec> controls) {
  return with_children(captioned(ControlType::Group, std::move(use), std::move(text), at),
                       controls);
}
ControlSpec box(std::string use, Rect at) {
  return ControlSpec(ControlType::Box, std::move(use), at);
}
ControlSpec line(std::string use, Rect at) {
  return ControlSpec(ControlType::Line, std::move(use), at);
}
ControlSpec image(std::string use, std::string file, Rect at) {
  ControlSpec desc(ControlType::Image, std::move(use), at);
  desc.state.image = std::move(file);
  return desc;
}
ControlSpec region(std::string use, Rect at) {
  return ControlSpec(ControlType::Region, std::move(use), at);
}
// No step is passed, so the declared default of 1 is stored.
ControlSpec progress(std::string use, Rect at, int low, int high) {
  return ControlSpec(ControlType::Progress, std::move(use), at).range(low, high);
}
ControlSpec panel(std::string use, Rect at) {
  return ControlSpec(ControlType::Panel, std::move(use), at);
}

MenuSpec& MenuSpec::key(int code) {
  item.key = code;
  return *this;
}
MenuSpec& MenuSpec::tip(std::string_view text) {
  item.tip = text;
  return *this;
}
MenuSpec& MenuSpec::disable() {
  item.disabled = true;
  return *this;
}
MenuSpec& MenuSpec::action(MenuAction a) {
  run = a;
  return *this;
}

// A menu and an item are the same type, so the items given may themselves hold items.
MenuSpec menu(std::string text, std::initializer_list<MenuSpec> items) {
  MenuSpec desc;
  desc.item.text = std::move(text);
  desc.items.assign(items.begin(), items.end());
  return desc;
}
MenuSpec item(std::string use, std::string text) {
  MenuSpec desc;
  desc.item.use = std::move(use);
  desc.item.text = std::move(text);
  return desc;
}
// Has neither use nor text; the flag alone tells it from an item.
MenuSpec separator() {
  MenuSpec desc;
  desc.item.separator = true;
  return desc;
}

WindowSpec::WindowSpec(std::string caption, Rect at) {
  props.caption = std::move(caption);
  props.at = at;
}

// Writes the same field as mdi(), so the later of the two calls decides.
WindowSpec& WindowSpec::frame() {
  props.kind = WindowKind::Frame;
  return *this;
}
WindowSpec& WindowSpec::mdi() {
  props.kind = WindowKind::MdiChild;
  return *this;
}
WindowSpec& WindowSpec::font(std::string_view face, int size, int colour, int style) {
  props.font = Font{std::string(face), size, colour, style};
  return *this;
}
WindowSpec& WindowSpec::icon(std::string_view file) {
  props.icon = file;
  return *this;
}
WindowSpec& WindowSpec::resizable() {
  props.resizable = true;
  return *this;
}
WindowSpec& WindowSpec::centred() {
  props.centred = true;
  return *this;
}
WindowSpec& WindowSpec::no_system() {
  props.system = false;
  return *this;
}
WindowSpec& WindowSpec::maximised() {
  props.maximised = true;
  return *this;
}
WindowSpec& WindowSpec::timer(int hundredths) {
  props.timer = hundredths;
  return *this;
}
// Earlier zones are dropped first, so a second call replaces the whole bar. status({120, 60})
// leaves two zones, 120 and 60 wide.
WindowSpec& WindowSpec::status(std::initializer_list<int> zone_widths) {
  props.status.clear();
  for (int width : zone_widths) props.status.push_back(StatusZone{width, {}});
  return *this;
}
WindowSpec& WindowSpec::alert(int key) {
  props.alerts.push_back(key);
  return *this;
}
// A second call replaces the menus rather than adding to them, and controls() does the same; to
// add one, insert into the vector itself.
WindowSpec& WindowSpec::menus(std::initializer_list<MenuSpec> m) {
  menu_specs.assign(m.begin(), m.end());
  return *this;
}
WindowSpec& WindowSpec::controls(std::initializer_list<ControlSpec> c) {
  control_specs.assign(c.begin(), c.end());
  return *this;
}

WindowSpec window(std::string caption, Rect at) { return WindowSpec(std::move(caption), at); }

}  // namespace rt::ui
