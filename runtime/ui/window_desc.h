// Window descriptions, written in C++ as data.
//
//   WindowDesc desc = window("Browse the KErft File", {0, 0, 358, 198})
//       .mdi().resizable().font("MS Sans Serif", 8)
//       .controls({
//           list("?List", {8, 30, 342, 124}, "40R(2)|M~Sys ID~C(0)@n-13@80L(2)|M~Type~@s5@")
//               .from(queue).tip("Browsing Records"),          // a list shows a queue
//           entry("?RFT:Type", "@s5", {8, 160, 40, 10}).use(RFT.Type),  // an entry a variable
//           button("?Select", "&Select", {148, 158, 45, 14}),
//           button("?Insert", "&Insert", {193, 158, 45, 14}).key(Key::Insert),  // and by its key
//           sheet("?CurrentTab", {4, 4, 350, 172}, {
//               tab("?Tab:1", "RFT:K__", {entry("?Locator", "@s20", {8, 20, 60, 10}).use(loc)}),
//           }),
//       });
//
// Controls are numbered in window order from 1: a sheet, then its first tab and the controls
// on it, then the next tab ...; an option, then its radios; a group, then what it holds. Menus
// and their items are numbered -1, -2 ... in their order (separators get no number). Places and
// sizes are dialog units; a prompt or string made with a width or height of 0 takes the size of
// its text (4 units a character, 8 a line, in proportion to its font size).
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/bound_value.h"
#include "runtime/base/queue_view.h"
#include "runtime/base/variable_ref.h"
#include "runtime/ui/front.h"

namespace rt::ui {

// What a control is to the template that runs its window (shell/templates): the templates find a
// list's buttons, the sheet of sort orders, the locator entries, OK, Cancel and the field selected
// first by these roles, never by name. A role belongs to one list of the window: the first list
// (in window order) unless another is given. A button with an action of its own runs it only once
// the highlighted records were read again; Unguarded marks one whose action runs all the same,
// because it needs no such record (Help, Exit) or reads and checks it itself.
enum class Role { None, Select, Insert, Change, Delete, Close, Orders, Locator, Ok, Cancel, FirstField, Unguarded };

// A column of a list that shows records: the record field it shows, beside its format
// ("45R(1)|M~Sys ID~C(0)@n-_11@", see list_format.h).
struct Column {
  VariableRef field;
  std::string format;
};
template <class T>
Column column(const T& field, std::string format) {
  return {VariableRef(field), std::move(format)};
}
// A field the rows keep without showing it; kept fields come after the shown ones.
template <class T>
Column kept(const T& field) {
  return {VariableRef(field), {}};
}

class ControlDesc {
 public:
  ControlDesc(ControlType type, std::string use, Rect at);

  // The variable the control shows and edits, by reference.
  // (a record field binds as the field: `use(RFT.SysID)`, see runtime/data/record_binding.h).
  template <class T>
  ControlDesc& use(T& variable) {
    return use(bindingOf(variable));
  }
  ControlDesc& use(std::shared_ptr<BoundValue> value);
  // The queue a list shows: each column shows the next queue field (see list_format.h). A tree
  // list given a queue it may write opens and closes rows itself (the level's sign, window.h).
  ControlDesc& from(const QueueView& rows);
  ControlDesc& from(QueueView& rows);
  ControlDesc& from(std::string_view items);  // drop list or combo items: "Left|Center|Right"
  ControlDesc& value(std::string_view v);     // a radio's value, given to its option's variable
  ControlDesc& picture(std::string_view p);
  ControlDesc& tip(std::string_view text);
  // The status text shown while the control has the keyboard focus (ControlState::msg).
  ControlDesc& msg(std::string_view text);
  // The picture a button or radio shows (an icon file, see ControlState::image).
  ControlDesc& icon(std::string_view file);
  ControlDesc& font(std::string_view face, int size = 0, int colour = -1, int style = 0);
  ControlDesc& align(Align a);
  ControlDesc& colour(int c);
  ControlDesc& fill(int c);
  ControlDesc& lineWidth(int w);
  ControlDesc& hide();
  ControlDesc& disable();
  ControlDesc& readOnly();
  ControlDesc& defaultButton();
  ControlDesc& transparent();
  ControlDesc& immediate();
  ControlDesc& password();  // an entry whose text is shown masked (ControlState::password)
  // A list on which Enter accepts the list itself, for a meaning of its own, where Enter on any
  // other list presses the window's default button.
  ControlDesc& acceptsEnter();
  ControlDesc& alert(int key);
  ControlDesc& key(int code);  // a button's key: pressed in its window, it presses the button
  ControlDesc& drag(std::string_view id);
  ControlDesc& drop(std::string_view id);
  ControlDesc& range(int low, int high, int step = 1);
  ControlDesc& role(Role r, int of_list = 1);
  // The control's number is written into `number` when a window is made from the description, so
  // that code names the control through a variable of its own rather than by its use name.
  ControlDesc& numbered(int& number);
  // What the template runs when the button is pressed (after its usual preparation).
  ControlDesc& action(std::function<void()> run);

  ControlState state;
  Role template_role = Role::None;
  int role_list = 1;
  int* number_out = nullptr;
  int fixed_number = 0;  // a tool bar button's number; 0: numbered in window order
  bool accepts_enter = false;
  std::function<void()> on_accept;
  std::vector<VariableRef> column_fields;  // a list of records: the field each column shows
  std::shared_ptr<BoundValue> binding;
  const QueueView* rows = nullptr;
  QueueView* writable_rows = nullptr;  // the same queue, when the list may write it
  std::vector<std::string> items;
  std::string radio_value;
  std::vector<ControlDesc> children;
};

ControlDesc prompt(std::string use, std::string text, Rect at);
ControlDesc string(std::string use, std::string text, Rect at);
ControlDesc entry(std::string use, std::string picture, Rect at);
ControlDesc text(std::string use, Rect at);
ControlDesc button(std::string use, std::string text, Rect at);
ControlDesc check(std::string use, std::string text, Rect at);
ControlDesc option(std::string use, std::string text, Rect at, std::initializer_list<ControlDesc> radios);
ControlDesc radio(std::string use, std::string text, Rect at);
ControlDesc list(std::string use, Rect at, std::string_view format);
ControlDesc list(std::string use, Rect at, std::initializer_list<Column> columns);
ControlDesc dropList(std::string use, Rect at, int drop, std::string_view format = "");
ControlDesc combo(std::string use, std::string picture, Rect at, int drop, std::string_view format = "");
ControlDesc spin(std::string use, std::string picture, Rect at, int low, int high, int step = 1);
ControlDesc sheet(std::string use, Rect at, std::initializer_list<ControlDesc> tabs);
ControlDesc tab(std::string use, std::string text, std::initializer_list<ControlDesc> controls = {});
ControlDesc group(std::string use, std::string text, Rect at, std::initializer_list<ControlDesc> controls = {});
ControlDesc box(std::string use, Rect at);
ControlDesc line(std::string use, Rect at);
ControlDesc image(std::string use, std::string file, Rect at);
ControlDesc region(std::string use, Rect at);
ControlDesc progress(std::string use, Rect at, int low = 0, int high = 100);
ControlDesc panel(std::string use, Rect at);
// A button of a frame's tool bar under its fixed number, showing `picture` with `tip`.
ControlDesc toolButton(std::string use, int number, std::string picture, std::string tip);

// What the run-time itself does for a menu item, besides reporting it accepted: the printer
// set-up dialog, closing the window, the clipboard actions on the focused control (front.h) and
// the help actions (dialogs.h).
enum class MenuAction { None, PrinterSetup, CloseWindow, Cut, Copy, Paste, HelpContents, HelpSearch, HelpOnHelp };

struct MenuDesc {
  MenuDesc& key(int code);
  MenuDesc& tip(std::string_view text);
  MenuDesc& disable();
  MenuDesc& action(MenuAction a);
  // As ControlDesc::numbered: the item's number is written into `number` when the window is made.
  MenuDesc& numbered(int& number);

  MenuItem item;
  MenuAction run = MenuAction::None;
  int* number_out = nullptr;
  std::vector<MenuDesc> items;
};

MenuDesc menu(std::string text, std::initializer_list<MenuDesc> items);
MenuDesc item(std::string use, std::string text);
MenuDesc separator();

class WindowDesc {
 public:
  WindowDesc(std::string caption, Rect at);

  WindowDesc& frame();  // the application frame: holds MDI children, menus, status bar
  WindowDesc& mdi();    // a child of the frame
  WindowDesc& font(std::string_view face, int size = 0, int colour = -1, int style = 0);
  WindowDesc& icon(std::string_view file);
  WindowDesc& resizable();
  WindowDesc& centred();
  WindowDesc& noSystem();
  WindowDesc& maximised();
  WindowDesc& timer(int hundredths);
  WindowDesc& status(const std::vector<int>& zone_widths);
  WindowDesc& alert(int key);
  WindowDesc& menus(std::initializer_list<MenuDesc> m);
  WindowDesc& controls(std::initializer_list<ControlDesc> c);
  // The frame's tool bar: buttons made by `toolButton`. While the frame is open every window that
  // opens gets copies of them as controls of its own, under the same numbers and in the state the
  // frame describes (so a window that sets nothing shows them so). The window's procedure enables,
  // disables and retitles its copies as its own controls, and a press on the frame's tool bar is
  // an accepted event on that number in the active window (the frame's own copy while no other
  // window is active).
  WindowDesc& toolbar(std::vector<ControlDesc> buttons);

  WindowProps props;
  std::vector<MenuDesc> menu_descs;
  std::vector<ControlDesc> control_descs;
  std::vector<ControlDesc> toolbar_descs;
};

WindowDesc window(std::string caption, Rect at);

// The items of an items text: "Left|Center|Right" gives Left, Center and Right.
std::vector<std::string> splitItems(std::string_view items);

}  // namespace rt::ui
