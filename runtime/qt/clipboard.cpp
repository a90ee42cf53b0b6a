/*
 * Routes a cut, copy or paste to the widget with the keyboard focus. A line edit in or behind that
 * widget is tried first, then a plain text edit, and one template serves both.
 */
#include "runtime/qt/clipboard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace rt::qt {
namespace {

template <class Edit>
void act(Edit& edit, ui::ClipboardAction action) {
  switch (action) {
    // Cut on a read-only edit falls back to copying, so the selection still reaches the clipboard.
    case ui::ClipboardAction::Cut: return edit.isReadOnly() ? edit.copy() : edit.cut();
    case ui::ClipboardAction::Copy: return edit.copy();
    case ui::ClipboardAction::Paste:
      if (!edit.isReadOnly()) edit.paste();
      return;
  }
}

// The line a widget edits: its own, an editable combo's or a spin box's; null for none.
QLineEdit* editedLine(QWidget& widget) {
  if (auto* line = qobject_cast<QLineEdit*>(&widget)) return line;
  if (auto* combo = qobject_cast<QComboBox*>(&widget)) return combo->lineEdit();
  // QAbstractSpinBox keeps its line edit accessor protected, so the edit is found as a child.
  if (qobject_cast<QAbstractSpinBox*>(&widget)) return widget.findChild<QLineEdit*>();
  return nullptr;
}

}  // namespace

void runClipboardAction(ui::ClipboardAction action) {
  QWidget* focused = QApplication::focusWidget();
  if (!focused) return;
  if (QLineEdit* line = editedLine(*focused)) return act(*line, action);
  if (auto* text = qobject_cast<QPlainTextEdit*>(focused)) act(*text, action);
}

}  // namespace rt::qt
