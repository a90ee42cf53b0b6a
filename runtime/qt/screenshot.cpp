/*
 * Pictures the windows by having each widget draw itself, not by copying the screen. shots lists
 * the windows and dialogs with their places, grabWindows paints them in that order on one image, a
 * later one over an earlier, and saveScreenshot writes it. Since it draws widgets, it must run on
 * the thread of Qt's event loop.
 */
#include "runtime/qt/screenshot.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <vector>

#include "runtime/qt/desktop.h"
#include "runtime/qt/window_view.h"

namespace rt::qt {
namespace {

struct Shot {
  QRect at;  // on the screen, title bar included
  QPixmap picture;
  QString title;
  int title_height = 0;
};

int titleBarHeight() { return QFontMetrics(QApplication::font()).height() + 8; }

std::vector<Shot> shots(const Desktop& desktop) {
  std::vector<QWidget*> widgets;
  for (WindowView* view : desktop.windows()) widgets.push_back(view->outer());
  for (QWidget* dialog : desktop.dialogs()) widgets.push_back(dialog);
  std::vector<Shot> result;
  for (QWidget* w : widgets) {
    // A window inside the frame is no window of its own: it already shows in the frame's picture.
    if (!w->isWindow() || !w->isVisible()) continue;
    bool titled = w->windowType() != Qt::Popup;
    int title = titled ? titleBarHeight() : 0;
    // geometry() leaves the title bar out, so the place grows upwards by the bar painted later.
    QRect at = w->geometry().adjusted(0, -title, 0, 0);
    result.push_back(Shot{at, w->grab(), w->windowTitle(), title});
  }
  return result;
}

}  // namespace

QImage grabWindows(const Desktop& desktop) {
  std::vector<Shot> all = shots(desktop);
  if (all.empty()) return {};
  QRect bounds;
  for (const Shot& s : all) bounds |= s.at;
  qreal ratio = all.front().picture.devicePixelRatio();
  // The image is in device pixels: bounds 800 wide at ratio 2 give 1600.
  QImage image((bounds.size() * ratio), QImage::Format_ARGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor(0x3A, 0x6E, 0xA5));
  QPainter painter(&image);
  for (const Shot& s : all) {
    QPoint at = s.at.topLeft() - bounds.topLeft();
    if (s.title_height > 0) {
      QRect bar(at, QSize(s.at.width(), s.title_height));
      painter.fillRect(bar, QColor(0x1F, 0x3F, 0x7F));
      painter.setPen(Qt::white);
      painter.setFont(QApplication::font());
      painter.drawText(bar.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, s.title);
    }
    painter.drawPixmap(at + QPoint(0, s.title_height), s.picture);
  }
  return image;
}

bool saveScreenshot(const Desktop& desktop, const QString& file) {
  QImage image = grabWindows(desktop);
  return !image.isNull() && image.save(file, "PNG");
}

}  // namespace rt::qt
