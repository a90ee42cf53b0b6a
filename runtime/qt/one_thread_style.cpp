/*
 * Draws horizontal tool bars in the top area and wide horizontal header sections itself, and
 * leaves other control elements to the proxied style. drawControl tries the matching helper; one
 * that returns false has painted nothing, so the fallback starts with an untouched painter. The
 * tool bar helper blends its edge colours through over, while the header helper has the proxied
 * style paint into an image and stretches that.
 */
#include "runtime/qt/one_thread_style.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionHeaderV2>
#include <QStyleOptionToolBar>
#include <algorithm>

namespace rt::qt {
namespace {

// `shade` laid over `background`, as the painter composes a translucent pen.
QColor over(const QColor& shade, const QColor& background) {
  // Adding 127 rounds the division to the nearest value. White at alpha 90 over 200 gives (255 *
  // 90 + 200 * 165 + 127) / 255 = 219. The background counts as opaque.
  auto mix = [&](int top, int below) { return (top * shade.alpha() + below * (255 - shade.alpha()) + 127) / 255; };
  return QColor(mix(shade.red(), background.red()), mix(shade.green(), background.green()),
                mix(shade.blue(), background.blue()));
}

// The shades the application's style draws its bars' edges with.
const QColor light(255, 255, 255, 90);
const QColor shadow(0, 0, 0, 60);

// The painter hands a line of more points than this to its pool of threads.
constexpr int one_thread_points = 90;
// The columns at the right of a header section that differ from the others: its edge lines.
constexpr int section_edge = 2;

}  // namespace

void OneThreadStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  bool drawn = (element == CE_ToolBar && drawToolBar(option, painter)) ||
               (element == CE_HeaderSection && drawHeaderSection(option, painter, widget));
  if (!drawn) QProxyStyle::drawControl(element, option, painter, widget);
}

bool OneThreadStyle::drawToolBar(const QStyleOption* option, QPainter* painter) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionToolBar*>(option);
  if (!bar || bar->toolBarArea != Qt::TopToolBarArea || !(bar->state & State_Horizontal)) return false;
  const QRect& area = option->rect;
  QColor window = option->palette.window().color();
  QColor lit = window.lighter(104);
  QLinearGradient gradient(area.topLeft(), area.bottomLeft());
  gradient.setColorAt(0, lit);
  gradient.setColorAt(1, window);
  painter->fillRect(area, gradient);
  // Only the pen needs restoring, as nothing else of the painter's state is changed here.
  QPen pen = painter->pen();
  // The gradient ends at the window's colour on the bottom rows and starts lit on the top one.
  if (bar->positionOfLine == QStyleOptionToolBar::End || bar->positionOfLine == QStyleOptionToolBar::OnlyOne) {
    painter->setPen(over(light, window));
    painter->drawLine(area.bottomLeft(), area.bottomRight());
    painter->setPen(over(shadow, window));
    painter->drawLine(area.left(), area.bottom() - 1, area.right(), area.bottom() - 1);
  } else {
    painter->setPen(over(shadow, window));
    painter->drawLine(area.bottomLeft(), area.bottomRight());
  }
  // Blended with lit rather than window, because the top row is where the gradient starts.
  painter->setPen(over(light, lit));
  painter->drawLine(area.topLeft(), area.topRight());
  painter->setPen(pen);
  return true;
}

bool OneThreadStyle::drawHeaderSection(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const auto* section = qstyleoption_cast<const QStyleOptionHeader*>(option);
  const QRect& area = option->rect;
  qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
  // Painter units, not device pixels: at a ratio of 2 the section is drawn 45 wide, which is 90
  // pixels. The lower bound leaves at least one column beside the edge to stretch.
  int narrow = std::max(section_edge + 1, static_cast<int>(one_thread_points / ratio));
  if (!section || section->orientation != Qt::Horizontal || area.width() <= narrow) return false;
  QStyleOptionHeaderV2 narrowed;
  if (const auto* full = qstyleoption_cast<const QStyleOptionHeaderV2*>(option)) {
    narrowed = *full;
  } else {
    static_cast<QStyleOptionHeader&>(narrowed) = *section;
  }
  // The section moves to the origin because it is drawn into an image of its own.
  narrowed.rect = QRect(0, 0, narrow, area.height());
  QImage picture(narrowed.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  // A new QImage has undefined contents, so pixels the style leaves alone would otherwise show
  // garbage.
  picture.fill(Qt::transparent);
  {
    // The inner block ends this painter before the image is read below.
    QPainter drawing(&picture);
    QProxyStyle::drawControl(CE_HeaderSection, &narrowed, &drawing, widget);
  }
  int body = narrow - section_edge;
  painter->save();
  // Without smoothing, stretching repeats whole columns instead of blending neighbouring ones.
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  // For a section 200 wide at ratio 1, narrow is 90: columns 0 to 87 are stretched over the first
  // 198, and columns 88 and 89 are copied unscaled to the last two. Source rectangles are in image
  // pixels, hence the factor ratio; targets are in painter units.
  painter->drawImage(QRectF(area.left(), area.top(), area.width() - section_edge, area.height()), picture,
                     QRectF(0, 0, body * ratio, area.height() * ratio));
  painter->drawImage(QRectF(area.right() + 1 - section_edge, area.top(), section_edge, area.height()), picture,
                     QRectF(body * ratio, 0, section_edge * ratio, area.height() * ratio));
  painter->restore();
  return true;
}

QStyle* oneThreadStyle() {
  static QPointer<OneThreadStyle> style;
  // The QPointer turns null when the application deletes the style, so a later call makes a new
  // one instead of returning a dangling pointer.
  if (!style) {
    style = new OneThreadStyle;
    style->setParent(qApp);  // goes with the application
  }
  return style;
}

}  // namespace rt::qt
