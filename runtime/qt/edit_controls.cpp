// Controls the user types into or picks from: entries, multi-line texts, spins, combos and drop
// lists. What the user typed goes to the run-time when the control is left; the run-time reads
// it through the control's picture and answers with the value shown, or a rejected event.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <optional>

#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/qt/controls.h"
#include "runtime/qt/strings.h"
#include "runtime/qt/window_view.h"

namespace rt::qt {
namespace {

std::optional<Picture> picture_of(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    return Picture::parse(text);
  } catch (const PictureError&) {
    return std::nullopt;
  }
}

// What a text typed under `picture` shows once it is read: the value through the picture, or
// the text as it stands when it does not fit (the run-time then rejects it).
QString shown_as(const QString& typed, const std::optional<Picture>& picture) {
  if (!picture) return typed;
  std::optional<Value> value = picture->deformat(from_qt(typed));
  return value ? to_qt(clip(picture->format(*value))) : typed;
}

// Entry-like controls keep the last text the run-time sent, so that a refresh that brings the
// same text does not undo what the user is typing.
class Typed {
 public:
  bool fresh(const std::string& value) {
    bool changed = value != last_;
    last_ = value;
    return changed;
  }
  const std::string& last() const { return last_; }

 private:
  std::string last_;
};

// An entry: a picture's numbers stand right, a text picture limits the length.
class EntryView final : public ControlView {
 public:
  EntryView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), edit_(new QLineEdit(parent)) {
    edit_->setFrame(true);
    QObject::connect(edit_, &QLineEdit::editingFinished, edit_, [this] { left(); });
  }
  QWidget* widget() const override { return edit_; }
  void show(const ui::ControlState& state) override {
    if (typed_.fresh(state.value) || !edit_->hasFocus()) edit_->setText(to_qt(state.value));
    edit_->setReadOnly(state.read_only);
    if (state.picture != picture_text_) {
      picture_text_ = state.picture;
      picture_ = picture_of(state.picture);
      edit_->setMaxLength(picture_ && picture_->kind() == Picture::Kind::String
                              ? static_cast<int>(picture_->format(Value::text("")).size())
                              : 32767);
    }
    bool right = state.align == ui::Align::Right || state.align == ui::Align::Decimal ||
                 (state.align == ui::Align::Left && picture_ && picture_->kind() == Picture::Kind::Number);
    edit_->setAlignment(state.align == ui::Align::Centre ? Qt::AlignHCenter : right ? Qt::AlignRight : Qt::AlignLeft);
  }

 private:
  void left() {
    QString text = edit_->text();
    if (edit_->isReadOnly() || text == to_qt(typed_.last())) return;
    ui::Input in = input(ui::InputKind::Type);
    in.text = from_qt(text);
    send(in);
    edit_->setText(shown_as(text, picture_));
  }

  QLineEdit* edit_;
  Typed typed_;
  std::string picture_text_;
  std::optional<Picture> picture_;
};

class TextEdit final : public QPlainTextEdit {
 public:
  TextEdit(QWidget* parent, std::function<void()> left) : QPlainTextEdit(parent), left_(std::move(left)) {}

 protected:
  void focusOutEvent(QFocusEvent* event) override {
    QPlainTextEdit::focusOutEvent(event);
    left_();
  }

 private:
  std::function<void()> left_;
};

class TextView final : public ControlView {
 public:
  TextView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), edit_(new TextEdit(parent, [this] { left(); })) {}
  QWidget* widget() const override { return edit_; }
  void show(const ui::ControlState& state) override {
    if (typed_.fresh(state.value) || !edit_->hasFocus()) edit_->setPlainText(to_qt(state.value));
    edit_->setReadOnly(state.read_only);
  }

 private:
  void left() {
    QString text = edit_->toPlainText();
    if (edit_->isReadOnly() || text == to_qt(typed_.last())) return;
    ui::Input in = input(ui::InputKind::Type);
    in.text = from_qt(text);
    send(in);
  }

  TextEdit* edit_;
  Typed typed_;
};

// A spin: its arrows step the value read through the picture, within the range.
class SpinBox final : public QAbstractSpinBox {
 public:
  SpinBox(QWidget* parent, std::function<void(const QString&)> typed) : QAbstractSpinBox(parent), typed_(std::move(typed)) {
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { typed_(text()); });
  }
  ui::ControlState state;
  std::optional<Picture> picture;

  void show(const QString& text) { lineEdit()->setText(text); }

  void stepBy(int steps) override {
    std::optional<Value> value = picture ? picture->deformat(from_qt(text())) : Value::text(from_qt(text()));
    long n = value ? static_cast<long>(value->as_number().to_long()) : state.range_low;
    n += static_cast<long>(steps) * std::max(state.step, 1);
    if (state.range_low < state.range_high) n = std::clamp<long>(n, state.range_low, state.range_high);
    Value next = Value::number(Decimal(static_cast<std::int64_t>(n)));
    show(to_qt(clip(picture ? picture->format(next) : next.as_text())));
    typed_(text());
  }

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  std::function<void(const QString&)> typed_;
};

class SpinView final : public ControlView {
 public:
  SpinView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), spin_(new SpinBox(parent, [this](const QString& text) { typed(text); })) {}
  QWidget* widget() const override { return spin_; }
  void show(const ui::ControlState& state) override {
    if (state.picture != spin_->state.picture || !spin_->picture) spin_->picture = picture_of(state.picture);
    spin_->state = state;
    if (typed_.fresh(state.value) || !spin_->hasFocus()) spin_->show(to_qt(state.value));
    spin_->setReadOnly(state.read_only);
  }

 private:
  void typed(const QString& text) {
    if (spin_->isReadOnly() || text == to_qt(typed_.last())) return;
    ui::Input in = input(ui::InputKind::Type);
    in.text = from_qt(text);
    send(in);
  }

  SpinBox* spin_;
  Typed typed_;
};

// A combo (typed into, or picked from its list) or a drop list (picked from only).
class ComboView final : public ControlView {
 public:
  ComboView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), combo_(new QComboBox(parent)) {
    combo_->setEditable(state.type == ui::ControlType::Combo);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
      send(input(ui::InputKind::Choose, index + 1));
      if (combo_->lineEdit()) typed_.fresh(from_qt(combo_->currentText()));
    });
    if (QLineEdit* edit = combo_->lineEdit()) {
      QObject::connect(edit, &QLineEdit::editingFinished, combo_, [this, edit] {
        if (edit->text() == to_qt(typed_.last())) return;
        ui::Input in = input(ui::InputKind::Type);
        in.text = from_qt(edit->text());
        send(in);
      });
    }
  }
  QWidget* widget() const override { return combo_; }
  void show(const ui::ControlState& state) override {
    QStringList items;
    for (const ui::ListRow& row : state.rows) items << (row.cells.empty() ? QString() : to_qt(row.cells[0].text));
    QSignalBlocker quiet(combo_);
    if (items != items_) {
      items_ = items;
      combo_->clear();
      combo_->addItems(items);
    }
    combo_->setMaxVisibleItems(std::max(state.drop, 1));
    combo_->setCurrentIndex(state.choice - 1);
    if (QLineEdit* edit = combo_->lineEdit()) {
      if (typed_.fresh(state.value) || !edit->hasFocus()) edit->setText(to_qt(state.value));
      edit->setReadOnly(state.read_only);
    }
  }

 private:
  QComboBox* combo_;
  QStringList items_;
  Typed typed_;
};

}  // namespace

std::unique_ptr<ControlView> make_edit(WindowView& window, const ui::ControlState& state, QWidget* parent) {
  switch (state.type) {
    case ui::ControlType::Text:
      return std::make_unique<TextView>(window, state, parent);
    case ui::ControlType::Spin:
      return std::make_unique<SpinView>(window, state, parent);
    case ui::ControlType::Combo:
    case ui::ControlType::List:
      return std::make_unique<ComboView>(window, state, parent);
    default:
      return std::make_unique<EntryView>(window, state, parent);
  }
}

}  // namespace rt::qt
