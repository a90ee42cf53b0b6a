// Properties of the window, its controls and its menu items, read and set by number.
#include <algorithm>

#include "runtime/base/text.h"
#include "runtime/data/read_span.h"
#include "runtime/ui/control_kinds.h"
#include "runtime/ui/control_text.h"
#include "runtime/ui/list_format.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

// Blank text and "0" are false and anything else is true, even "00" or "no".
bool isTrue(std::string_view value) {
  std::string_view v = trim(value);
  return !v.empty() && v != "0";
}

// Off is written as empty text, not "0"; readFlag takes both as false.
std::string flag(bool on) { return on ? "1" : ""; }
bool readFlag(std::string_view value) { return isTrue(value); }

}  // namespace

// The number's sign picks the owner: 0 is the window, negative a menu item, positive a control.
// Something that does not exist answers "0" for Type and empty text for the rest, so a program can
// ask Type to see whether it is there.
std::string Window::prop(int control, Prop p, int index) const {
  if (control == 0) return windowProp(p);
  if (control < 0) {
    const MenuItem* item = findMenu(control);
    if (p == Prop::Type) return item ? "1" : "0";
    if (!item) return {};
    if (p == Prop::Text) return item->text;
    if (p == Prop::Disabled) return flag(item->disabled);
    if (p == Prop::Checked) return flag(item->checked);
    // Properties with no field of their own are kept as text under owner and property; the
    // window's are in the same map under 0. The index plays no part here.
    auto it = other_.find({control, static_cast<int>(p)});
    return it == other_.end() ? std::string() : it->second;
  }
  const Control* c = find(control);
  if (!c) return p == Prop::Type ? "0" : "";
  return controlProp(*c, p, index);
}

int Window::propNumber(int control, Prop p, int index) const { return textToLong(prop(control, p, index)); }

// Numbers go through their text form, so both kinds of call share one set of rules.
void Window::setProp(int control, Prop p, int value, int index) {
  setProp(control, p, toText(static_cast<std::int64_t>(value)), index);
}

// Sets a property on the window, a menu item or a control, by the same signs as prop. A number
// that belongs to nothing is ignored.
void Window::setProp(int control, Prop p, std::string_view value, int index) {
  rt::releaseDueReads();
  if (control == 0) return setWindowProp(p, value);
  if (control < 0) {
    MenuItem* item = findMenu(control);
    if (!item) return;
    if (p == Prop::Text)
      item->text = value;
    else if (p == Prop::Disabled)
      item->disabled = readFlag(value);
    else if (p == Prop::Checked)
      item->checked = readFlag(value);
    else
      other_[{control, static_cast<int>(p)}] = value;
    return;
  }
  if (Control* c = find(control)) {
    setControlProp(*c, p, value, index);
    // A new text or font can change the natural size, so it is worked out after each set. Ten
    // characters at the window's own font size give a width of 40, and at twice that size 80.
    sizeToText(*c);
  }
}

std::string Window::controlProp(const Control& c, Prop p, int index) const {
  const ControlState& s = c.state;
  // Columns count from 1; an index outside the list gives null, which the column properties answer
  // with empty text.
  auto column = [&]() -> const ListColumn* {
    return index >= 1 && index <= static_cast<int>(s.columns.size()) ? &s.columns[static_cast<std::size_t>(index - 1)]
                                                                     : nullptr;
  };
  switch (p) {
    // Controls that take typing keep their content in value, the others their caption in text;
    // setControlProp makes the same split.
    case Prop::Text: return editsText(s.type) ? s.value : s.text;
    case Prop::X: return toText(static_cast<std::int64_t>(s.at.x));
    case Prop::Y: return toText(static_cast<std::int64_t>(s.at.y));
    case Prop::Width: return toText(static_cast<std::int64_t>(s.at.width));
    case Prop::Height: return toText(static_cast<std::int64_t>(s.at.height));
    case Prop::FontFace: return s.font.face;
    case Prop::FontSize: return toText(static_cast<std::int64_t>(s.font.size));
    case Prop::FontColour: return toText(static_cast<std::int64_t>(s.font.colour));
    case Prop::FontStyle: return toText(static_cast<std::int64_t>(s.font.style));
    case Prop::Hidden: return flag(s.hidden);
    case Prop::Disabled: return flag(s.disabled);
    case Prop::Thumb: return toText(static_cast<std::int64_t>(s.thumb));
    case Prop::VScroll: return flag(s.vscroll);
    case Prop::Transparent: return flag(s.transparent);
    case Prop::Picture: return s.picture;
    case Prop::Fill: return toText(static_cast<std::int64_t>(s.fill));
    case Prop::Colour: return toText(static_cast<std::int64_t>(s.colour));
    case Prop::LineWidth: return toText(static_cast<std::int64_t>(s.line_width));
    case Prop::Tip: return s.tip;
    case Prop::Msg: return s.msg;
    case Prop::Default: return flag(s.default_button);
    case Prop::ReadOnly: return flag(s.read_only);
    case Prop::Immediate: return flag(s.immediate);
    case Prop::Checked: return flag(s.checked);
    // This is the queue row noted by the last key that deriveKey handled for the list.
    case Prop::MouseRow: return toText(static_cast<std::int64_t>(c.mouse_row));
    // The figure dates from the last refresh, so a new height shows here only after the next one.
    case Prop::Rows: return toText(static_cast<std::int64_t>(s.page_rows));
    // For a list this is the queue row, not the row's place among the shown ones.
    case Prop::Choice: return toText(static_cast<std::int64_t>(s.choice));
    // The alignment's value is itself a character, so it is given back as text of one letter.
    case Prop::Alignment: return std::string(1, static_cast<char>(s.align));
    case Prop::Type: return toText(static_cast<std::int64_t>(static_cast<int>(s.type)));
    case Prop::LineHeight: return toText(static_cast<std::int64_t>(s.line_height));
    case Prop::ColumnWidth: return column() ? toText(static_cast<std::int64_t>(column()->width)) : "";
    case Prop::ColumnFormat: return column() ? listFormatText(*column()) : "";
    case Prop::From: {
      std::string items;
      // Items are joined by bars: A, B and C read back as "A|B|C".
      for (const std::string& item : c.items) items += (items.empty() ? "" : "|") + item;
      return items;
    }
    default: {
      // The index is part of the key, so one property can hold a separate text for each index.
      auto it = c.other.find({static_cast<int>(p), index});
      return it == c.other.end() ? std::string() : it->second;
    }
  }
}

// Stores a property in the control's state, from where flush sends it on if it differs from what
// was sent before. Here too the text is read as a number up front, and only the numeric cases use
// it.
void Window::setControlProp(Control& c, Prop p, std::string_view value, int index) {
  ControlState& s = c.state;
  int n = textToLong(value);
  switch (p) {
    case Prop::Text:
      if (editsText(s.type) && c.binding) {
        // For a bound control the text goes to the bound value, and refresh brings it back to the
        // display. Text that does not fit the picture leaves the value as it was, and no event is
        // queued.
        if (auto v = typed(s.picture, value)) c.binding->set(*v);
      } else if (editsText(s.type)) {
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
    case Prop::Hidden: s.hidden = readFlag(value); return;
    case Prop::Disabled: s.disabled = readFlag(value); return;
    // The same limits hold when the user drags the thumb: 130 becomes 100 and -5 becomes 0.
    case Prop::Thumb: s.thumb = std::clamp(n, 0, 100); return;
    case Prop::VScroll: s.vscroll = readFlag(value); return;
    case Prop::Transparent: s.transparent = readFlag(value); return;
    case Prop::Picture: s.picture = value; return;
    case Prop::Fill: s.fill = n; return;
    case Prop::Colour: s.colour = n; return;
    case Prop::LineWidth: s.line_width = n; return;
    case Prop::Tip: s.tip = value; return;
    case Prop::Msg: s.msg = value; return;
    case Prop::Default:
      if (readFlag(value)) {
        // A window has one default button at most, so setting one clears the rest first. Switching
        // a button off touches only that button.
        for (auto& [number, other] : controls_) other.state.default_button = false;
      }
      s.default_button = readFlag(value);
      return;
    case Prop::ReadOnly: s.read_only = readFlag(value); return;
    case Prop::Immediate: s.immediate = readFlag(value); return;
    case Prop::Checked: s.checked = readFlag(value); return;
    // Only the first letter counts, in either case: "left" becomes L. Empty text means no
    // alignment.
    case Prop::Alignment: s.align = value.empty() ? Align::None : static_cast<Align>(upper(value)[0]); return;
    case Prop::LineHeight: s.line_height = n; return;
    case Prop::ColumnWidth:
      if (index >= 1 && index <= static_cast<int>(s.columns.size()))
        s.columns[static_cast<std::size_t>(index - 1)].width = n;
      return;
    case Prop::ColumnFormat:
      if (index >= 1 && index <= static_cast<int>(s.columns.size())) {
        std::vector<ListColumn> parsed = parseListFormat(value);
        // The new format replaces the whole column, width included, and only if it describes
        // exactly one column; otherwise the old one stays.
        if (parsed.size() == 1) s.columns[static_cast<std::size_t>(index - 1)] = parsed[0];
      }
      return;
    // listRows shows these items only when the control has no queue to take its rows from.
    case Prop::From: c.items = splitItems(value); return;
    // These three are worked out elsewhere, so setting them does nothing.
    case Prop::Type:
    case Prop::MouseRow:
    case Prop::Rows: return;
    // Only the lower end is held here; refresh cuts a list's choice to its row count, so 9 in a
    // list of 5 becomes 5. A bound drop list has its choice found anew from the bound value.
    case Prop::Choice: s.choice = std::max(n, 0); return;
    default: c.other[{static_cast<int>(p), index}] = value; return;
  }
}

// Reads the window's own fields; a property without one comes from other_ under number 0, or is
// empty if never set.
std::string Window::windowProp(Prop p) const {
  switch (p) {
    case Prop::Text: return props_.caption;
    case Prop::X: return toText(static_cast<std::int64_t>(props_.at.x));
    case Prop::Y: return toText(static_cast<std::int64_t>(props_.at.y));
    case Prop::Width: return toText(static_cast<std::int64_t>(props_.at.width));
    case Prop::Height: return toText(static_cast<std::int64_t>(props_.at.height));
    case Prop::FontFace: return props_.font.face;
    case Prop::FontSize: return toText(static_cast<std::int64_t>(props_.font.size));
    case Prop::FontColour: return toText(static_cast<std::int64_t>(props_.font.colour));
    case Prop::FontStyle: return toText(static_cast<std::int64_t>(props_.font.style));
    case Prop::Hidden: return flag(props_.hidden);
    case Prop::Maximised: return flag(props_.maximised);
    case Prop::Minimised: return flag(props_.minimised);
    case Prop::Resizable: return flag(props_.resizable);
    case Prop::Icon: return props_.icon;
    // An open or closed window alike answers "1", as an existing menu item does.
    case Prop::Type: return "1";
    case Prop::Centred: return flag(props_.centred);
    case Prop::Timer: return toText(static_cast<std::int64_t>(props_.timer));
    case Prop::AcceptAll: return flag(accept_all_);
    default: {
      auto it = other_.find({0, static_cast<int>(p)});
      return it == other_.end() ? std::string() : it->second;
    }
  }
}

void Window::setWindowProp(Prop p, std::string_view value) {
  int n = textToLong(value);
  switch (p) {
    case Prop::Text: props_.caption = value; return;
    case Prop::X: props_.at.x = n; return;
    case Prop::Y: props_.at.y = n; return;
    case Prop::Width:
      props_.at.width = n;
      // While maximised, the controls are laid out to the area shown, so the new width is only
      // stored and they stay where they are.
      if (!props_.maximised) layOut(props_.at);
      return;
    case Prop::Height:
      props_.at.height = n;
      if (!props_.maximised) layOut(props_.at);
      return;
    case Prop::FontFace: props_.font.face = value; return;
    case Prop::FontSize: props_.font.size = n; return;
    case Prop::FontColour: props_.font.colour = n; return;
    case Prop::FontStyle: props_.font.style = n; return;
    case Prop::Hidden:
      props_.hidden = readFlag(value);
      // Hiding an open window is passed to the session at once. Showing it again only changes the
      // field, which goes to the front with the next flush.
      if (props_.hidden && open_) session_.hideWindow(id_);
      return;
    case Prop::Maximised: props_.maximised = readFlag(value); return;
    case Prop::Minimised: props_.minimised = readFlag(value); return;
    case Prop::Resizable: props_.resizable = readFlag(value); return;
    case Prop::Icon: props_.icon = value; return;
    case Prop::Centred: props_.centred = readFlag(value); return;
    // A negative interval is stored as 0.
    case Prop::Timer: props_.timer = std::max(n, 0); return;
    case Prop::Type:
    // AcceptAll can be read through windowProp but not changed here.
    case Prop::AcceptAll: return;
    default: other_[{0, static_cast<int>(p)}] = value; return;
  }
}

}  // namespace rt::ui
