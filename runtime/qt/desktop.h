// The Qt front's side of the run, on the thread of Qt's event loop.
//
// The desktop keeps a view of every open window and the dialogs that program threads wait for,
// and is the one way back to the run-time: input and dialog answers go through `send` and
// `answer`. It filters the user's input: a window below another window of its thread, or of a
// thread that waits for a dialog, takes none (its thread's top window comes forward instead),
// and keys that a window or control alerts, or that press a button of the window, reach the
// run-time before any widget sees them, behind the text typed into the focused control. Where
// the user moves the keyboard focus is reported to the window's procedure.
#pragma once

#include <QFocusEvent>
#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/ui/front.h"

namespace rt::qt {

class WindowView;

class Desktop final : public QObject {
 public:
  // May be made before the application; it filters the user's input once `watchInput` was
  // called, which needs the application. What the run-time tells it meanwhile waits in the
  // event queue of its thread.
  Desktop() = default;
  ~Desktop() override;

  void watchInput();

  // Safe from any thread.
  void setSink(ui::InputSink* sink) { sink_.store(sink); }

  // What the run-time told the front, carried out on the event loop's thread.
  void open(const ui::WindowState& state);
  void change(const ui::WindowChange& change);
  void close(ui::WindowId id);
  void dialog(const ui::DialogRequest& request);
  void beep();
  void waitCursor(int thread, bool on);
  void ended(const std::optional<std::string>& halt_text);

  void send(ui::Input input);
  // Answers a dialog request; the dialog is forgotten.
  void answer(ui::RequestId request, const ui::DialogAnswer& answer);
  // Remembers a dialog shown for `request` until it is answered.
  void showing(const ui::DialogRequest& request, QWidget* dialog);

  WindowView* window(ui::WindowId id) const;
  WindowView* frame() const;
  // The window the front last made or saw active, nullptr for none.
  WindowView* activeWindow() const { return window(active_); }
  // Open windows in the order they opened.
  std::vector<WindowView*> windows() const;
  // Dialogs shown and not yet answered.
  std::vector<QWidget*> dialogs() const;
  bool waitsForDialog(int thread) const;
  // The printer the printer set-up dialog sets up; printing uses it.
  QPrinter& printer();

  // Inputs sent so far: a settled run sends none while it waits.
  int inputs() const { return inputs_; }
  bool hasEnded() const { return ended_; }
  // Called once when every program thread has ended.
  std::function<void(const std::optional<std::string>&)> on_ended;

  // The window a widget belongs to, nullptr for none.
  WindowView* windowOf(const QObject* widget) const;
  // Called by a window the user activated.
  void activated(WindowView& view);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct OpenDialog {
    int thread = 0;
    QPointer<QWidget> widget;
  };

  WindowView* topWindow(int thread) const;
  // The window a new window stands in or above (WindowView).
  WindowView* ownerFor(const ui::WindowState& state) const;
  // The frame's tool bar follows the active window (WindowView::showToolbar).
  void showToolbar();
  // The status bar shows the status text of the control the keyboard focus is on.
  void showStatusText(const QWidget& widget);
  bool filterKey(WindowView& view, QEvent* event);
  void reportFocus(const QWidget& widget, const QFocusEvent& event);
  // The frame's area scrolls so that the control of a window in it that the user moved the focus
  // to (Tab, an access letter) lies in view.
  void followFocus(const QWidget& widget);
  // Whether `newer`, a window of its own the thread of `older` opened after it, takes back the
  // activation the window manager gave `older`.
  bool keepsKeyboardOver(const WindowView& newer, const WindowView& older) const;

  std::atomic<ui::InputSink*> sink_ = nullptr;
  std::map<ui::WindowId, std::unique_ptr<WindowView>> windows_;
  std::vector<ui::WindowId> order_;
  std::map<ui::RequestId, OpenDialog> dialogs_;
  std::set<int> waiting_cursor_;
  std::unique_ptr<QPrinter> printer_;
  ui::WindowId active_ = 0;  // the window the front last made or saw active
  int inputs_ = 0;
  bool ended_ = false;
};

}  // namespace rt::qt
