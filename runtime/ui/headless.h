// The headless front: runs a program without a display, driven by a test script.
//
//   Headless ui(BrowseRFT);                  // starts the program, waits until it is idle
//   ui.press("?Insert");                     // in the active window
//   ui.answerMessage(Button::Yes);          // the next message box is answered Yes
//   ui.window("Update RFT").type("?RFT:FileType", "Sales");
//   EXPECT_EQ(ui.active().rows("?List")[0][1], "Sales");
//
// Lists are read and worked in the rows the user sees: a tree list's rows below a closed row are
// not among them (runtime/ui/shown_rows.h), and `choice`, `choose`, `click`, `expand` and
// `contract` count only the shown rows.
//
// Every action sends the user's input as a user could give it (a blocked, hidden or disabled
// control takes none: the action throws ScriptError) and then waits until every program thread
// is idle, so what the script reads next is settled. A dialog the script did not answer in
// advance stays open and the next wait throws ScriptError naming it: an unexpected message box
// fails the test with its text.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/events.h"
#include "runtime/ui/front.h"
#include "runtime/ui/print_document.h"
#include "runtime/ui/session.h"

namespace rt::ui {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A message box as the user saw it.
struct ShownMessage {
  int thread = 0;
  std::string caption;
  std::string text;
  std::string icon;
  int buttons = 0;
  int default_button = 0;
  int answer = 0;  // 0 while it is open
};

class Headless;

// One window of the run, as the script sees and works it.
class HeadlessWindow {
 public:
  HeadlessWindow(Headless& ui, WindowId id) : ui_(&ui), id_(id) {}

  WindowId id() const { return id_; }
  WindowState state() const;
  ControlState control(std::string_view use) const;
  std::string title() const;
  int thread() const;
  bool blocked() const;
  bool isOpen() const;
  std::string text(std::string_view use) const;  // the control's caption
  // What an entry, spin or combo shows; a password entry shows a "*" for each character.
  std::string value(std::string_view use) const;
  bool enabled(std::string_view use) const;
  bool visible(std::string_view use) const;  // not hidden, nor on a hidden sheet, tab or group
  bool checked(std::string_view use) const;
  int choice(std::string_view use) const;
  std::vector<std::vector<std::string>> rows(std::string_view use) const;
  std::string status(int zone) const;  // zones from 1

  // Types `text` into the control and leaves it; the focus moves there first when it is elsewhere.
  void type(std::string_view use, std::string_view text);
  // The user moves the keyboard focus to the control (Tab, a click).
  void tabTo(std::string_view use);
  void press(std::string_view use);  // button, check, radio, tab, region, menu item
  void choose(std::string_view use, int n);
  // A key pressed while the focus is on the control (none: on the window itself); an alerted
  // key, a button's key and the rest act as window.h tells.
  void key(int code, std::string_view use = {}, int keychar = 0);
  // The key that types `c` (Key::ofChar), with `c` as its key character.
  void typeKey(char c, std::string_view use = {});
  void click(std::string_view use, int row, int button = Key::MouseLeft);  // a list row
  // A mouse button pressed with the pointer at `at` (the window's client area) on a control, as
  // on a region or the texts drawn over it.
  void clickAt(std::string_view use, Point at, int button = Key::MouseLeft);
  void scroll(std::string_view use, int scroll_event);
  void thumb(std::string_view use, int position);
  // A pointer event (Event::MouseDown, MouseUp, MouseMove) on an immediate region.
  void pointer(int mouse_event, std::string_view use, Point at, int button = Key::MouseLeft);
  void drag(std::string_view use, const HeadlessWindow& target, std::string_view target_use, Point at);
  void expand(std::string_view use, int row);
  void contract(std::string_view use, int row);
  // The user drags the edge of a list's column (from 1) to `width` dialog units.
  void dragColumn(std::string_view use, int column, int width);
  void close();
  void move(Point to);  // the window's place, its size kept
  void resize(Rect at, bool maximised = false, bool minimised = false);
  // The user maximises the window, which then shows a client area of `shown`'s size.
  void maximise(Rect shown);
  void focus();
  void tick();  // the window's timer period passes

 private:
  Input input(InputKind kind, std::string_view use) const;
  int number(std::string_view use) const;
  void act(Input input) const;

  Headless* ui_;
  WindowId id_;
};

class Headless {
 public:
  explicit Headless(std::function<void()> main, std::chrono::milliseconds patience = std::chrono::seconds(10));
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // The window the user works in: the last opened one that is open and not blocked.
  HeadlessWindow active() const;
  HeadlessWindow window(std::string_view title) const;  // an open window by its title
  HeadlessWindow topWindow(int thread) const;           // a thread's top window
  std::vector<WindowState> windows() const;             // open windows in the order they opened

  // The frame's tool bar as the user sees it: the active window's tool bar buttons (their
  // state, tips and pictures), in number order; empty when no frame with a tool bar is open.
  std::vector<ControlState> toolbar() const;
  // The user presses the tool bar button `number`: an accepted event on it in the active window.
  // A disabled or absent button takes no press (ScriptError).
  void pressToolbar(int number);
  // What the first zone of the status bar shows: the status text of the control that has the
  // focus in the active window, when it has one; else the zone's own text. The status bar is
  // the active window's when it has one, else the frame's.
  std::string statusText() const;

  // Shortcuts for the active window.
  void type(std::string_view use, std::string_view text) { active().type(use, text); }
  void press(std::string_view use) { active().press(use); }
  void choose(std::string_view use, int n) { active().choose(use, n); }
  void key(int code, std::string_view use = {}) { active().key(code, use); }

  // Answers for the dialogs to come, each taken by the next dialog of its kind.
  void answerMessage(int button);
  void holdMessage();  // the next message box stays open until answerHeld
  // Answers the oldest dialog held open: by holdMessage, or one that came unexpected.
  void answerHeld(int button);
  void answerPopup(int item);
  void answerFont(std::optional<Font> font);  // nullopt: cancelled
  void answerColour(std::optional<int> colour);
  void answerPrinterSetup(bool confirmed);
  // The next print preview: printed (true) or put aside.
  void answerPreview(bool print);

  std::vector<ShownMessage> messages() const;
  std::vector<std::vector<PopupItem>> popups() const;
  // The reports shown in a print preview, in order, with every item of their pages.
  std::vector<PrintDocument> previews() const;
  int beeps() const;
  // The system clipboard of the run. The Edit actions (front.h) work on the whole text of the
  // focused entry: a headless entry holds all of its text selected. A password entry's text is
  // never cut or copied into it (a cut only removes the text).
  std::string clipboard() const;
  void setClipboard(std::string text);  // as another program left it
  bool waitCursor(int thread) const;

  // The actions `script` takes reach the program at once, as from a user who acts while it is
  // busy: each waits behind the ones before it (a press behind a timer event that runs long).
  void together(const std::function<void()>& script);

  // Waits until every program thread is idle; throws ScriptError when one does not settle or a
  // dialog nobody answered is open.
  void waitIdle();
  bool ended() const { return session_.ended(); }
  std::optional<std::string> haltText() const { return session_.haltText(); }

 private:
  friend class HeadlessWindow;
  class Front;

  WindowState windowState(WindowId id) const;
  void send(Input input);

  std::unique_ptr<Front> front_;
  Session session_;
  std::optional<std::vector<Input>> gathered_;  // inputs of `together`, not yet sent
  std::chrono::milliseconds patience_;
};

}  // namespace rt::ui
