// Buttons, check boxes and radios: a press goes to the run-time behind the text typed into the
// focused control (WindowView::sendPress), however given; what they show is the model's.
#include <QCheckBox>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "runtime/qt/controls.h"
#include "runtime/qt/look.h"
#include "runtime/qt/strings.h"
#include "runtime/qt/window_view.h"

namespace rt::qt {
namespace {

// A check box or radio that reports a click instead of changing its own state.
template <class Base>
class ModelButton final : public Base {
 public:
  ModelButton(QWidget* parent, std::function<void()> pressed) : Base(parent), pressed_(std::move(pressed)) {}

 protected:
  void nextCheckState() override { pressed_(); }

 private:
  std::function<void()> pressed_;
};

class ButtonView final : public ControlView {
 public:
  ButtonView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), button_(new QPushButton(parent)) {
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { press(); });
  }
  QWidget* widget() const override { return button_; }
  void show(const ui::ControlState& state) override {
    button_->setText(toQt(state.text));
    button_->setDefault(state.default_button);
    button_->setIcon(state.image.empty() ? QIcon() : QIcon(pictureFile(state.image)));
  }

 private:
  QPushButton* button_;
};

class CheckView final : public ControlView {
 public:
  CheckView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), box_(new ModelButton<QCheckBox>(parent, [this] { press(); })) {}
  QWidget* widget() const override { return box_; }
  void show(const ui::ControlState& state) override {
    box_->setText(toQt(state.text));
    box_->setChecked(state.checked);
  }

 private:
  QCheckBox* box_;
};

// The size a radio's picture is drawn at: a toolbox's tools are meant to be told apart at a glance.
constexpr int picture_size = 24;

class RadioView final : public ControlView {
 public:
  RadioView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), radio_(new ModelButton<QRadioButton>(parent, [this] { press(); })) {
    radio_->setAutoExclusive(false);
  }
  QWidget* widget() const override { return radio_; }
  // The radio is on when its option chose it. A picture radio shows its picture beside its text.
  void show(const ui::ControlState& state) override {
    radio_->setText(toQt(state.text));
    if (state.image != image_) {
      image_ = state.image;
      radio_->setIcon(image_.empty() ? QIcon() : QIcon(pictureFile(image_)));
      if (!image_.empty()) radio_->setIconSize(QSize(picture_size, picture_size));
    }
    const ui::ControlState* option = window().controlState(state.parent);
    bool on = option && option->choice > 0 ? window().childIndex(state) == option->choice : state.checked;
    radio_->setChecked(on);
  }

 private:
  QRadioButton* radio_;
  std::string image_;
};

}  // namespace

std::unique_ptr<ControlView> makeButton(WindowView& window, const ui::ControlState& state, QWidget* parent) {
  if (state.type == ui::ControlType::Check) return std::make_unique<CheckView>(window, state, parent);
  if (state.type == ui::ControlType::Radio) return std::make_unique<RadioView>(window, state, parent);
  return std::make_unique<ButtonView>(window, state, parent);
}

}  // namespace rt::qt
