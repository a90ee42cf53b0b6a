// Controls that show something and take at most a click: prompts, strings, images, lines,
// boxes, panels, regions, groups, options and progress bars.
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <algorithm>

#include "runtime/base/value.h"
#include "runtime/qt/controls.h"
#include "runtime/qt/keys.h"
#include "runtime/qt/look.h"
#include "runtime/qt/strings.h"
#include "runtime/qt/window_view.h"
#include "runtime/ui/events.h"

namespace rt::qt {
namespace {

Qt::Alignment alignment(ui::Align align) {
  switch (align) {
    case ui::Align::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ui::Align::Right:
    case ui::Align::Decimal: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// A prompt or string. A string takes no mouse input: a press, a drag or a drop on the texts a
// canvas draws over its region reaches the region beneath, as on lines and boxes.
class LabelView final : public ControlView {
 public:
  LabelView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), label_(new QLabel(parent)) {
    label_->setTextFormat(Qt::PlainText);
    if (state.type == ui::ControlType::String) label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QWidget* widget() const override { return label_; }
  void show(const ui::ControlState& state) override {
    label_->setText(toQt(state.text));
    label_->setAlignment(alignment(state.align));
    // A text given room for more than one line wraps onto them.
    int line = QFontMetrics(mergedFont(state.font, window().font())).height();
    label_->setWordWrap(window().units().y(state.at.height) >= 2 * line);
    if (auto fill = colour(state.fill)) {
      QPalette p = label_->palette();
      p.setColor(QPalette::Window, *fill);
      label_->setPalette(p);
    }
    label_->setAutoFillBackground(state.fill >= 0 && !state.transparent);
  }

 private:
  QLabel* label_;
};

class ImageView final : public ControlView {
 public:
  ImageView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), label_(new QLabel(parent)) {
    label_->setScaledContents(true);
  }
  QWidget* widget() const override { return label_; }
  void show(const ui::ControlState& state) override {
    if (state.image == image_) return;
    image_ = state.image;
    label_->setPixmap(QPixmap(pictureFile(image_)));
  }

 private:
  QLabel* label_;
  std::string image_;
};

int penWidth(const DialogUnits& units, int line_width) { return std::max(1, units.x(line_width)); }

// The pixels a line runs through, from one corner of its place to the opposite one: one pixel
// across where its width or height is 0, whichever way it runs.
QRect lineBox(const DialogUnits& units, const ui::Rect& at) {
  QRect box = units.rect(at).normalized();
  if (at.width == 0) box.setWidth(1);
  if (at.height == 0) box.setHeight(1);
  return box;
}

// Lines, boxes and regions: drawn by hand, and a region reports clicks.
class Drawn final : public QWidget {
 public:
  Drawn(QWidget* parent, WindowView& window) : QWidget(parent), window_(window) {}
  ui::ControlState state;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    int pen_width = penWidth(window_.units(), state.line_width);
    QColor pen_colour = colour(state.colour).value_or(palette().color(QPalette::WindowText));
    if (state.type == ui::ControlType::Line) {
      painter.setPen(QPen(pen_colour, pen_width));
      QRect r = lineBox(window_.units(), state.at).translated(-pos());
      bool left = state.at.width < 0;
      bool up = state.at.height < 0;
      painter.drawLine(left ? r.right() : r.left(), up ? r.bottom() : r.top(), left ? r.left() : r.right(),
                       up ? r.top() : r.bottom());
      return;
    }
    if (auto fill = colour(state.fill)) painter.fillRect(rect(), *fill);
    if (state.type == ui::ControlType::Box) {
      painter.setPen(QPen(pen_colour, pen_width));
      int half = pen_width / 2;
      painter.drawRect(rect().adjusted(half, half, -half - 1, -half - 1));
    }
  }
  void mousePressEvent(QMouseEvent* event) override { pointer(event, ui::Event::MouseDown, false); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { pointer(event, ui::Event::MouseDown, true); }
  void mouseReleaseEvent(QMouseEvent* event) override { pointer(event, ui::Event::MouseUp, false); }
  void mouseMoveEvent(QMouseEvent* event) override { pointer(event, ui::Event::MouseMove, false); }

 private:
  // An immediate region reports the pointer going down, moving (while a button is held) and up;
  // another region the mouse buttons pressed on it, as keys.
  void pointer(QMouseEvent* event, int what, bool twice) {
    if (state.type != ui::ControlType::Region) return event->ignore();
    ui::Point at = window_.clientPoint(event->globalPosition().toPoint());
    int button = mouseCode(what == ui::Event::MouseMove ? Qt::LeftButton : event->button(), false);
    if (state.immediate) {
      if (what == ui::Event::MouseMove && event->buttons() == Qt::NoButton) return;
      window_.send(ui::Input{
          .kind = ui::InputKind::Mouse, .control = state.number, .number = what, .mouse = at, .button = button});
      return;
    }
    int code = mouseCode(event->button(), twice);
    if (what != ui::Event::MouseDown || code == 0) return;
    window_.send(ui::Input{.kind = ui::InputKind::Key, .control = state.number, .number = code, .mouse = at});
  }

  WindowView& window_;
};

class DrawnView final : public ControlView {
 public:
  DrawnView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), drawn_(new Drawn(parent, window)) {
    if (state.type != ui::ControlType::Region) drawn_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QWidget* widget() const override { return drawn_; }
  void show(const ui::ControlState& state) override {
    drawn_->state = state;
    drawn_->update();
  }

 private:
  Drawn* drawn_;
};

class PanelView final : public ControlView {
 public:
  PanelView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), frame_(new QFrame(parent)) {
    frame_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  }
  QWidget* widget() const override { return frame_; }
  void show(const ui::ControlState& state) override {
    QPalette p = frame_->palette();
    if (auto fill = colour(state.fill)) p.setColor(QPalette::Window, *fill);
    frame_->setPalette(p);
    frame_->setAutoFillBackground(state.fill >= 0);
  }

 private:
  QFrame* frame_;
};

// A group, or an option that holds radios: a titled frame round its controls. An option
// without a title draws nothing.
class GroupView final : public ControlView {
 public:
  GroupView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), box_(new QGroupBox(parent)) {
    box_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QWidget* widget() const override { return box_; }
  void show(const ui::ControlState& state) override {
    box_->setTitle(toQt(state.text));
    box_->setFlat(state.type == ui::ControlType::Option && state.text.empty());
    box_->setStyleSheet(box_->isFlat() ? QStringLiteral("QGroupBox { border: none; }") : QString());
  }

 private:
  QGroupBox* box_;
};

class ProgressView final : public ControlView {
 public:
  ProgressView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), bar_(new QProgressBar(parent)) {
    bar_->setTextVisible(false);
  }
  QWidget* widget() const override { return bar_; }
  void show(const ui::ControlState& state) override {
    bar_->setRange(state.range_low, std::max(state.range_low, state.range_high));
    bar_->setValue(static_cast<int>(Value::text(state.value).asNumber().toLong()));
  }

 private:
  QProgressBar* bar_;
};

}  // namespace

// A margin of half the pen and a pixel more: a pen laid along the very edge of its widget is cut,
// and a line one pixel high showed only part of itself, or a dot.
QRect lineBounds(const DialogUnits& units, const ui::ControlState& state) {
  int margin = penWidth(units, state.line_width) / 2 + 1;
  return lineBox(units, state.at).adjusted(-margin, -margin, margin, margin);
}

std::unique_ptr<ControlView> makeStatic(WindowView& window, const ui::ControlState& state, QWidget* parent) {
  switch (state.type) {
    case ui::ControlType::Image: return std::make_unique<ImageView>(window, state, parent);
    case ui::ControlType::Line:
    case ui::ControlType::Box:
    case ui::ControlType::Region: return std::make_unique<DrawnView>(window, state, parent);
    case ui::ControlType::Panel: return std::make_unique<PanelView>(window, state, parent);
    case ui::ControlType::Group:
    case ui::ControlType::Option: return std::make_unique<GroupView>(window, state, parent);
    case ui::ControlType::Progress: return std::make_unique<ProgressView>(window, state, parent);
    default: return std::make_unique<LabelView>(window, state, parent);
  }
}

}  // namespace rt::qt
