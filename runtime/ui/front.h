// The front: what draws the windows and hands the user's input back.
//
// The run-time keeps every window as a model on its program thread. It tells the front what a
// window looks like when it opens, what changed in it, and when it closed; it asks the front for
// dialogs (message boxes, popups, the font, colour and printer set-up dialogs) and answers the
// asking thread when the front answers. The front hands back the user's input as `Input`s with
// their values; the run-time turns each into events when the window's thread takes it.
//
// Threading contract:
// - Every `Front` function is called on a program thread while that thread holds the run-time
//   lock, so no two calls overlap. A call must not block and must not wait for another program
//   thread; it copies what it keeps (the arguments are not valid after the call) and returns.
//   A front with a thread of its own (the Qt front) queues the call to that thread.
// - `InputSink::send` and `InputSink::answer` may be called from any thread at any time, also
//   from inside a `Front` call; they only queue. Input for a window that has closed, or for a
//   window below another window of its thread (`WindowProps::blocked`), is dropped; so is a
//   Timer input while one for the same window still waits.
// - What a front sends: Key input for the keys pressed on a list, a region or the window outside
//   an editing control, and for alerted keys and the keys of shown, enabled buttons
//   (`ControlState::key`) everywhere in the window (keys typed into an entry stay in the front
//   until the entry is left or a key that presses a button or is alerted acts; then the text
//   goes first, as Type, and a text the picture refuses stops the key); a Press of a button,
//   check or radio however given (a click, its access letter, the frame's tool bar) comes behind
//   the text typed into the focused control, as Type, as when a click leaves the control (a
//   refused text stops it as it stops a key; the run-time stops a press that comes while a
//   refused text stands, see window.h); Mouse
//   input only for immediate regions; Timer input
//   every `WindowProps::timer` hundredths; Focus input when the user activates a window of
//   another thread (the run-time tells a window of its own thread itself); Select input when
//   the user moves the keyboard focus to another control (Tab, a click, an access letter);
//   Move input when the user moves a window, Resize when he changes its size or maximises or
//   minimises it; Column input when he drags the edge of a list's column. Menu accelerators
//   go to the window whose menu holds them (the frame's, also while a child is active).
// - The keyboard focus: the front puts it on `WindowProps::focus` when the window opens and
//   each time `WindowProps::selects` changes (the procedure selected a control, which may be
//   the one the run-time already holds as the focus); where the user moves it, the front says
//   with Select input and does not move it back.
// - Program threads and the front share no data: everything crosses as values.
//
// Units: places and sizes are dialog units of the window's font (x: a quarter of the average
// character width, y: an eighth of the character height); points are relative to the window's
// client area. Colours are 0xBBGGRR values, -1 none.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt::ui {

using WindowId = std::uint64_t;   // unique among the windows of one run, never reused
using RequestId = std::uint64_t;  // unique among the dialog requests of one run

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// Font style: the weight (400 normal, 700 bold) plus these flags.
namespace font_style {
inline constexpr int Normal = 400;
inline constexpr int Bold = 700;
inline constexpr int Italic = 0x1000;
inline constexpr int Underline = 0x2000;
inline constexpr int Strikeout = 0x4000;
}  // namespace font_style

struct Font {
  std::string face = {};  // empty: the window's
  int size = 0;           // points; 0: the window's
  int colour = -1;
  int style = 0;  // 0: the window's
  bool operator==(const Font&) const = default;
};

// Control types. List 14, Combo 15 and Tab 38 are the numbers window procedures test.
enum class ControlType : int {
  String = 1,  // a text shown as it is (created at run time on canvases)
  Image = 2,
  Region = 3,
  Line = 4,
  Box = 5,
  Entry = 8,
  Button = 9,
  Prompt = 10,
  Option = 11,  // an option group: its radios follow it as children
  Check = 12,
  Group = 13,
  List = 14,  // also the drop list (`ControlState::drop` > 0)
  Combo = 15,
  Spin = 16,
  Text = 17,  // multi-line entry
  Radio = 18,
  Progress = 19,
  Panel = 20,
  Sheet = 37,  // its tabs follow it as children
  Tab = 38,
};

enum class Align : char { Left = 'L', Centre = 'C', Right = 'R', Decimal = 'D', None = ' ' };

// One column of a list.
struct ListColumn {
  int width = 0;  // dialog units
  Align align = Align::Left;
  int indent = 0;  // dialog units from the aligned edge
  std::string header = {};
  Align header_align = Align::Left;
  std::string picture = {};  // cells are formatted with it before they reach the front
  bool right_border = false;
  bool underline = false;  // a line under each cell
  bool resizable = false;
  bool tree = false;     // the rows' levels indent this column as a tree
  bool colours = false;  // the cells of this column carry their own colours
  bool operator==(const ListColumn&) const = default;
};

struct ListCell {
  std::string text = {};
  int colour = -1;  // foreground, -1 the list's
  int fill = -1;    // background
  int selected_colour = -1;
  int selected_fill = -1;
  bool operator==(const ListCell&) const = default;
};

struct ListRow {
  std::vector<ListCell> cells = {};  // one a column (one for a drop list item)
  // Tree level from 1; negative: the row is closed and has rows below it (which the front is
  // not given). 0 for a plain list.
  int level = 0;
  bool operator==(const ListRow&) const = default;
};

// Everything the front needs to draw one control.
struct ControlState {
  int number = 0;
  std::string use = {};  // "?LIST", "?Insert"
  ControlType type = ControlType::Prompt;
  int parent = 0;  // the sheet of a tab, the option of a radio, the tab a control sits on; 0 none
  Rect at = {};
  Font font = {};
  std::string text = {};     // caption: prompt, button, check, radio, tab, group, string, box title
  std::string value = {};    // what an entry, text, spin or combo shows: its value through its picture
  std::string picture = {};  // the entry's picture, for the front's editing
  std::string tip = {};
  // The status text: the status bar shows it in its first zone while the control has the
  // keyboard focus (the frame's status bar, or the window's own when it has one).
  std::string msg = {};
  std::string image = {};  // picture file of an image control, or of a button or radio
  Align align = Align::Left;
  bool hidden = false;  // own state; a control on a hidden parent is not shown either
  bool disabled = false;
  bool read_only = false;
  bool default_button = false;
  bool transparent = false;
  bool immediate = false;  // a region that reports presses at once
  bool password = false;   // an entry whose text is shown masked, never in clear
  bool checked = false;    // check box; the chosen radio
  bool vscroll = false;    // list: the vertical scroll bar is shown
  int choice = 0;          // list: highlighted row of `rows` from 1 (0 none); sheet: tab from 1; option: radio from 1
  int thumb = 0;           // list: scroll bar thumb 0..100
  int drop = 0;            // drop list or combo: rows of the dropped list; 0 not a drop control
  // list: the rows it shows at once: (height, less 10 when a column has a header) / 10, at
  // least 1; the front lays the rows out so that just as many fit.
  int page_rows = 0;
  int line_height = 0;  // list: row font size in points (0: from the font)
  int range_low = 0;    // spin and progress
  int range_high = 0;
  int step = 1;                          // spin
  int colour = -1;                       // text colour
  int fill = -1;                         // box, panel, region: fill colour
  int line_width = 1;                    // box, line: in dialog units
  std::vector<ListColumn> columns = {};  // list, combo
  std::vector<ListRow> rows = {};        // list rows (a tree list's shown ones); drop list or combo items
  std::vector<int> alerts = {};          // keys the run-time wants from this control
  int key = 0;                           // button: the key that presses it wherever the focus is in its window; 0 none
  std::vector<std::string> drag_ids = {};
  std::vector<std::string> drop_ids = {};
  // A button of the frame's tool bar (window_desc.h, WindowDesc::toolbar): not drawn in its
  // window; the frame's tool bar shows the active window's ones and presses them.
  bool toolbar = false;
  bool operator==(const ControlState&) const = default;
};

struct MenuItem {
  int number = 0;  // negative: menu items are numbered -1, -2 ... in their order
  std::string use = {};
  std::string text = {};  // "&" marks the access letter
  std::string tip = {};
  int key = 0;  // accelerator key code, 0 none
  bool disabled = false;
  bool checked = false;
  bool separator = false;
  std::vector<MenuItem> items = {};  // a menu holds items; an item holds none
  bool operator==(const MenuItem&) const = default;
};

struct StatusZone {
  int width = 0;  // dialog units; -1 takes the rest
  std::string text = {};
  bool operator==(const StatusZone&) const = default;
};

enum class WindowKind { Frame, MdiChild, Dialog };

// A window's own state, all but its controls.
struct WindowProps {
  std::string caption = {};
  Rect at = {};
  Font font = {};
  std::string icon = {};
  WindowKind kind = WindowKind::Dialog;
  bool system = true;  // has a system menu and close box
  bool resizable = false;
  bool centred = false;
  bool maximised = false;
  bool minimised = false;
  bool hidden = false;
  // Another window of the same thread is open above it: it takes no input until that closes.
  bool blocked = false;
  int timer = 0;    // hundredths of a second between timer inputs; 0 none
  int focus = 0;    // the control that has the focus
  int selects = 0;  // how many times the procedure selected a control (see the keyboard focus)
  std::vector<MenuItem> menus = {};
  std::vector<StatusZone> status = {};
  std::vector<int> alerts = {};  // keys the run-time wants wherever the focus is
  bool operator==(const WindowProps&) const = default;
};

struct WindowState {
  WindowId id = 0;
  int thread = 0;
  WindowProps props = {};
  std::vector<ControlState> controls = {};  // in window order
};

// What changed in a window since the front last heard of it.
struct WindowChange {
  WindowId id = 0;
  std::optional<WindowProps> props = {};    // set when any of the window's own state changed
  std::vector<ControlState> controls = {};  // controls created or changed, each whole, in window order
  std::vector<int> removed = {};            // controls destroyed
};

// A popup menu item as the run-time reads it from a menu text.
struct PopupItem {
  int number = 0;  // the number the popup answers for it; 0 for separators and submenus
  std::string text = {};
  bool disabled = false;
  bool checkable = false;
  bool checked = false;
  bool separator = false;
  std::vector<PopupItem> items = {};  // a submenu's items
  bool operator==(const PopupItem&) const = default;
};

// Preview: the pages of a report, shown for the user to print (which the front then does) or to
// put aside; the answer is confirmed when he printed them.
enum class DialogKind { Message, Popup, Font, Colour, PrinterSetup, Preview };

struct PrintDocument;

// A dialog the asking thread waits for. The front shows it and answers with the request's id.
struct DialogRequest {
  RequestId id = 0;
  DialogKind kind = DialogKind::Message;
  int thread = 0;
  WindowId owner = 0;        // the asking thread's top window; 0 when it has none
  std::string caption = {};  // message box caption, dialog title
  std::string text = {};     // message box text; "|" starts a new line
  std::string icon = {};     // message box icon name (see events.h)
  int buttons = 0;           // message box buttons, the sum of button codes
  int default_button = 0;
  std::vector<PopupItem> menu = {};                    // popup items
  Point at = {};                                       // popup place in the owner window
  Font font = {};                                      // font dialog: the font to start from
  int colour = -1;                                     // colour dialog: the colour to start from
  std::shared_ptr<const PrintDocument> document = {};  // preview: the laid-out pages
};

// The standard Edit actions, on the control that has the keyboard focus.
enum class ClipboardAction { Cut, Copy, Paste };

struct DialogAnswer {
  int button = 0;          // message box: the button pressed; popup: the item chosen, 0 none
  bool confirmed = false;  // font, colour and printer set-up dialogs; preview: printed
  Font font = {};
  int colour = -1;
};

// The user's input, addressed to a control (or the window, control 0) of an open window.
enum class InputKind {
  Type,      // text typed into an entry, text, spin or combo, when it is left: `text`
  Press,     // a button, menu item (negative number), check box, radio or region pressed
  Choose,    // a list row, tab, radio or drop list item chosen: `number` from 1
  Key,       // a key or mouse button on a control or window: `number` key code, `keychar`
  Scroll,    // a list's scroll bar: `number` is the scroll event (3..8)
  Thumb,     // a list's thumb dragged to `number` 0..100
  Mouse,     // on an immediate region: `number` MouseDown, MouseUp or MouseMove, `button`
  Drop,      // dragged from (window, control) and dropped on (target, target_control) at `mouse`
  Expand,    // a tree row `number` (of the rows the front was given) opened
  Contract,  // a tree row `number` closed
  Close,     // the window's close box
  Move,      // the window moved to `rect.x`, `rect.y`, its size and state unchanged
  Resize,    // the window's new place and size `rect`, `maximised`, `minimised`; `shown`
  Focus,     // the window became the active one
  Timer,     // the window's timer period passed
  // The user moved the keyboard focus to `control`; `number` is the window's `selects` as the
  // front last heard it, so that a select the procedure made meanwhile prevails.
  Select,
  Column,  // the user dragged the edge of list column `number` (from 1) to `rect.width`
  Dde,     // another program's request to the window (dde_channel.h): `text`
};

struct Input {
  InputKind kind = InputKind::Press;
  WindowId window = 0;
  int control = 0;
  std::string text = {};
  int number = 0;
  int keychar = 0;
  Point mouse = {};  // pointer place in the window (for Drop: in the target window)
  int row = 0;       // Key on a list: the row under the pointer, from 1; 0 none
  int button = 0;    // Mouse: Key::MouseLeft or Key::MouseRight
  Rect rect = {};
  // Resize: the client area the window shows, which for a maximised window is not `rect` (the
  // place it takes again when restored).
  Rect shown = {};
  bool maximised = false;
  bool minimised = false;
  WindowId target = 0;
  int target_control = 0;
};

// Where a front hands input and dialog answers back. Safe from any thread; only queues.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void send(Input input) = 0;
  virtual void answer(RequestId request, DialogAnswer answer) = 0;
};

// What the run-time tells a front. See the threading contract above.
class Front {
 public:
  virtual ~Front() = default;
  // The run-time the front sends input to; nullptr when the run ends.
  virtual void connect(InputSink* sink) = 0;
  virtual void windowOpened(const WindowState& state) = 0;
  virtual void windowChanged(const WindowChange& change) = 0;
  virtual void windowClosed(WindowId window) = 0;
  virtual void dialog(const DialogRequest& request) = 0;
  virtual void beep(int sound, int duration) = 0;
  // Cuts, copies or pastes through the system clipboard in the entry, text, spin or combo that
  // has the keyboard focus in the active window, as the user's own editing keys there would (a
  // read-only one only copies); with the focus elsewhere nothing happens. What it changes stays
  // in the front as typed text does. A password entry's text never goes to the clipboard.
  virtual void clipboard(ClipboardAction action) = 0;
  virtual void waitCursor(int thread, bool on) = 0;
  // Every program thread has ended; `halt_text` is the text the program halted with, if it did.
  virtual void programEnded(const std::optional<std::string>& halt_text) = 0;
};

}  // namespace rt::ui
