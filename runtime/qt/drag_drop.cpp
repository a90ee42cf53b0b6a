/*
 * Attaches one event filter to a control's widget and its inner widgets, and turns their mouse and
 * drop events into drags between controls. A drag carries only the window's id and the control's
 * number as text; the receiving filter reads them back and passes them to its own window with the
 * target's number and the drop point. The filter is a child of the widget and goes with it, and
 * each new control state refreshes its flags.
 */
#include "runtime/qt/drag_drop.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "runtime/qt/window_view.h"

namespace rt::qt {
namespace {

// Watches a control's widget and everything in it (a list's rows) for drags and drops.
class DragDrop final : public QObject {
 public:
  DragDrop(WindowView& window, QWidget& widget) : QObject(&widget), window_(window), widget_(widget) {
    setObjectName(QStringLiteral("rt_drag_drop"));
    widget.installEventFilter(this);
    // Qt sends mouse and drag events to the innermost widget first, so the inner ones need the
    // filter too.
    for (QWidget* inner : widget.findChildren<QWidget*>()) inner->installEventFilter(this);
  }

  void show(const ui::ControlState& state) {
    number_ = state.number;
    drags_ = !state.drag_ids.empty();
    drops_ = !state.drop_ids.empty();
    widget_.setAcceptDrops(drops_);
    for (QWidget* inner : widget_.findChildren<QWidget*>()) inner->setAcceptDrops(drops_);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press of another button disarms a drag that was waiting to start.
        pressed_ = drags_ && mouse->button() == Qt::LeftButton;
        pressed_at_ = mouse->globalPosition().toPoint();
        return false;
      }
      case QEvent::MouseButtonRelease: pressed_ = false; return false;
      case QEvent::MouseMove: return pressed_ && maybeDrag(*static_cast<QMouseEvent*>(event));
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // Qt derives the enter and move events from QDropEvent, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!drops_ || !drag->mimeData()->hasFormat(drag_format)) return false;
        drag->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drops_ || !drop->mimeData()->hasFormat(drag_format)) return false;
        QList<QByteArray> source = drop->mimeData()->data(drag_format).split(' ');
        if (source.size() != 2) return false;
        // The position is relative to the watched widget, which may be an inner one, so it is
        // passed on in screen coordinates.
        QPoint global = static_cast<QWidget*>(watched)->mapToGlobal(drop->position().toPoint());
        window_.dropped(source[0].toULongLong(), source[1].toInt(), number_, global);
        drop->acceptProposedAction();
        return true;
      }
      default: return false;
    }
  }

 private:
  bool maybeDrag(const QMouseEvent& mouse) {
    if ((mouse.globalPosition().toPoint() - pressed_at_).manhattanLength() < QApplication::startDragDistance())
      return false;
    // Disarmed before exec, which runs its own event loop until the drop: the button's release may
    // not arrive here, and later moves must not start a second drag.
    pressed_ = false;
    auto* data = new QMimeData;
    // Window 7 and control 12 travel as "7 12"; the drop refuses data that does not split into
    // exactly two parts.
    data->setData(drag_format,
                  QByteArray::number(static_cast<qulonglong>(window_.id())) + ' ' + QByteArray::number(number_));
    auto* drag = new QDrag(&widget_);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    return true;
  }

  WindowView& window_;
  QWidget& widget_;
  int number_ = 0;
  bool drags_ = false;
  bool drops_ = false;
  bool pressed_ = false;
  QPoint pressed_at_;
};

}  // namespace

void showDragDrop(WindowView& window, const ui::ControlState& state, QWidget& widget) {
  auto* watcher =
      static_cast<DragDrop*>(widget.findChild<QObject*>(QStringLiteral("rt_drag_drop"), Qt::FindDirectChildrenOnly));
  // A control without ids gets no filter, but one that already has a filter is still updated, so
  // that emptied ids switch it off.
  if (!watcher && state.drag_ids.empty() && state.drop_ids.empty()) return;
  if (!watcher) watcher = new DragDrop(window, widget);
  watcher->show(state);
}

}  // namespace rt::qt
