// What the front does so that windows and texts fit: the frame's area scrolls to windows that
// reach past it and places each window inside it as far as its size allows, tall texts wrap,
// a message box is as wide as its title, and a list scrolls sideways to columns wider than it.
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "runtime/base/queue.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/window.h"
#include "tests/runtime/qt/qt_fixture.h"

namespace rt::qt {
namespace {

using namespace rt::ui;

using FitTest = QtFixture;

TEST_F(FitTest, TheFramesAreaScrollsToWindowsPastItAndPlacesEachInsideAsFarAsItFits) {
  start([&] {
    Window frame(window("Tools", {0, 0, 300, 200}).frame());
    frame.open();
    Window large(window("Large", {0, 0, 500, 400}).mdi().centred());  // larger than the area
    large.open();
    Window beside(window("Beside", {400, 0, 60, 40}).mdi());  // placed past the area's right edge
    beside.open();
    while (beside.accept()) {
    }
  });
  QMdiArea* area = view("Tools").mdiArea();
  QRect inside = area->viewport()->rect();
  QWidget* large = view("Large").outer();
  QWidget* beside = view("Beside").outer();
  EXPECT_GT(large->width(), inside.width());
  EXPECT_EQ(large->pos(), QPoint(0, 0)) << "not centred with its top-left part outside";
  // Moved back inside from the right edge (the area's scroll bars may come after it).
  EXPECT_GE(beside->geometry().right(), inside.right());
  EXPECT_LE(beside->geometry().right(), area->contentsRect().right());
  EXPECT_EQ(beside->y(), 0);
  EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_GE(area->horizontalScrollBar()->maximum(), large->width() - inside.width());
  EXPECT_GE(area->verticalScrollBar()->maximum(), large->height() - inside.height());
}

TEST_F(FitTest, ATextGivenRoomForTwoLinesWrapsAndAMessageBoxIsAsWideAsItsTitle) {
  start([&] {
    Window w(window("Margins", {0, 0, 200, 80})
                 .font("MS Sans Serif", 8)
                 .controls({
                     prompt("?Heading", "Move Controls in relation to margin", {4, 4, 86, 18}),
                     string("?Line", "Move Controls in relation to margin", {4, 30, 86, 10}),
                     button("?Check", "Check", {4, 50, 40, 14}),
                 }));
    w.open();
    while (w.accept()) {
      if (accepted() == w.number("?Check")) message("fe", "Invalid File! The file is not a report of this kind");
    }
  });
  EXPECT_TRUE(qobject_cast<QLabel*>(control("Margins", "?Heading"))->wordWrap());
  EXPECT_FALSE(qobject_cast<QLabel*>(control("Margins", "?Line"))->wordWrap());

  click(control("Margins", "?Check"));
  settle();
  ASSERT_EQ(run_->desktop().dialogs().size(), 1u);
  auto* box = qobject_cast<QMessageBox*>(run_->desktop().dialogs().front());
  ASSERT_NE(box, nullptr);
  box->adjustSize();
  QFont bold = box->font();
  bold.setBold(true);
  EXPECT_GT(box->width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()));
  box->button(QMessageBox::Ok)->click();
  settle();
}

struct TownRow {
  String<20> name;
  String<20> town;
};

TEST_F(FitTest, AListScrollsSidewaysToColumnsWiderThanItAndStillShowsItsPage) {
  Queue<TownRow> rows{{queueField("NAME", &TownRow::name), queueField("TOWN", &TownRow::town)}};
  for (int i = 0; i < 3; ++i) rows.add({"Harbour Floor Coverings", "Northgate"});
  start([&] {
    Window w(window("Lists", {0, 0, 260, 120})
                 .controls({
                     list("?Wide", {4, 4, 100, 50}, "90L~Name~@s20@90L~Town~@s20@").from(rows),
                     list("?Narrow", {120, 4, 130, 50}, "60L~Name~@s20@60L~Town~@s20@").from(rows),
                 }));
    w.open();
    while (w.accept()) {
    }
  });
  auto* wide = control("Lists", "?Wide")->findChild<QTableWidget*>("rows");
  auto* narrow = control("Lists", "?Narrow")->findChild<QTableWidget*>("rows");
  EXPECT_EQ(wide->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(narrow->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // The page's rows (4 below the header) fit above the scroll bar.
  int page = 4;
  EXPECT_LE(wide->horizontalHeader()->height() + page * wide->verticalHeader()->defaultSectionSize() +
                wide->horizontalScrollBar()->sizeHint().height(),
            wide->height());
}

}  // namespace
}  // namespace rt::qt
