// The frames' status zones hold the longest texts they show, as the Qt front draws them in the
// frames' font (offscreen): the date of every day of seven years, so every weekday with every
// month, a procedure name of 30 characters and the time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <string>
#include <vector>

#include "runtime/base/date_time.h"
#include "runtime/qt/dialog_units.h"
#include "runtime/qt/look.h"
#include "runtime/qt/status_bar.h"
#include "runtime/qt/strings.h"
#include "shell/frame_clock.h"

namespace {

class FrameStatusZones : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "frame_status_zones_test";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
  }

  // The frames' status bar, drawn by the front in the frames' font.
  FrameStatusZones() {
    QFont font = rt::qt::windowFont(rt::ui::Font{"Arial", 8});
    bar_.setFont(font);
    std::vector<rt::ui::StatusZone> zones;
    for (int width : shell::frameStatusZones()) zones.push_back({width, {}});
    rt::qt::showStatus(bar_, zones, rt::qt::DialogUnits(font));
  }

  // The pixels zone `zone` lacks to show `text` whole; 0 when it shows it.
  int shortBy(int zone, const std::string& text) {
    auto* label = bar_.findChild<QLabel*>(QStringLiteral("zone%1").arg(zone));
    if (label == nullptr) {
      ADD_FAILURE() << "no zone " << zone;
      return 0;
    }
    label->setText(rt::qt::toQt(text));
    return std::max(0, label->sizeHint().width() - label->width());
  }

  QStatusBar bar_;
};

TEST_F(FrameStatusZones, EachZoneShowsTheLongestTextItHolds) {
  // Wednesday, September 30 is the longest weekday with the longest month.
  EXPECT_EQ(shell::dateZoneText(rt::dateOf(9, 30, 2026)), "Wednesday, September 30, 2026");
  int worst = 0;
  std::string longest;
  for (rt::Date day = rt::dateOf(1, 1, 2026); day < rt::dateOf(1, 1, 2033); ++day) {
    std::string text = shell::dateZoneText(day);
    int lacks = shortBy(3, text);
    if (lacks > worst) {
      worst = lacks;
      longest = text;
    }
  }
  EXPECT_EQ(worst, 0) << "zone 3 cuts \"" << longest << "\" by " << worst << " pixels";
  EXPECT_EQ(shortBy(2, " FieldProperties_F_ConstantBox"), 0);
  EXPECT_EQ(shortBy(2, " UpdateReportFormatControlsAll"), 0);
  EXPECT_EQ(shortBy(4, "12:59PM"), 0);
}

}  // namespace
