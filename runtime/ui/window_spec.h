// Window descriptions, written in C++ as data.
//
//   WindowSpec desc = window("Browse the KErft File", {0, 0, 358, 198})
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

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/bound_value.h"
#include "runtime/base/queue_view.h"
#include "runtime/ui/front.h"

namespace rt::ui {

class ControlSpec {
 public:
  ControlSpec(ControlType type, std::string use, Rect at);

  // The variable the control shows and edits, by reference.
  template <class T>
  ControlSpec& use(T& variable) {
    return use(std::make_shared<VariableBinding<T>>(variable));
  }
  ControlSpec& use(std::shared_ptr<BoundValue> value);
  // The queue a list shows: each column shows the next queue field (see list_format.h).
  ControlSpec& from(const QueueView& rows);
  ControlSpec& from(std::string_view items);  // drop list or combo items: "Left|Center|Right"
  ControlSpec& value(std::string_view v);     // a radio's value, given to its option's variable
  ControlSpec& picture(std::string_view p);
  ControlSpec& tip(std::string_view text);
  ControlSpec& font(std::string_view face, int size = 0, int colour = -1, int style = 0);
  ControlSpec& align(Align a);
  ControlSpec& colour(int c);
  ControlSpec& fill(int c);
  ControlSpec& line_width(int w);
  ControlSpec& hide();
  ControlSpec& disable();
  ControlSpec& read_only();
  ControlSpec& default_button();
  ControlSpec& transparent();
  ControlSpec& immediate();
  ControlSpec& alert(int key);
  ControlSpec& key(int code);  // a button's key: pressed in its window, it presses the button
  ControlSpec& drag(std::string_view id);
  ControlSpec& drop(std::string_view id);
  ControlSpec& range(int low, int high, int step = 1);

  ControlState state;
  std::shared_ptr<BoundValue> binding;
  const QueueView* rows = nullptr;
  std::vector<std::string> items;
  std::string radio_value;
  std::vector<ControlSpec> children;
};

ControlSpec prompt(std::string use, std::string text, Rect at);
ControlSpec string(std::string use, std::string text, Rect at);
ControlSpec entry(std::string use, std::string picture, Rect at);
ControlSpec text(std::string use, Rect at);
ControlSpec button(std::string use, std::string text, Rect at);
ControlSpec check(std::string use, std::string text, Rect at);
ControlSpec option(std::string use, std::string text, Rect at,
                   std::initializer_list<ControlSpec> radios);
ControlSpec radio(std::string use, std::string text, Rect at);
ControlSpec list(std::string use, Rect at, std::string_view format);
ControlSpec drop_list(std::string use, Rect at, int drop, std::string_view format = "");
ControlSpec combo(std::string use, std::string picture, Rect at, int drop,
                  std::string_view format = "");
ControlSpec spin(std::string use, std::string picture, Rect at, int low, int high, int step = 1);
ControlSpec sheet(std::string use, Rect at, std::initializer_list<ControlSpec> tabs);
ControlSpec tab(std::string use, std::string text,
                std::initializer_list<ControlSpec> controls = {});
ControlSpec group(std::string use, std::string text, Rect at,
                  std::initializer_list<ControlSpec> controls = {});
ControlSpec box(std::string use, Rect at);
ControlSpec line(std::string use, Rect at);
ControlSpec image(std::string use, std::string file, Rect at);
ControlSpec region(std::string use, Rect at);
ControlSpec progress(std::string use, Rect at, int low = 0, int high = 100);
ControlSpec panel(std::string use, Rect at);

// What the run-time itself does for a menu item, besides reporting it accepted.
enum class MenuAction { None, PrinterSetup, CloseWindow };

struct MenuSpec {
  MenuSpec& key(int code);
  MenuSpec& tip(std::string_view text);
  MenuSpec& disable();
  MenuSpec& action(MenuAction a);

  MenuItem item;
  MenuAction run = MenuAction::None;
  std::vector<MenuSpec> items;
};

MenuSpec menu(std::string text, std::initializer_list<MenuSpec> items);
MenuSpec item(std::string use, std::string text);
MenuSpec separator();

class WindowSpec {
 public:
  WindowSpec(std::string caption, Rect at);

  WindowSpec& frame();  // the application frame: holds MDI children, menus, status bar
  WindowSpec& mdi();    // a child of the frame
  WindowSpec& font(std::string_view face, int size = 0, int colour = -1, int style = 0);
  WindowSpec& icon(std::string_view file);
  WindowSpec& resizable();
  WindowSpec& centred();
  WindowSpec& no_system();
  WindowSpec& maximised();
  WindowSpec& timer(int hundredths);
  WindowSpec& status(std::initializer_list<int> zone_widths);
  WindowSpec& alert(int key);
  WindowSpec& menus(std::initializer_list<MenuSpec> m);
  WindowSpec& controls(std::initializer_list<ControlSpec> c);

  WindowProps props;
  std::vector<MenuSpec> menu_specs;
  std::vector<ControlSpec> control_specs;
};

WindowSpec window(std::string caption, Rect at);

// The items of an items text: "Left|Center|Right" gives Left, Center and Right.
std::vector<std::string> split_items(std::string_view items);

}  // namespace rt::ui
