#include "runtime/qt/input_script.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QThread>
#include <QWidget>

#include "runtime/qt/qt_run.h"
#include "runtime/qt/strings.h"
#include "runtime/qt/window_view.h"

namespace rt::qt {
namespace {

QWidget* focused() {
  if (QWidget* w = QApplication::activePopupWidget()) return w;
  if (QWidget* w = QApplication::focusWidget()) return w;
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

void sendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QWidget* target = focused();
    if (!target) return;
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(target, &event);
  }
}

// A click as the user gives it, in the middle of the control or at a point of it: the control
// takes the focus first, if a click gives it one.
void sendClick(QWidget& widget, Qt::MouseButton button, std::optional<QPointF> point) {
  if (widget.focusPolicy() & Qt::ClickFocus) widget.setFocus(Qt::MouseFocusReason);
  QPointF at = point.value_or(QRectF(widget.rect()).center());
  QPointF global = widget.mapToGlobal(at);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, at, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }
}

// The control ?USE in the window opened last that has it, or in an open dialog.
QWidget* findControl(QtRun& program, const QString& use) {
  std::vector<WindowView*> windows = program.desktop().windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (QWidget* w = (*it)->shell()->findChild<QWidget*>(use)) return w;
  }
  for (QWidget* dialog : program.desktop().dialogs()) {
    if (QWidget* w = dialog->findChild<QWidget*>(use)) return w;
  }
  return nullptr;
}

// The menu item ?USE of the window opened last that has it.
QAction* findMenuItem(QtRun& program, const QString& use) {
  std::vector<WindowView*> windows = program.desktop().windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (QAction* item = (*it)->shell()->findChild<QAction*>(use)) return item;
  }
  return nullptr;
}

bool hasWindow(QtRun& program, const QString& caption) {
  for (WindowView* view : program.desktop().windows()) {
    if (toQt(view->props().caption) == caption) return true;
  }
  for (QWidget* dialog : program.desktop().dialogs()) {
    if (dialog->windowTitle() == caption) return true;
  }
  return false;
}

// A window manager activates a window the program opened once it has mapped it, a moment after
// the program settled: the keys typed before would go to the window below, which takes none.
// Waits for that, a while at most, as a user waits to see the window.
void awaitActivation(QtRun& program) {
  WindowView* active = program.desktop().activeWindow();
  if (!active || !program.desktop().dialogs().empty() || QApplication::activePopupWidget()) return;
  const QWidget* window = active->outer()->window();
  QElapsedTimer waited;
  waited.start();
  while (QApplication::activeWindow() != window && window->isVisible() && waited.elapsed() < 2000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
}

QString unquoted(QString text) {
  text = text.trimmed();
  if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"')) text = text.mid(1, text.size() - 2);
  return text;
}

std::optional<QString> playStep(QtRun& program, const QString& step) {
  QString command = step.section(' ', 0, 0, QString::SectionSkipEmpty);
  QString argument = unquoted(step.section(' ', 1, -1, QString::SectionSkipEmpty));
  if (command == "key") {
    QKeySequence sequence = QKeySequence::fromString(argument);
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) return "unknown key: " + argument;
    QKeyCombination combination = sequence[0];
    sendKey(combination.key(), combination.keyboardModifiers(), {});
  } else if (command == "type") {
    for (QChar c : argument) sendKey(c.toUpper().unicode(), Qt::NoModifier, QString(c));
  } else if (command == "click" || command == "rclick") {
    // "?USE X Y": at that point of the control, in pixels from its top-left corner.
    QStringList parts = argument.split(' ', Qt::SkipEmptyParts);
    std::optional<QPointF> point;
    if (parts.size() == 3) point = QPointF(parts[1].toDouble(), parts[2].toDouble());
    if (!parts.isEmpty()) argument = parts[0];
    Qt::MouseButton button = command == "rclick" ? Qt::RightButton : Qt::LeftButton;
    if (QWidget* control = findControl(program, argument)) {
      sendClick(*control, button, point);
    } else if (QAction* item = findMenuItem(program, argument)) {
      item->trigger();
    } else {
      return "no control " + argument;
    }
  } else if (command == "wait") {
    QElapsedTimer waited;
    waited.start();
    while (!hasWindow(program, argument)) {
      if (waited.elapsed() > 10000) return "no window \"" + argument + "\"";
      program.settle();
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
  } else {
    return "unknown step: " + step;
  }
  if (!program.settle()) return "the program did not settle after: " + step;
  awaitActivation(program);
  return std::nullopt;
}

}  // namespace

std::optional<QString> playInput(QtRun& program, const QString& script) {
  // Steps are separated by ";" outside quotes.
  static const QRegularExpression steps(R"((?:[^;"]|"[^"]*")+)");
  for (const QRegularExpressionMatch& match : steps.globalMatch(script)) {
    QString step = match.captured(0).trimmed();
    if (step.isEmpty()) continue;
    if (auto error = playStep(program, step)) return error;
  }
  return std::nullopt;
}

}  // namespace rt::qt
