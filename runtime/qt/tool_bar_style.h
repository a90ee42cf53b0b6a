// The style of the frame's tool bar: the application's, with the two shade lines under the bar
// and the light line above it drawn in solid colours, each the shade the application's style lays
// over the bar's background, composed beforehand. The bar looks the same; but a translucent line
// is drawn point by point, and as soon as a line is longer than a few dozen points Qt's painter
// hands it to a pool of threads that it starts for it: six threads started, and waited for, while
// the frame first shows.
#pragma once

#include <QProxyStyle>

namespace rt::qt {

class ToolBarStyle final : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace rt::qt
