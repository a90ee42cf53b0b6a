/*
 * Keeps one QApplication for the test process, runs a program in a QtRun and drives its windows as
 * a user would. A test calls start first, because settle and the lookups work on the run it
 * creates. TearDown destroys that run after each test.
 */
#include "tests/runtime/qt/qt_fixture.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include "runtime/qt/strings.h"

namespace rt::qt {

void QtFixture::SetUpTestSuite() {
  // A process can hold just one QApplication, so a later suite uses the first one's.
  if (qApp) return;
  // QApplication keeps references to argc and argv, so they have to outlive this call.
  static int argc = 1;
  static char name[] = "rt_qt_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
}

void QtFixture::TearDown() { run_.reset(); }

void QtFixture::start(std::function<void()> main) {
  run_ = std::make_unique<QtRun>(std::move(main));
  settle();
}

void QtFixture::settle() { ASSERT_TRUE(run_->settle(std::chrono::seconds(10))) << "the program did not settle"; }

WindowView& QtFixture::view(const std::string& caption) {
  for (WindowView* v : run_->desktop().windows()) {
    if (v->props().caption == caption) return *v;
  }
  throw std::runtime_error("no window " + caption);
}

QWidget* QtFixture::control(const std::string& caption, const std::string& use) {
  QWidget* w = view(caption).shell()->findChild<QWidget*>(toQt(use));
  if (!w) throw std::runtime_error("no control " + use + " in " + caption);
  return w;
}

void QtFixture::click(QWidget* widget, QPoint at, Qt::MouseButton button) {
  QTest::mouseClick(widget, button, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
}

void QtFixture::focus(QWidget* widget) {
  QWidget* window = widget->window();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  widget->setFocus(Qt::TabFocusReason);
}

}  // namespace rt::qt
