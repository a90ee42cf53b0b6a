#include "runtime/qt/tool_bar_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionToolBar>

namespace rt::qt {
namespace {

// `shade` laid over `background`, as the painter composes a translucent pen.
QColor over(const QColor& shade, const QColor& background) {
  auto mix = [&](int top, int below) { return (top * shade.alpha() + below * (255 - shade.alpha()) + 127) / 255; };
  return QColor(mix(shade.red(), background.red()), mix(shade.green(), background.green()),
                mix(shade.blue(), background.blue()));
}

// The shades the application's style draws its bars' edges with.
const QColor light(255, 255, 255, 90);
const QColor shadow(0, 0, 0, 60);

}  // namespace

void ToolBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionToolBar*>(option);
  if (element != CE_ToolBar || !bar || bar->toolBarArea != Qt::TopToolBarArea || !(bar->state & State_Horizontal)) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const QRect& area = option->rect;
  QColor window = option->palette.window().color();
  QColor lit = window.lighter(104);
  QLinearGradient gradient(area.topLeft(), area.bottomLeft());
  gradient.setColorAt(0, lit);
  gradient.setColorAt(1, window);
  painter->fillRect(area, gradient);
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
  painter->setPen(over(light, lit));
  painter->drawLine(area.topLeft(), area.topRight());
  painter->setPen(pen);
}

}  // namespace rt::qt
