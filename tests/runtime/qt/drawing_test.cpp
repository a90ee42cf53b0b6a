// A window model drawn by the Qt front has the widgets, texts, places and states the model says.
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/qt/look.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/prop.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "tests/runtime/qt/qt_fixture.h"

namespace rt::qt {
namespace {

using namespace rt::ui;

// Opens real windows from a window model and reads the Qt objects back. Each test hands start() a
// program that opens its windows and waits in accept(); the test body then finds a view or control
// by window title and ?Name and compares texts, geometry, flags or grabbed pixels. Places in the
// model are in its own units, so expected pixels come from the view's units(). A test that clicks
// calls settle() before it looks again, because the program has to act on the click first.
struct Row {
  std::int32_t id = 0;
  String<20> name;
  // Red is in the lowest byte of a colour: 0x0000FF is expected back as QColor(0xFF, 0, 0) and
  // 0x000080 as QColor(0x80, 0, 0). The tests put -1 where a row gives no colour of its own.
  std::int32_t colour = -1;
  std::int32_t fill = -1;
  std::int32_t selected_colour = -1;
  std::int32_t selected_fill = -1;
};

// The variables belong to the fixture rather than to form(), so a test can fill rows before
// start() and the bound controls have their values when the window opens.
struct DrawingTest : QtFixture {
  // The order of the fields matters: the list's two columns take ID and NAME, and the column
  // starred in the format takes its colours from the four numbers after NAME.
  Queue<Row> rows{{queueField("ID", &Row::id), queueField("NAME", &Row::name), queueField("C", &Row::colour),
                   queueField("F", &Row::fill), queueField("SC", &Row::selected_colour),
                   queueField("SF", &Row::selected_fill)}};
  String<20> name{"Ann"};
  // Shown through the picture @n3, which has three places, so 42 is expected as " 42".
  std::int32_t age = 42;
  std::int32_t active = 1;
  // Picks the radio whose text it equals, here ?Blue.
  String<10> colour_choice{"Blue"};

  // One window with many kinds of control, used by two tests. Controls inside an option or a sheet
  // are placed in the window's coordinates, not the group's: the sheet starts at y 104 and its
  // entries stand at y 120, which is 16 units below its top.
  void form() {
    Window w(window("Update Person", {12, 8, 240, 170})
                 .font("Arial", 10)
                 .status({60, -1})
                 .menus({
                     menu("&File", {item("?Open", "&Open").key(Key::F(6)).tip("Open a file"), separator(),
                                    item("?Exit", "E&xit").disable()}),
                 })
                 .controls({
                     prompt("?NamePrompt", "&Name:", {4, 4, 30, 10}),
                     entry("?Name", "@s20", {40, 4, 60, 10}).use(name),
                     entry("?Age", "@n3", {40, 18, 20, 10}).use(age),
                     check("?Active", "Active", {110, 4, 50, 10}).use(active),
                     option("?Colour", "Colour", {110, 18, 80, 30},
                            {radio("?Red", "Red", {114, 26, 30, 10}), radio("?Blue", "Blue", {150, 26, 30, 10})})
                         .use(colour_choice),
                     list("?List", {4, 50, 200, 50}, "20R(2)|M~Id~C(0)@n3@80L(2)*~Name~@s20@").from(rows),
                     sheet("?Sheet", {4, 104, 200, 40},
                           {tab("?One", "One", {entry("?OnOne", "@s5", {8, 120, 40, 10})}),
                            tab("?Two", "Two", {entry("?OnTwo", "@s5", {8, 120, 40, 10})})}),
                     button("?OK", "OK", {40, 150, 30, 14}).defaultButton(),
                     button("?Hidden", "Hidden", {80, 150, 30, 14}).hide(),
                     button("?Off", "Off", {120, 150, 30, 14}).disable().tip("Not now"),
                 }));
    w.open();
    w.setStatus(1, "ready");
    w.setProp(w.number("?Open"), Prop::Checked, 1);
    while (w.accept()) {
      // select() counts rows from 1, so 2 picks Bob, which the Qt table holds as row 1. A test
      // that uses form() and checks the choice needs at least two rows in the queue.
      if (event() == Event::OpenWindow) w.select(w.number("?List"), 2);
    }
  }
};

TEST_F(DrawingTest, ControlsShowTheirTextsPlacesAndStates) {
  rows.add({1, "Ann", 0x0000FF, -1, -1, -1});
  rows.add({2, "Bob", -1, 0x00FF00, 0xFFFFFF, 0x000080});
  start([&] { form(); });
  WindowView& v = view("Update Person");
  EXPECT_EQ(v.shell()->windowTitle(), "Update Person");
  // The model's 240 by 170 units are the size of the central widget alone; the menu bar and status
  // bar take their room outside it.
  EXPECT_EQ(v.shell()->centralWidget()->size(), v.units().rect({0, 0, 240, 170}).size());

  auto* name_edit = controlAs<QLineEdit>("Update Person", "?Name");
  EXPECT_EQ(name_edit->text(), "Ann");
  EXPECT_EQ(name_edit->geometry(), v.units().rect({40, 4, 60, 10}));
  // The limit comes from the picture @s20.
  EXPECT_EQ(name_edit->maxLength(), 20);
  EXPECT_EQ(name_edit->font().family(), v.font().family());
  EXPECT_EQ(name_edit->font().pointSize(), 10);
  auto* age_edit = controlAs<QLineEdit>("Update Person", "?Age");
  EXPECT_EQ(age_edit->text(), " 42");
  EXPECT_TRUE(age_edit->alignment() & Qt::AlignRight);

  auto* prompt = controlAs<QLabel>("Update Person", "?NamePrompt");
  EXPECT_EQ(prompt->text(), "&Name:");
  // The prompt is tied to the entry that follows it in the control list. Qt moves the focus to a
  // label's buddy on its mnemonic, so without this Alt+N would not reach ?Name.
  EXPECT_EQ(prompt->buddy(), name_edit);

  EXPECT_TRUE(controlAs<QCheckBox>("Update Person", "?Active")->isChecked());
  EXPECT_FALSE(controlAs<QRadioButton>("Update Person", "?Red")->isChecked());
  EXPECT_TRUE(controlAs<QRadioButton>("Update Person", "?Blue")->isChecked());

  auto* ok = controlAs<QPushButton>("Update Person", "?OK");
  EXPECT_TRUE(ok->isVisible());
  EXPECT_TRUE(ok->isDefault());
  // A hidden control is still built and can be found by name; it is just not visible.
  EXPECT_FALSE(control("Update Person", "?Hidden")->isVisible());
  QWidget* off = control("Update Person", "?Off");
  EXPECT_TRUE(off->isVisible());
  EXPECT_FALSE(off->isEnabled());
  EXPECT_EQ(off->toolTip(), "Not now");

  // Only the chosen tab's controls show.
  auto* tabs = controlAs<QTabWidget>("Update Person", "?Sheet");
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "One");
  EXPECT_EQ(tabs->tabText(1), "Two");
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_TRUE(control("Update Person", "?OnOne")->isVisible());
  EXPECT_FALSE(control("Update Person", "?OnTwo")->isVisible());

  // Menus and status bar.
  QMenuBar* bar = v.shell()->menuBar();
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), "&File");
  QMenu* file = bar->actions()[0]->menu();
  ASSERT_EQ(file->actions().size(), 3);
  EXPECT_EQ(file->actions()[0]->text(), "&Open");
  EXPECT_EQ(file->actions()[0]->shortcut(), QKeySequence(Qt::Key_F6));
  EXPECT_EQ(file->actions()[0]->toolTip(), "Open a file");
  EXPECT_TRUE(file->actions()[0]->isChecked());
  EXPECT_TRUE(file->actions()[1]->isSeparator());
  EXPECT_FALSE(file->actions()[2]->isEnabled());
  // Status zones count from 1 as in setStatus(1, ...), and each label's object name carries that
  // number.
  QLabel* zone1 = v.shell()->statusBar()->findChild<QLabel*>("zone1");
  ASSERT_NE(zone1, nullptr);
  EXPECT_EQ(zone1->text(), "ready");
  EXPECT_EQ(zone1->width(), v.units().x(60));
}

TEST_F(DrawingTest, AListShowsItsHeaderColumnsRowsColoursAndChoice) {
  rows.add({1, "Ann", 0x0000FF, -1, -1, -1});
  rows.add({2, "Bob", -1, 0x00FF00, 0xFFFFFF, 0x000080});
  start([&] { form(); });
  WindowView& v = view("Update Person");
  auto* table = control("Update Person", "?List")->findChild<QTableWidget*>("rows");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->columnCount(), 2);
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Id");
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Name");
  // C(0) after the heading centres the heading alone; the cells below it follow the column's own
  // R(2) and are right-aligned.
  EXPECT_TRUE(table->horizontalHeaderItem(0)->textAlignment() & Qt::AlignHCenter);
  EXPECT_EQ(table->columnWidth(0), v.units().x(20));
  EXPECT_EQ(table->columnWidth(1), v.units().x(80));
  // The M in the first column's format lets the user drag its edge. The second column has none, so
  // its width is fixed.
  EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
  EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->item(0, 0)->text(), "  1");
  EXPECT_TRUE(table->item(0, 0)->textAlignment() & Qt::AlignRight);
  EXPECT_EQ(table->item(1, 1)->text(), "Bob");
  EXPECT_EQ(table->item(0, 1)->foreground().color(), QColor(0xFF, 0, 0));
  EXPECT_EQ(table->item(1, 1)->background().color(), QColor(0, 0xFF, 0));
  // The fill for a chosen row is kept in a data role apart from the cell's background, so Bob's
  // cell holds both: green normally and 0x000080 when chosen.
  EXPECT_EQ(table->item(1, 1)->data(Qt::UserRole + 1).value<QColor>(), QColor(0x80, 0, 0));
  // The chosen row is highlighted; the page (4 rows of 10 units below the header) just fits.
  EXPECT_TRUE(table->item(1, 0)->isSelected());
  EXPECT_FALSE(table->item(0, 0)->isSelected());
  // The list is 50 units high, of which the header takes 10 and the table's frame a strip at top
  // and bottom. Dividing the rest by 4 rounds down, so four rows cannot come out taller than the
  // room they have.
  int rows_height = v.units().y(50) - v.units().y(10) - 2 * table->frameWidth();
  EXPECT_EQ(table->rowHeight(0), rows_height / 4);
  // Two rows in a page of four leave nothing to scroll to, so the thumb stays hidden.
  EXPECT_FALSE(control("Update Person", "?List")->findChild<QScrollBar*>("thumb")->isVisible());
}

struct TreeRow {
  String<10> name;
  // The size of the number is the depth; a negative one marks a row whose branch is closed.
  std::int32_t level = 0;
};

// The child is opened by the same program as the frame and goes into the frame's area because it
// is mdi(). Its outer() is the widget placed in that area and its shell() the widget inside it,
// which is why the position is read from one and the identity from the other.
TEST_F(DrawingTest, FramesHoldTheirChildrenAndTreesShowTheirLevels) {
  Queue<TreeRow> tree{{queueField("NAME", &TreeRow::name), queueField("LEVEL", &TreeRow::level)}};
  tree.add({"Top", 1});
  tree.add({"Leaf", 2});
  tree.add({"Closed", -1});
  start([&] {
    Window frame(
        window("Tools", {0, 0, 400, 300}).frame().status({-1}).menus({menu("&File", {item("?Exit", "E&xit")})}));
    frame.open();
    Window child(window("Child", {10, 10, 150, 80})
                     .mdi()
                     .controls({
                         list("?Tree", {4, 4, 140, 60}, "80L(2)T@s10@").from(tree),
                     }));
    child.open();
    while (child.accept()) {
    }
  });
  WindowView& frame = view("Tools");
  WindowView& child = view("Child");
  ASSERT_NE(frame.mdiArea(), nullptr);
  ASSERT_EQ(frame.mdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(frame.mdiArea()->subWindowList()[0]->widget(), child.shell());
  EXPECT_EQ(child.outer()->pos(), child.units().point({10, 10}));
  auto* table = control("Child", "?Tree")->findChild<QTableWidget*>("rows");
  ASSERT_EQ(table->rowCount(), 3);
  // The format gives no heading between tildes, so the list has no header row.
  EXPECT_FALSE(table->horizontalHeader()->isVisible());
  // Levels, and which rows have a box that opens (1) or closes (-1) the rows below them.
  EXPECT_EQ(table->item(0, 0)->data(Qt::UserRole + 3).toInt(), 1);
  // Top gets a closing box because Leaf, one level deeper, comes next. Leaf has nothing deeper
  // after it and gets 0. Closed gets an opening box from its negative level alone, though no row
  // follows it.
  EXPECT_EQ(table->item(0, 0)->data(Qt::UserRole + 4).toInt(), -1);
  EXPECT_EQ(table->item(1, 0)->data(Qt::UserRole + 3).toInt(), 2);
  EXPECT_EQ(table->item(1, 0)->data(Qt::UserRole + 4).toInt(), 0);
  EXPECT_EQ(table->item(2, 0)->data(Qt::UserRole + 4).toInt(), 1);
}

TEST_F(DrawingTest, TheFramesControlsStandAboveItsAreaAndAWaitCursorShowsOnItsThreadsWindows) {
  start([&] {
    Window frame(window("Tools", {0, 0, 400, 300}).frame().controls({button("?New", "New", {2, 2, 30, 12})}));
    frame.open();
    setWaitCursor(true);
    while (frame.accept()) {
    }
  });
  WindowView& f = view("Tools");
  QWidget* button = control("Tools", "?New");
  EXPECT_EQ(button->geometry(), f.units().rect({2, 2, 30, 12}));
  // The button and the area may have different parents, so both are mapped to the shell before
  // comparing: the button's lower edge must not reach below the area's top.
  EXPECT_LE(button->mapTo(f.shell(), QPoint(0, button->height())).y(), f.mdiArea()->mapTo(f.shell(), QPoint()).y());
  EXPECT_EQ(f.outer()->cursor().shape(), Qt::WaitCursor);
}

TEST_F(DrawingTest, AControlDestroyedAtRunTimeLeavesTheWindow) {
  start([&] {
    Window w(window("Canvas", {0, 0, 200, 100})
                 .controls({button("?Draw", "Draw", {4, 4, 30, 14}), button("?Wipe", "Wipe", {40, 4, 30, 14})}));
    w.open();
    while (w.accept()) {
      // The program chooses the number of a control it makes at run time, and destroy() must be
      // given the same one.
      if (accepted() == w.number("?Draw")) w.create(50001, button("?Made", "Made", {4, 30, 40, 14}));
      if (accepted() == w.number("?Wipe")) w.destroy(50001);
    }
  });
  click(control("Canvas", "?Draw"));
  settle();
  EXPECT_TRUE(control("Canvas", "?Made")->isVisible());
  click(control("Canvas", "?Wipe"));
  settle();
  // Searching the shell's children by object name shows that the widget has left the window; a
  // control that was only hidden would still be found.
  EXPECT_EQ(view("Canvas").shell()->findChild<QWidget*>("?Made"), nullptr);
}

// The pixels of `picture` in `colour` along the column or row through `at`, `across` pixels each
// way: how thick a line drawn there is.
int thickness(const QImage& picture, QPoint at, bool vertical_line, const QColor& colour, int across = 8) {
  int count = 0;
  for (int d = -across; d <= across; ++d) {
    QPoint p = vertical_line ? at + QPoint(d, 0) : at + QPoint(0, d);
    if (picture.rect().contains(p) && picture.pixelColor(p) == colour) ++count;
  }
  return count;
}

// Width and height are signed distances from the starting point: ?Back starts at x 110 with width
// -100 and so runs left to x 10. A zero in one of them makes the line straight.
TEST_F(DrawingTest, ALineOfAnyDirectionIsDrawnEndToEndWithItsWidth) {
  constexpr int kRed = 0x0000FF;
  constexpr int kMadeLine = 50001;
  start([&] {
    Window w(
        window("Rules", {0, 0, 200, 120})
            .controls({line("?Across", {10, 10, 100, 0}).colour(kRed), line("?Down", {150, 10, 0, 60}).colour(kRed),
                       line("?Thick", {10, 30, 100, 0}).colour(kRed).lineWidth(2),
                       line("?Back", {110, 40, -100, 0}).colour(kRed),
                       line("?Hair", {10, 50, 100, 0}).colour(kRed).lineWidth(0),
                       line("?UpLeft", {110, 100, -100, -40}).colour(kRed),
                       button("?Draw", "Draw", {160, 90, 30, 14})}));
    w.open();
    while (w.accept()) {
      if (accepted() != w.number("?Draw")) continue;
      // Made at no size and placed afterwards, as a page of drawn controls is built.
      w.create(kMadeLine, line("?Made", {0, 0, 0, 0}).colour(kRed));
      w.setProp(kMadeLine, Prop::X, 180);
      w.setProp(kMadeLine, Prop::Y, 10);
      w.setProp(kMadeLine, Prop::Height, 70);
      // Turns the line round as well as moving it: from x 60 with width -50 it now runs left to x
      // 10, at y 20.
      w.setProp(w.number("?Across"), Prop::X, 60);
      w.setProp(w.number("?Across"), Prop::Y, 20);
      w.setProp(w.number("?Across"), Prop::Width, -50);
    }
  });
  WindowView& v = view("Rules");
  QColor red = *colour(kRed);
  auto px = [&](int x, int y) { return QPoint(v.units().x(x), v.units().y(y)); };
  // Grabs the parent of one line, which draws all the lines into one picture. Each call takes a
  // new picture, so it must be called again after the window changes.
  auto picture = [&] { return control("Rules", "?Down")->parentWidget()->grab().toImage(); };

  QImage drawn = picture();
  struct Straight {
    QPoint from, to;
    int width;
  };
  // Widths are converted with the horizontal unit whatever the line's direction, so lines across
  // and lines down are expected equally thick. A width of 0 gives a line of one pixel.
  int thin = v.units().x(1);  // a line's width unless it is given one
  int thick = v.units().x(2);
  for (const Straight& s : {Straight{px(10, 10), px(110, 10), thin}, Straight{px(150, 10), px(150, 70), thin},
                            Straight{px(10, 30), px(110, 30), thick}, Straight{px(10, 40), px(110, 40), thin},
                            Straight{px(10, 50), px(110, 50), 1}}) {
    bool vertical = s.from.x() == s.to.x();
    // Samples at one to seven eighths of the way, leaving out the two ends.
    for (int step = 1; step < 8; ++step) {
      QPoint at = s.from + (s.to - s.from) * step / 8;
      EXPECT_EQ(thickness(drawn, at, vertical, red), s.width) << at.x() << "," << at.y();
    }
  }
  // Up and to the left: from the lower right corner of its box to the upper left.
  QPoint low_right = px(110, 100), up_left = px(10, 60);
  for (int step = 1; step < 8; ++step) {
    QPoint at = low_right + (up_left - low_right) * step / 8;
    // A slanted line covers a varying number of pixels in a row, so the check asks only for one
    // red pixel within two of the expected point.
    EXPECT_GE(thickness(drawn, at, true, red, 2), 1) << at.x() << "," << at.y();
  }
  // At x 100 the drawn line is at y 96, while the other diagonal, from (10, 100) to (110, 60),
  // would pass through y 64.
  EXPECT_EQ(thickness(drawn, px(100, 64), true, red, 2), 0);  // not the other diagonal

  click(control("Rules", "?Draw"));
  settle();
  drawn = picture();
  for (int step = 1; step < 8; ++step) {
    QPoint at = px(180, 10) + QPoint(0, v.units().y(70) * step / 8);
    EXPECT_EQ(thickness(drawn, at, true, red), thin) << "made " << at.y();
    QPoint back = px(60, 20) - QPoint(v.units().x(50) * step / 8, 0);
    EXPECT_EQ(thickness(drawn, back, false, red), thin) << "moved " << back.x();
  }
  EXPECT_EQ(thickness(drawn, px(80, 20), false, red), 0);     // past its new end
  EXPECT_EQ(thickness(drawn, px(80, 10), false, red, 2), 0);  // where it was
}

TEST_F(DrawingTest, PictureRadiosAndButtonsShowTheirPictures) {
  // QTemporaryDir deletes the folder when it goes out of scope, so it is declared before the
  // program that uses the picture starts.
  QTemporaryDir folder;
  QString picture = folder.filePath("TOOL.ICO");
  QImage drawn(16, 16, QImage::Format_ARGB32);
  drawn.fill(Qt::red);
  ASSERT_TRUE(drawn.save(picture, "ICO"));
  std::string file = picture.toStdString();
  start([&] {
    Window w(window("Toolbox", {0, 0, 120, 60})
                 .controls({option("?Tools", "", {2, 2, 60, 40},
                                   {radio("?Tools:Pen", "", {4, 4, 20, 20}).icon(file),
                                    radio("?Tools:Plain", "Plain", {30, 4, 30, 20})}),
                            button("?Go", "", {70, 4, 20, 20}).icon(file)}));
    w.open();
    while (w.accept()) {
    }
  });
  EXPECT_FALSE(controlAs<QRadioButton>("Toolbox", "?Tools:Pen")->icon().isNull());
  EXPECT_TRUE(controlAs<QRadioButton>("Toolbox", "?Tools:Plain")->icon().isNull());
  EXPECT_FALSE(controlAs<QPushButton>("Toolbox", "?Go")->icon().isNull());
}

// Quit closes the frame while a child on a second thread is still open. The child must get
// CloseDown with the frame still there, then the frame goes, and the first thread carries on to
// open After.
TEST_F(DrawingTest, AChildOfAnotherThreadClosesDownWhileTheFrameStandsAndTheFrameClosesAfterIt) {
  std::vector<std::string> seen;  // written by the child's thread, read once the program waits
  start([&] {
    Window frame(window("Tools", {0, 0, 400, 300}).frame().controls({button("?Quit", "Quit", {2, 2, 30, 12})}));
    frame.open();
    // The qualified name is needed: inside a test, plain start() is the fixture's own method.
    ui::start([&] {
      Window child(window("Child", {10, 10, 100, 50}).mdi());
      child.open();
      while (child.accept()) {
        if (event() == Event::CloseDown) seen.push_back(hasWindow(1) ? "frame stands" : "frame gone");
      }
    });
    while (frame.accept()) {
      if (accepted() == frame.number("?Quit")) post(Event::CloseWindow);
    }
    Window after(window("After", {0, 0, 80, 40}));
    after.open();
    while (after.accept()) {
    }
  });
  ASSERT_NE(view("Child").outer(), view("Child").shell());
  click(control("Tools", "?Quit"));
  settle();
  // Comparing the whole list also shows that CloseDown came exactly once.
  EXPECT_EQ(seen, std::vector<std::string>{"frame stands"});
  // Only After is left, so both the child and the frame have gone by now.
  ASSERT_EQ(run_->desktop().windows().size(), 1u);
  view("After").shell()->close();
  settle();
  EXPECT_TRUE(run_->ended());
}

}  // namespace
}  // namespace rt::qt
