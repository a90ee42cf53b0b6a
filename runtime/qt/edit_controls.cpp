// Controls the user types into or picks from: entries, multi-line texts, spins, combos and drop
// lists. What the user typed goes to the run-time when the control is left, or before a key
// acts (see ControlView::complete); the run-time reads it through the control's picture and
// answers with the value shown, or a rejected event.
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

std::optional<Picture> pictureOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    return Picture::parse(text);
  } catch (const PictureError&) {
    return std::nullopt;
  }
}

// What a text typed under `picture` reads as (the text itself without one); nullopt when it
// does not fit, and the run-time rejects it.
std::optional<Value> read(const QString& typed, const std::optional<Picture>& picture) {
  return picture ? picture->deformat(fromQt(typed)) : Value::text(fromQt(typed));
}

// What a text typed under `picture` shows once it is read: the value through the picture, or
// the text as it stands when it does not fit.
QString shownAs(const QString& typed, const std::optional<Picture>& picture) {
  std::optional<Value> value = read(typed, picture);
  return value && picture ? toQt(clip(picture->format(*value))) : typed;
}

// A control the user types into. It keeps the text the run-time knows: the value it last sent,
// or the text handed over to it since. So a refresh that brings the same value does not undo
// what the user is typing, and a text is handed over once however many ways the control is left.
class TypedView : public ControlView {
 protected:
  using ControlView::ControlView;

  // Whether the run-time sent a value other than the one it knew.
  bool fresh(const std::string& value) {
    bool changed = value != known_;
    known_ = value;
    return changed;
  }
  // Hands `text` over unless the run-time knows it; whether it did.
  bool handOver(const QString& text) {
    if (fromQt(text) == known_) return false;
    ui::Input in = input(ui::InputKind::Type);
    in.text = fromQt(text);
    send(in);
    known(text);
    return true;
  }
  void known(const QString& text) { known_ = fromQt(text); }

 private:
  std::string known_;
};

// An entry: a picture's numbers stand right, a text picture limits the length.
class EntryView final : public TypedView {
 public:
  EntryView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : TypedView(window, state.number), edit_(new QLineEdit(parent)) {
    edit_->setFrame(true);
    QObject::connect(edit_, &QLineEdit::editingFinished, edit_, [this] { complete(); });
  }
  QWidget* widget() const override { return edit_; }
  void show(const ui::ControlState& state) override {
    if (fresh(state.value) || !edit_->hasFocus()) edit_->setText(toQt(state.value));
    edit_->setReadOnly(state.read_only);
    edit_->setEchoMode(state.password ? QLineEdit::Password : QLineEdit::Normal);
    if (state.picture != picture_text_) {
      picture_text_ = state.picture;
      picture_ = pictureOf(state.picture);
      edit_->setMaxLength(picture_ && picture_->kind() == Picture::Kind::String
                              ? static_cast<int>(picture_->format(Value::text("")).size())
                              : 32767);
    }
    bool right = state.align == ui::Align::Right || state.align == ui::Align::Decimal ||
                 (state.align == ui::Align::Left && picture_ && picture_->kind() == Picture::Kind::Number);
    edit_->setAlignment(state.align == ui::Align::Centre ? Qt::AlignHCenter : right ? Qt::AlignRight : Qt::AlignLeft);
  }
  // The entry shows the text as the run-time will.
  bool complete() override {
    if (edit_->isReadOnly()) return true;
    QString text = edit_->text();
    if (handOver(text)) {
      edit_->setText(shownAs(text, picture_));
      known(edit_->text());
    }
    return read(text, picture_).has_value();
  }

 private:
  QLineEdit* edit_;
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

class TextView final : public TypedView {
 public:
  TextView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : TypedView(window, state.number), edit_(new TextEdit(parent, [this] { complete(); })) {}
  QWidget* widget() const override { return edit_; }
  void show(const ui::ControlState& state) override {
    if (fresh(state.value) || !edit_->hasFocus()) edit_->setPlainText(toQt(state.value));
    edit_->setReadOnly(state.read_only);
  }
  bool complete() override {
    if (!edit_->isReadOnly()) handOver(edit_->toPlainText());
    return true;
  }

 private:
  TextEdit* edit_;
};

// A spin: its arrows step the value read through the picture, within the range.
class SpinBox final : public QAbstractSpinBox {
 public:
  SpinBox(QWidget* parent, std::function<void()> typed) : QAbstractSpinBox(parent), typed_(std::move(typed)) {
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { typed_(); });
  }
  ui::ControlState state;
  std::optional<Picture> picture;

  void show(const QString& text) { lineEdit()->setText(text); }

  void stepBy(int steps) override {
    std::optional<Value> value = read(text(), picture);
    long n = value ? static_cast<long>(value->asNumber().toLong()) : state.range_low;
    n += static_cast<long>(steps) * std::max(state.step, 1);
    if (state.range_low < state.range_high) n = std::clamp<long>(n, state.range_low, state.range_high);
    Value next = Value::number(Decimal(static_cast<std::int64_t>(n)));
    show(toQt(clip(picture ? picture->format(next) : next.asText())));
    typed_();
  }

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  std::function<void()> typed_;
};

class SpinView final : public TypedView {
 public:
  SpinView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : TypedView(window, state.number), spin_(new SpinBox(parent, [this] { complete(); })) {}
  QWidget* widget() const override { return spin_; }
  void show(const ui::ControlState& state) override {
    if (state.picture != spin_->state.picture || !spin_->picture) spin_->picture = pictureOf(state.picture);
    spin_->state = state;
    if (fresh(state.value) || !spin_->hasFocus()) spin_->show(toQt(state.value));
    spin_->setReadOnly(state.read_only);
  }
  // The run-time rejects a number outside the range as it does a text the picture refuses.
  bool complete() override {
    if (spin_->isReadOnly()) return true;
    QString text = spin_->text();
    handOver(text);
    std::optional<Value> value = read(text, spin_->picture);
    const ui::ControlState& s = spin_->state;
    if (!value || s.range_low >= s.range_high) return value.has_value();
    long n = value->asNumber().toLong();
    return n >= s.range_low && n <= s.range_high;
  }

 private:
  SpinBox* spin_;
};

// A combo (typed into, or picked from its list) or a drop list (picked from only).
class ComboView final : public TypedView {
 public:
  ComboView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : TypedView(window, state.number), combo_(new QComboBox(parent)) {
    combo_->setEditable(state.type == ui::ControlType::Combo);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
      send(input(ui::InputKind::Choose, index + 1));
      if (combo_->lineEdit()) known(combo_->currentText());
    });
    if (QLineEdit* edit = combo_->lineEdit()) {
      QObject::connect(edit, &QLineEdit::editingFinished, combo_, [this] { complete(); });
    }
  }
  QWidget* widget() const override { return combo_; }
  void show(const ui::ControlState& state) override {
    QStringList items;
    for (const ui::ListRow& row : state.rows) items << (row.cells.empty() ? QString() : toQt(row.cells[0].text));
    QSignalBlocker quiet(combo_);
    if (items != items_) {
      items_ = items;
      combo_->clear();
      combo_->addItems(items);
    }
    combo_->setMaxVisibleItems(std::max(state.drop, 1));
    combo_->setCurrentIndex(state.choice - 1);
    if (QLineEdit* edit = combo_->lineEdit()) {
      if (fresh(state.value) || !edit->hasFocus()) edit->setText(toQt(state.value));
      edit->setReadOnly(state.read_only);
    }
    picture_ = pictureOf(state.picture);
  }
  bool complete() override {
    QLineEdit* edit = combo_->lineEdit();
    if (!edit || edit->isReadOnly()) return true;
    handOver(edit->text());
    return read(edit->text(), picture_).has_value();
  }

 private:
  QComboBox* combo_;
  QStringList items_;
  std::optional<Picture> picture_;
};

}  // namespace

std::unique_ptr<ControlView> makeEdit(WindowView& window, const ui::ControlState& state, QWidget* parent) {
  switch (state.type) {
    case ui::ControlType::Text: return std::make_unique<TextView>(window, state, parent);
    case ui::ControlType::Spin: return std::make_unique<SpinView>(window, state, parent);
    case ui::ControlType::Combo:
    case ui::ControlType::List: return std::make_unique<ComboView>(window, state, parent);
    default: return std::make_unique<EntryView>(window, state, parent);
  }
}

}  // namespace rt::qt
