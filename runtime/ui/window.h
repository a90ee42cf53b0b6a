// A window of a window procedure: its model, its event loop and the operations on it.
//
//   Window w(browseWindow());
//   w.open();
//   while (w.accept()) {
//     if (event() == Event::OpenWindow) ...
//     if (accepted() == w.number("?Close")) post(Event::CloseWindow);
//   }
//
// A window is made, opened, used and closed on one program thread. Opening it puts it above the
// thread's other windows, which take no input from the user until it closes (it is modal for
// its thread). `accept` shows the user the window as the procedure left it (bound variables are
// displayed afresh), gives the thread's run-time lock up while it waits, and returns with the
// next event; after a close-window or close-down event the following `accept` closes the window
// and returns false.
//
// The user's input is applied when its event is taken: text typed into an entry is read through
// the entry's picture into its variable (or gives a rejected event when it does not fit), a
// chosen row becomes the list's choice, a press on a check box toggles its variable.
//
// Events the run-time gives by itself:
// - opening: open window, then gained focus; when a window closes, the one below it on its
//   thread gains the focus; when a frame closes, every window of the other threads closes down
//   first, while the frame still stands (session.h);
// - a control that gains the keyboard focus, by `select` or by the user (who moves it there, or
//   works a control other than the one that has it), gets selecting, then selected, before the
//   events of the input that moved it;
// - a window the user resized, maximised or minimised gives the sized event; one he only moved
//   takes its new place without an event; a list column he dragged takes its new width;
// - keys: an alerted key (of the control or the window) gives the alerted-key event; else the
//   key of a button that is shown and enabled (on the chosen tab of its sheet, if any) accepts
//   that button, the first in window order when several carry it; the focus stays where it is
//   and the key code is the key's. So a list that alerts the key it shares with a button
//   decides itself what that key does while it has the focus (it may press the button: the key
//   acts once). Else a menu accelerator accepts its item; on a list Up and Down move the choice (new selection) and
//   scroll up or down at its edges, PgUp and PgDn page, Home and End go to the top and bottom,
//   a click chooses the row under the pointer, a double-click accepts the list, and so does
//   Enter in a window without a default button or on a list that accepts Enter itself
//   (ControlDesc::acceptsEnter), a character key is an alerted key, Ctrl+Right and Ctrl+Left
//   open and close a tree row; Esc and Alt+F4 close the window; Enter presses the default button
//   (shown and enabled), from a list as from anywhere else;
// - a text the user typed that the picture refuses stands in its control until he types one it
//   reads or the procedure shows another value there; meanwhile no press (a click, an access
//   letter, a tool bar button) and no key that presses a button or menu item (Enter included)
//   acts in the window: the focus goes back to that control, as when Enter was pressed in it;
// - another program's request (dde_channel.h): the DDE event, with its text as `ddeValue()`;
// - a tab chosen: tab changing, then new selection on the sheet; a drop list item chosen: new
//   selection, then accepted.
//
// Tree lists (shown_rows.h): the user sees only the rows no closed row hides, and the front
// works in those; the procedure works in rows of the queue: the choice, the row under the
// pointer and the row of an expanded or contracted event are queue rows, and Up and Down move
// to the next shown row. A row the user opens (its expander, or Ctrl+Right when the list does
// not alert it) becomes the choice and, in a queue the list may write, gets its level made
// positive; a row he closes, when rows lie below it, gets it made negative; then the expanded
// or contracted event follows, for the procedure to add or remove rows if it keeps only what
// is open. A choice that is hidden when the window is shown (the procedure chose it, or closed
// a row above it) moves to the nearest shown row above it, the closed row that hides it, so
// that the row the user sees highlighted is the row the procedure reads.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/ui/events.h"
#include "runtime/ui/front.h"
#include "runtime/ui/prop.h"
#include "runtime/ui/resizer.h"
#include "runtime/ui/shown_rows.h"
#include "runtime/ui/window_desc.h"

namespace rt::ui {

class Session;
struct ProgramThread;

class Window {
 public:
  explicit Window(const WindowDesc& desc);
  ~Window();  // closes the window when it is open
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void open();
  bool accept();
  void close();
  // On a close-window event: the window stays open (the user was asked and said no). A
  // close-down, which ends the program, cannot be refused.
  void keepOpen();
  bool isOpen() const { return open_; }
  // Whether the user sees the window in front of the others: it opened last, or he made it the
  // active one since (Session::isActive).
  bool isActive() const;
  WindowId id() const { return id_; }
  int thread() const { return thread_; }

  // The number of a control or menu item by its use name (any case); std::out_of_range if none.
  int number(std::string_view use) const;
  int firstControl() const;
  int lastControl() const;

  // Accepts every input control in window order, then gives the completed event; a control that
  // takes the focus (`select`) meanwhile stops the pass there.
  void acceptAll();
  // Gives the control the focus; a prompt passes it on to the next control that can take it.
  // The front moves the focus there even when the window held it there already (the user may
  // have moved it since).
  void select(int control);
  void select(int control, int choice);  // and makes `choice` its chosen row, tab or item
  int choice(int control) const;
  int focus() const { return props_.focus; }
  // Shows the user the window (or one control) as it is now, without waiting for `accept`.
  // Redraws reach the front at most once every `redrawInterval`: one asked for sooner is merged
  // into the next. Whatever is still unshown is shown before the thread waits (`accept`, a message
  // box or popup, `sleep`), before a window opens above this one, and when this one closes, so the
  // user never waits on a stale window.
  void display(int control = 0);
  // Shows at once every change not yet shown (the run-time calls it before the thread waits).
  void displayNow();
  static constexpr std::chrono::milliseconds redrawInterval{40};
  void enable(int first, int last = 0);
  void disable(int first, int last = 0);
  void hide(int first, int last = 0);
  void unhide(int first, int last = 0);
  void alert(int key, int control = 0);
  // Shows a popup menu (see popup.h) at `at`, or at the mouse; answers the item chosen, 0 none.
  int popup(std::string_view menu, std::optional<Point> at = std::nullopt);

  std::string prop(int control, Prop p, int index = 0) const;
  int propNumber(int control, Prop p, int index = 0) const;
  void setProp(int control, Prop p, std::string_view value, int index = 0);
  void setProp(int control, Prop p, int value, int index = 0);
  void setTitle(std::string_view title) { setProp(0, Prop::Text, title); }
  std::string title() const { return prop(0, Prop::Text); }
  void setStatus(int zone, std::string_view text);  // zones from 1
  std::string status(int zone) const;

  // Starts the window resizer (resizer.h) with `grower` as the control that grows: from now on
  // the controls follow the client area the window shows, whether the user or the procedure
  // sized it, or the user maximised it.
  void startResizer(int grower);

  // Creates a control at `number` (0: after the last), on `parent` (0: the window); answers its
  // number. An existing control at that number is replaced.
  int create(int number, const ControlDesc& desc, int parent = 0);
  void destroy(int first, int last = 0);

 private:
  struct Control {
    ControlState state = {};
    std::shared_ptr<BoundValue> binding = {};
    const QueueView* rows = nullptr;
    QueueView* writable_rows = nullptr;
    std::vector<std::string> items = {};
    std::string radio_value = {};
    int mouse_row = 0;           // a row of the queue, as the choice is
    bool accepts_enter = false;  // a list: Enter accepts it (ControlDesc::acceptsEnter)
    ShownRows shown = {};        // a list: its rows the user sees, as last shown
    bool natural_width = false;  // a text control made without a size: sized by its text
    bool natural_height = false;
    bool refused = false;  // holds a text the user typed and its picture refused (stopsOnRefusal)
    std::map<std::pair<int, int>, std::string> other = {};  // unknown ones, by (property, index)
  };
  struct Ready {
    int event = 0;
    int field = 0;
    std::optional<Point> mouse = {};
    std::optional<std::string> drag_id = {};
    std::optional<std::string> drop_id = {};
    std::function<void()> apply = {};  // what the event changes, done as it is delivered
  };
  struct Handoff {  // a drag whose source is serving its drag event
    WindowId target = 0;
    int control = 0;
    Point mouse;
    std::string id;
  };

  void add(const ControlDesc& desc, int number, int parent);
  void addMenus(std::vector<MenuItem>& into, const std::vector<MenuDesc>& descs);
  std::vector<ControlState> toolbarButtons() const;
  void takeToolbar(const std::vector<ControlState>& buttons);
  Control* find(int number);
  const Control* find(int number) const;
  MenuItem* findMenu(int number);
  const MenuItem* findMenu(int number) const;
  std::vector<int> children(int parent, ControlType type) const;
  template <class F>
  void forRange(int first, int last, F&& f);

  void sizeToText(Control& c) const;
  void refreshValues();
  void refresh(Control& c);
  std::vector<ListRow> listRows(const Control& c) const;
  const ControlState& shownState(const Control& c, ControlState& scratch) const;
  void flush();
  WindowState state() const;
  void block(bool blocked);

  void take(ProgramThread& thread);
  void derive(const Input& input, ProgramThread& thread);
  void deriveType(Control& c, const std::string& text);
  void derivePress(int control, ProgramThread& thread);
  void runMenuAction(MenuAction action);
  void deriveChoose(Control& c, int n);
  void deriveKey(const Input& input, ProgramThread& thread);
  bool stopsOnRefusal();
  bool deriveListKey(Control& c, int code, int keychar);
  void openOrClose(Control& c, int row, bool open);
  int keyedButton(int code) const;
  int defaultButton() const;
  bool reachable(const Control& c) const;
  void deriveDrop(const Input& input);
  void deriveColumn(Control& c, int column, int width);
  void focusTo(int control);
  void chooseRadio(Control& option, int n);
  void deliver(const Ready& ready, ProgramThread& thread);
  bool nextAcceptAll(ProgramThread& thread);
  void handOffDrop(ProgramThread& thread);
  void push(int event, int field) { ready_.push_back(Ready{event, field}); }
  // The resizer, if started, lays the controls out for a client area of `client`'s size.
  void layOut(const Rect& client);

  std::string controlProp(const Control& c, Prop p, int index) const;
  void setControlProp(Control& c, Prop p, std::string_view value, int index);
  std::string windowProp(Prop p) const;
  void setWindowProp(Prop p, std::string_view value);

  Session& session_;
  int thread_ = 0;
  WindowId id_ = 0;
  bool open_ = false;
  bool closing_ = false;
  WindowProps props_;
  std::map<int, Control> controls_;
  std::map<std::string, int> uses_;  // upper-case use name to number
  std::map<int, MenuAction> actions_;
  // Properties the run-time does not know, by (0 for the window or a menu item's number, property).
  std::map<std::pair<int, int>, std::string> other_;
  std::deque<Ready> ready_;
  bool accept_all_ = false;
  int accept_all_at_ = 0;
  std::optional<Handoff> handoff_;
  std::optional<Resizer> resizer_;
  WindowProps sent_props_;
  std::map<int, ControlState> sent_;
  std::chrono::steady_clock::time_point sent_at_ = {};
  bool redraw_pending_ = false;  // a redraw merged into the next one
};

// ---- The calling thread's current window and event ----

// The program's default window icon: a window whose description names no icon shows it.
void setProgramIcon(std::string_view file);

Window& currentWindow();  // the thread's top window; std::logic_error when it has none
int event();
int field();
int accepted();  // the field when the event is accepted, else 0
int keycode();
int keychar();
void setKeycode(int code);
Point mouse();
std::string dragId();                   // on a drag or drop event: the id that matched
std::string dropId();                   // on a drop event: what the source gave with `setDropId`, else the id
void setDropId(std::string_view data);  // on a drag event: the data the target receives
std::string ddeValue();                 // on the DDE event: the text of the request
// Posts an event to a control (0: the window) of a thread's top window (thread 0: this one).
void post(int event, int control = 0, int thread = 0);

}  // namespace rt::ui
