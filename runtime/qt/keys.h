// The run-time's key codes (see runtime/ui/events.h) for Qt's keys and mouse buttons, and back.
#pragma once

#include <QKeyEvent>
#include <QKeySequence>

namespace rt::qt {

// The key code of a key press with its modifiers; 0 for a key that has none (a lone modifier).
int keyCode(const QKeyEvent& event);
// The character the key typed, 0 when it typed none.
int keyChar(const QKeyEvent& event);
// The key code of a mouse button: left, right, or left double-click; 0 for the others.
int mouseCode(Qt::MouseButton button, bool double_click);
// The key sequence of a key code, for menu accelerators; empty when Qt has no such key.
QKeySequence keySequence(int code);

}  // namespace rt::qt
