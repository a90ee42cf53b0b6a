#include "runtime/qt/desktop.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

#include "runtime/qt/dialog_requests.h"
#include "runtime/qt/keys.h"
#include "runtime/qt/window_view.h"

namespace rt::qt {
namespace {

bool isPress(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress;
}

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    default: return false;
  }
}

}  // namespace

void Desktop::watchInput() { qApp->installEventFilter(this); }

Desktop::~Desktop() {
  qApp->removeEventFilter(this);
  for (auto& [id, request] : dialogs_) delete request.widget;
  // Newest first: a window goes before the window it stands in or above, which opened before it.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) windows_.erase(*it);
}

// ---- Windows ----

void Desktop::open(const ui::WindowState& state) {
  auto view = std::make_unique<WindowView>(*this, state, ownerFor(state));
  WindowView& shown = *view;
  windows_[state.id] = std::move(view);
  order_.push_back(state.id);
  if (waiting_cursor_.count(state.thread)) shown.setWaitCursor(true);
  active_ = state.id;
  shown.activate();
  showToolbar();
  // Showing the window posted each widget's first update and the layouts' requests: handled after
  // the window's first paint, they would have it painted all over again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

void Desktop::change(const ui::WindowChange& change) {
  WindowView* view = window(change.id);
  if (!view) return;
  view->change(change);
  if (change.id == active_ || view == frame()) showToolbar();
}

void Desktop::showToolbar() {
  WindowView* f = frame();
  if (!f) return;
  WindowView* owner = window(active_);
  f->showToolbar(owner ? *owner : *f);
}

void Desktop::showStatusText(const QWidget& widget) {
  WindowView* view = windowOf(&widget);
  if (!view) return;
  WindowView* bar = view->hasStatusBar() ? view : frame();
  if (!bar) return;
  const ui::ControlState* c = view->controlState(view->controlOf(&widget));
  bar->showStatusText(c ? c->msg : std::string());
}

void Desktop::close(ui::WindowId id) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  int thread = it->second->thread();
  // The windows it owns would go with it: they stand above its owner instead.
  WindowView* closing = it->second.get();
  for (auto& [other, view] : windows_) {
    if (view->owner() == closing) view->standAbove(closing->owner());
  }
  windows_.erase(it);
  std::erase(order_, id);
  if (active_ != id) return;
  // A status text goes with its window; the window the focus goes to next shows its own.
  if (WindowView* f = frame()) f->showStatusText({});
  // The run-time gives the focus to the window below on the same thread; show that one.
  WindowView* next = topWindow(thread);
  if (!next && !order_.empty()) next = window(order_.back());
  active_ = next ? next->id() : 0;
  if (next) next->activate();
  showToolbar();
}

// A window opens above the window its thread works in, so that it comes before the user: the
// window manager keeps a window above its owner. An MDI child opened above the frame's area sits
// in it; one opened above a window of its own could not be seen there, below that window, and
// becomes a window of its own above it.
WindowView* Desktop::ownerFor(const ui::WindowState& state) const {
  if (state.props.kind == ui::WindowKind::Frame) return nullptr;
  WindowView* below = topWindow(state.thread);
  if (below && below->outer()->isWindow()) return below;
  return frame();
}

WindowView* Desktop::window(ui::WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.get();
}

WindowView* Desktop::frame() const {
  for (ui::WindowId id : order_) {
    WindowView* view = window(id);
    if (view->props().kind == ui::WindowKind::Frame) return view;
  }
  return nullptr;
}

std::vector<WindowView*> Desktop::windows() const {
  std::vector<WindowView*> result;
  for (ui::WindowId id : order_) result.push_back(window(id));
  return result;
}

WindowView* Desktop::topWindow(int thread) const {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    WindowView* view = window(*it);
    if (view->thread() == thread) return view;
  }
  return nullptr;
}

WindowView* Desktop::windowOf(const QObject* object) const {
  for (const QObject* at = object; at; at = at->parent()) {
    QVariant id = at->property("rt_window");
    if (id.isValid()) return window(id.toULongLong());
    // A dialog or menu above a window is not part of it.
    if (at->isWidgetType() && static_cast<const QWidget*>(at)->isWindow()) return nullptr;
  }
  return nullptr;
}

void Desktop::activated(WindowView& view) {
  if (view.id() == active_) return;
  WindowView* before = window(active_);
  if (before && keepsKeyboardOver(*before, view)) return before->activate();
  active_ = view.id();
  showToolbar();
  // Within a thread the run-time moves the focus itself.
  if (before && before->thread() == view.thread()) return;
  send(ui::Input{.kind = ui::InputKind::Focus, .window = view.id()});
}

// Only the newest window of a thread takes input. A window of its own it opened over an older one
// of the same thread keeps the keyboard when the window manager activates the older one: on a
// busy machine the window manager may map and activate a large frame after the window opened
// over it, which would leave the user's keys with a window that cannot take them.
bool Desktop::keepsKeyboardOver(const WindowView& newer, const WindowView& older) const {
  if (newer.thread() != older.thread() || !newer.outer()->isWindow() || !newer.outer()->isVisible()) return false;
  auto at = [this](const WindowView& w) { return std::find(order_.begin(), order_.end(), w.id()) - order_.begin(); };
  return at(newer) > at(older);
}

void Desktop::waitCursor(int thread, bool on) {
  if (on) {
    waiting_cursor_.insert(thread);
  } else {
    waiting_cursor_.erase(thread);
  }
  for (auto& [id, view] : windows_) {
    if (view->thread() == thread) view->setWaitCursor(on);
  }
}

void Desktop::beep() { QApplication::beep(); }

void Desktop::ended(const std::optional<std::string>& halt_text) {
  ended_ = true;
  if (on_ended) on_ended(halt_text);
}

// ---- Dialogs ----

void Desktop::dialog(const ui::DialogRequest& request) { showDialog(*this, request); }

void Desktop::showing(const ui::DialogRequest& request, QWidget* dialog) {
  dialogs_[request.id] = OpenDialog{request.thread, dialog};
}

void Desktop::answer(ui::RequestId request, const ui::DialogAnswer& answer) {
  auto it = dialogs_.find(request);
  if (it == dialogs_.end()) return;
  dialogs_.erase(it);
  ++inputs_;
  if (ui::InputSink* sink = sink_.load()) sink->answer(request, answer);
}

std::vector<QWidget*> Desktop::dialogs() const {
  std::vector<QWidget*> result;
  for (const auto& [id, request] : dialogs_) {
    if (request.widget) result.push_back(request.widget);
  }
  return result;
}

bool Desktop::waitsForDialog(int thread) const {
  return std::any_of(dialogs_.begin(), dialogs_.end(), [&](const auto& d) { return d.second.thread == thread; });
}

QPrinter& Desktop::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  return *printer_;
}

// ---- Input ----

void Desktop::send(ui::Input input) {
  ++inputs_;
  if (ui::InputSink* sink = sink_.load()) sink->send(std::move(input));
}

bool Desktop::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
    showStatusText(static_cast<const QWidget&>(*watched));
    reportFocus(static_cast<const QWidget&>(*watched), static_cast<const QFocusEvent&>(*event));
    Qt::FocusReason reason = static_cast<const QFocusEvent&>(*event).reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
      followFocus(static_cast<const QWidget&>(*watched));
    }
    return false;
  }
  if (!isUserInput(event->type()) || !watched->isWidgetType()) return false;
  WindowView* view = windowOf(watched);
  if (!view) return false;
  if (!view->takesInput()) {
    if (isPress(event->type())) {
      for (const auto& [id, request] : dialogs_) {
        if (request.thread == view->thread() && request.widget) request.widget->raise();
      }
      if (WindowView* top = topWindow(view->thread()); top && top != view) top->activate();
    }
    event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) return filterKey(*view, event);
  return false;
}

// The focus the user moved goes to the run-time; where the front put it itself (a select, a
// window activated) the run-time knows already.
void Desktop::reportFocus(const QWidget& widget, const QFocusEvent& event) {
  switch (event.reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason: break;
    default: return;
  }
  WindowView* view = windowOf(&widget);
  if (view && view->takesInput()) view->userFocused(widget);
}

void Desktop::followFocus(const QWidget& widget) {
  const WindowView* frame_view = frame();
  QMdiArea* area = frame_view ? frame_view->mdiArea() : nullptr;
  if (!area || !area->viewport()->isAncestorOf(&widget)) return;
  const WindowView* window = windowOf(&widget);
  if (!window || window->controlOf(&widget) == 0) return;  // a control, not the window itself
  QRect at(widget.mapTo(area->viewport(), QPoint(0, 0)), widget.size());
  QRect view = area->viewport()->rect();
  // Scrolled by as little as brings the widget whole into view (its top-left part when it is
  // larger than the area), with a little room around it.
  auto scrollBy = [](QScrollBar* bar, int low, int high, int view_low, int view_high) {
    constexpr int kRoom = 4;
    int by = 0;
    if (high > view_high) by = high - view_high + kRoom;
    if (low - by < view_low) by = low - view_low - kRoom;
    if (by != 0) bar->setValue(bar->value() + by);
  };
  scrollBy(area->horizontalScrollBar(), at.left(), at.right(), view.left(), view.right());
  scrollBy(area->verticalScrollBar(), at.top(), at.bottom(), view.top(), view.bottom());
}

bool Desktop::filterKey(WindowView& view, QEvent* event) {
  const auto& key = static_cast<const QKeyEvent&>(*event);
  int code = keyCode(key);
  int control = view.focusedControl();
  if (code == 0 || !view.wantsKey(code, control)) return false;
  event->accept();
  if (event->type() == QEvent::KeyPress) {
    view.sendKey(ui::Input{.kind = ui::InputKind::Key, .control = control, .number = code, .keychar = keyChar(key)});
  }
  return true;
}

}  // namespace rt::qt
