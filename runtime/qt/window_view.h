// One window of the run drawn with Qt widgets.
//
// The window keeps the state the run-time last sent and shows it: a frame is a main window
// with an MDI area (its controls form a tool bar above the area), an MDI child sits in the
// frame's area, a dialog is a window of its own above its owner. Menus, status zones, caption,
// font, place and size, and every control follow the model; the user's moves and resizes, the
// close box, activation, the timer, keys the window's procedure wants and where he moves the
// keyboard focus go back as input. The window puts the focus on the model's when it opens and
// whenever the procedure selects a control; otherwise the focus stays where the user put it.
//
// A window stands in or above its owner, which the window manager keeps below it (the desktop
// picks it: the window its thread opened it from, or the frame): an MDI child whose owner is the
// frame sits in the frame's area; every other window is a window of its own above its owner, or
// alone when it has none.
//
// Places are dialog units of the window's font. A window's place is its outer corner (within
// the frame's area for an MDI child), its size the size of its client area, where the controls
// are: menu bar, tool bar and status bar come on top of it. A window goes where as much of it as
// fits lies inside its area (the frame's area, or the screen), its top-left corner always inside:
// one larger than the area shows its top-left part, never centred with that part outside. The
// frame's area scrolls to the parts of its windows past its edges.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "runtime/qt/control_view.h"
#include "runtime/qt/dialog_units.h"
#include "runtime/ui/front.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;
class QToolBar;

namespace rt::qt {

class Desktop;
class WindowShell;

class WindowView {
 public:
  // `owner` is a window of its own (the frame or another), nullptr for none.
  WindowView(Desktop& desktop, const ui::WindowState& state, WindowView* owner);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  ui::WindowId id() const { return id_; }
  int thread() const { return thread_; }
  const ui::WindowProps& props() const { return props_; }
  const ui::ControlState* controlState(int number) const;
  ControlView* control(int number) const;
  // The place of a control among its parent's children of its type, from 1: a radio's number
  // in its option, a tab's in its sheet.
  int childIndex(const ui::ControlState& state) const;

  void change(const ui::WindowChange& change);
  // Brings the window before the user and makes it the active one.
  void activate();
  // The window this one stands in or above, nullptr for none.
  WindowView* owner() const;
  // The owner closes: the window becomes a window of its own above `owner`, the owner's owner
  // (nullptr: alone).
  void standAbove(WindowView* owner);

  // The widget the user sees as the window: the main window, or its MDI sub-window.
  QWidget* outer() const;
  QMainWindow* shell() const;
  QMdiArea* mdiArea() const { return mdi_; }  // the frame's; nullptr for others

  const DialogUnits& units() const { return units_; }
  const QFont& font() const { return font_; }
  // A point on the screen in dialog units of the client area.
  ui::Point clientPoint(const QPoint& global) const;

  // Sends input addressed to this window.
  void send(ui::Input input) const;
  // Sends a key that acts (presses a button or is alerted) on `key.control`, the focused
  // control: the text typed into it goes first, as when the user leaves it, and a text its
  // picture refuses keeps the key from acting.
  void sendKey(ui::Input key) const;
  // Sends a press of `control` (a button, check or radio of this window, or a tool bar button
  // it handles) as a click gives it, however the user pressed it (the click, the access letter,
  // the tool bar): the text typed into the focused control goes first, as when the click takes
  // the focus from it, and a text its picture refuses keeps the press from acting, as it does a
  // key. (A click has taken the focus before it presses: the run-time stops that press.)
  void sendPress(int control) const;
  // Whether the user may work in the window: not below another window of its thread, nor while
  // its thread waits for a dialog.
  bool takesInput() const;
  // The control of this window that holds the keyboard focus, 0 none.
  int focusedControl() const;
  // The control a widget of this window belongs to, 0 none.
  int controlOf(const QWidget* widget) const;
  // Whether the window or `control` wants key `code` reported as it is: the window or the
  // control alerts it, or a button the user can press carries it.
  bool wantsKey(int code, int control) const;
  void setWaitCursor(bool on);

  // The window's tool bar buttons (ControlState::toolbar), by number; none are drawn in it.
  const std::map<int, ui::ControlState>& toolbarButtons() const { return toolbar_buttons_; }
  // The frame's tool bar shows `owner`'s buttons (the active window's, or the frame's own) and
  // presses them there; the frame's own buttons say which there are and their pictures.
  void showToolbar(const WindowView& owner);
  // The status bar's first zone shows `text` in place of its own while it is not empty.
  void showStatusText(const std::string& text);
  bool hasStatusBar() const { return !props_.status.empty(); }

  // Called by the shell when the user moved, resized, closed or activated the window.
  void userMoved();
  void userClosed();
  void userActivated();
  // Called by the desktop when the user moved the keyboard focus to `widget` of this window.
  void userFocused(const QWidget& widget);
  // Called by a control of this window on which the user dropped what he dragged from a control
  // of `source`, at a point on the screen.
  void dropped(ui::WindowId source, int source_control, int target_control, const QPoint& global);

 private:
  struct Control {
    ui::ControlState state;
    std::unique_ptr<ControlView> view;
  };

  void buildShell(WindowView* owner);
  // The window's flags as a window of its own.
  Qt::WindowFlags windowFlags() const;
  void showProps(const ui::WindowProps& props, bool first);
  void showControl(const ui::ControlState& state);
  void removeControl(int number);
  void showFocus();
  void showLook(const Control& c);
  void showPlaces();
  void showStacking();
  void showGeometry();
  void placeOuter(QPoint corner);
  void showVisibility();
  void place(const ui::ControlState& state, QWidget& widget) const;
  bool shown(const ui::ControlState& state) const;
  bool enabled(const ui::ControlState& state) const;
  QSize outerExtra() const;
  ui::Rect currentRect() const;
  void reportGeometry();

  Desktop& desktop_;
  ui::WindowId id_;
  int thread_;
  ui::WindowProps props_;
  QFont font_;
  DialogUnits units_;
  std::map<int, Control> controls_;
  WindowShell* shell_ = nullptr;  // owned through outer()
  QPointer<QMdiSubWindow> sub_;   // the MDI sub-window holding the shell, if any
  QWidget* client_ = nullptr;     // where controls sit
  QMdiArea* mdi_ = nullptr;
  QStatusBar* status_ = nullptr;
  std::map<int, ui::ControlState> toolbar_buttons_;
  QToolBar* toolbar_ = nullptr;  // the frame's, made with its first tool bar button
  std::map<int, QAction*> tool_actions_;
  ui::WindowId tool_owner_ = 0;
  QTimer timer_;
  QTimer report_;   // gathers the user's moves and resizes into one report
  ui::Rect shown_;  // the client area last reported
  bool applying_ = false;
  bool closing_ = false;  // the run-time closed the window: no more input from it
};

}  // namespace rt::qt
