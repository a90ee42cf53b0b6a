// The frame's tool bar and a list's header are drawn as the application's style draws them,
// point for point, and without the painter starting threads for them.
#include "runtime/qt/one_thread_style.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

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

// The header of a list of three wide columns and a narrow one, drawn in `style`.
QImage drawnHeader(QStyle* style) {
  QStandardItemModel rows(1, 4);
  rows.setHorizontalHeaderLabels({"Company", "Name", "Folder", "#"});
  QTableView list;
  list.setModel(&rows);
  QHeaderView* header = list.horizontalHeader();
  if (style) header->setStyle(style);
  for (int column = 0; column < 3; ++column) header->resizeSection(column, 150 + 20 * column);
  header->resizeSection(3, 30);
  list.resize(600, 120);
  list.show();
  return header->grab().toImage().convertToFormat(QImage::Format_RGB32);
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

class OneThreadStyleTest : public QtFixture {};

TEST_F(OneThreadStyleTest, DrawsTheToolBarAndAHeaderAsTheApplicationsStyleWithoutStartingThreads) {
  struct Drawn {
    const char* what;
    std::function<QImage(QStyle*)> draw;
    int most;  // composed beforehand, a tool bar's shade may round one step apart
    QImage ours;
  };
  std::vector<Drawn> drawn{{"tool bar", drawnBar, 1, {}}, {"header", drawnHeader, 0, {}}};
  // Ours first: the application's style starts the painter's threads, which then stay a while.
  int threads = threadsOfTheProcess();
  for (Drawn& one : drawn) {
    one.ours = one.draw(oneThreadStyle());
    EXPECT_EQ(threadsOfTheProcess(), threads) << one.what;
  }
  for (const Drawn& one : drawn) {
    QImage theirs = one.draw(nullptr);
    ASSERT_EQ(one.ours.size(), theirs.size()) << one.what;
    ASSERT_GT(one.ours.width(), 500) << one.what;
    EXPECT_LE(mostDifference(one.ours, theirs), one.most) << one.what;
  }
}

}  // namespace
}  // namespace rt::qt
