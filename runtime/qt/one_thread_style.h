// The application's style, drawing on the event loop's thread alone what it would otherwise hand
// to Qt's pool of painting threads: the frame's tool bar and the sections of list headers.
//
// The application's style draws edge lines there with translucent pens. Such a line is drawn
// point by point, and as soon as a line is longer than a few dozen points Qt's painter hands it
// to a pool of threads that it starts for it, and waits for them: six threads started while the
// frame first shows, four more for the first list header. This style draws the same points
// without them:
// - the tool bar's edge lines in solid colours, each the shade the application's style lays over
//   the bar's background, composed beforehand;
// - a header section too wide for one thread by the application's style, narrow, then widened:
//   the style draws such a section alike in every column but its last two, its edge.
#pragma once

#include <QProxyStyle>

namespace rt::qt {

class OneThreadStyle final : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;

 private:
  bool drawToolBar(const QStyleOption* option, QPainter* painter) const;
  bool drawHeaderSection(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
};

// The one such style of the application, made with the first call.
QStyle* oneThreadStyle();

}  // namespace rt::qt
