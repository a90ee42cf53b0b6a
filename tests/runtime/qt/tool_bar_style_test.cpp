// The frame's tool bar is drawn as the application's style draws it, point for point, and without
// the painter starting threads for it.
#include "runtime/qt/tool_bar_style.h"

#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>

#include "tests/runtime/qt/qt_fixture.h"

namespace rt::qt {
namespace {

int threadsOfTheProcess() { return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); }

// The tool bar of a frame as wide as the report designer's, with one button, drawn in `style`
// (nullptr: the application's).
QImage drawnBar(QStyle* style) {
  QMainWindow frame;
  QToolBar* bar = frame.addToolBar("toolbar");
  bar->setMovable(false);
  bar->addAction("Insert");
  if (style) bar->setStyle(style);
  frame.resize(777, 200);
  frame.show();
  return bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The most any colour part of a point differs between the two pictures.
int mostDifference(const QImage& one, const QImage& other) {
  int most = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      QRgb a = one.pixel(x, y);
      QRgb b = other.pixel(x, y);
      most =
          std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    }
  }
  return most;
}

class ToolBarStyleTest : public QtFixture {};

TEST_F(ToolBarStyleTest, DrawsTheBarAsTheApplicationsStyleWithoutStartingThreads) {
  ToolBarStyle style;
  int threads = threadsOfTheProcess();
  QImage ours = drawnBar(&style);
  EXPECT_EQ(threadsOfTheProcess(), threads);
  QImage theirs = drawnBar(nullptr);
  ASSERT_EQ(ours.size(), theirs.size());
  ASSERT_GT(ours.width(), 700);
  // Composed beforehand, a shade may round one step apart from the painter's.
  EXPECT_LE(mostDifference(ours, theirs), 1);
}

}  // namespace
}  // namespace rt::qt
