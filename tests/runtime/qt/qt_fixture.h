// Runs a program with the Qt front on the offscreen platform and finds its widgets.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/qt/qt_run.h"
#include "runtime/qt/window_view.h"

namespace rt::qt {

class QtFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void TearDown() override;

  // Starts the program and waits until it waits for the user.
  void start(std::function<void()> main);
  // Waits until the program waits for the user again; fails the test when it does not.
  void settle();
  WindowView& view(const std::string& caption);
  QWidget* control(const std::string& caption, const std::string& use);
  template <class W>
  W* controlAs(const std::string& caption, const std::string& use) {
    W* w = qobject_cast<W*>(control(caption, use));
    EXPECT_NE(w, nullptr) << use;
    return w;
  }
  // A click in the middle of a widget, or at `at`.
  void click(QWidget* widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton);
  // Gives a widget the focus in its active window.
  void focus(QWidget* widget);

  std::unique_ptr<QtRun> run_;
  std::vector<std::string> log_;  // written by the program thread, read once it waits
};

}  // namespace rt::qt
