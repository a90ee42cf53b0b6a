/*
 * Translates between Qt's key numbers and the run-time's codes, which hold a key in the low byte
 * and Shift, Ctrl and Alt as flags. One direction serves key and mouse events, the other builds
 * menu accelerators. Both go through the same table of named keys and use 0 for a key without a
 * counterpart.
 */
#include "runtime/qt/keys.h"

#include <array>
#include <utility>

#include "runtime/ui/events.h"

namespace rt::qt {
namespace {

namespace Key = ui::Key;

// Keys whose numbers differ from Qt's; letters and digits share theirs, and the keys that type
// other characters are numbered after the character (Key::ofChar).
constexpr std::array<std::pair<int, int>, 18> named_keys{{
    {Qt::Key_Backspace, Key::Backspace},
    {Qt::Key_Tab, Key::Tab},
    {Qt::Key_Backtab, Key::Tab},
    {Qt::Key_Return, Key::Enter},
    {Qt::Key_Enter, Key::Enter},
    {Qt::Key_Escape, Key::Esc},
    {Qt::Key_PageUp, Key::PgUp},
    {Qt::Key_PageDown, Key::PgDn},
    {Qt::Key_End, Key::End},
    {Qt::Key_Home, Key::Home},
    {Qt::Key_Left, Key::Left},
    {Qt::Key_Up, Key::Up},
    {Qt::Key_Right, Key::Right},
    {Qt::Key_Down, Key::Down},
    {Qt::Key_Insert, Key::Insert},
    {Qt::Key_Delete, Key::Delete},
    {Qt::Key_Menu, Key::Apps},
    {Qt::Key_Pause, 19},
}};

// Qt numbers the keys of printable characters by the character they type (Shift+1 is
// Qt::Key_Exclam), and its letters in capitals.
bool isCharacterKey(int qt_key) { return qt_key >= Qt::Key_Space && qt_key <= Qt::Key_AsciiTilde; }

int plainCode(int qt_key) {
  if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)) return qt_key;
  // Qt numbers its function keys in a row, so F3 is two past F1 and gives Key::F(3).
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return Key::F(qt_key - Qt::Key_F1 + 1);
  if (isCharacterKey(qt_key)) return Key::ofChar(static_cast<char>(qt_key));
  for (auto [qt, code] : named_keys) {
    if (qt == qt_key) return code;
  }
  return 0;
}

int qtKey(int plain) {
  if ((plain >= 'A' && plain <= 'Z') || (plain >= '0' && plain <= '9')) return plain;
  if (plain >= Key::F(1) && plain <= Key::F(12)) return Qt::Key_F1 + plain - Key::F(1);
  // Key::ofChar is reversed by trying each printable character; where several share a code, the
  // one with the lowest number is answered.
  for (int c = Qt::Key_Space; c <= Qt::Key_AsciiTilde; ++c) {
    if (Key::ofChar(static_cast<char>(c)) == plain) return c;
  }
  // The first match wins, so the table's order matters: Enter comes back as Key_Return and Tab as
  // Key_Tab, not Key_Backtab.
  for (auto [qt, code] : named_keys) {
    if (code == plain) return qt;
  }
  return 0;
}

}  // namespace

int keyCode(const QKeyEvent& event) {
  int code = plainCode(event.key());
  // Tested before the flags are added, or Shift pressed alone would come out as a code.
  if (code == 0) return 0;
  Qt::KeyboardModifiers m = event.modifiers();
  // A character key's code may hold Shift already: '!' is Shift+1.
  if (m & Qt::ShiftModifier || event.key() == Qt::Key_Backtab) code |= Key::Shift;
  if (m & Qt::ControlModifier) code |= Key::Ctrl;
  if (m & Qt::AltModifier) code |= Key::Alt;
  return code;
}

int keyChar(const QKeyEvent& event) {
  QString text = event.text();
  if (text.size() != 1 || event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
  char16_t c = text.front().unicode();
  // Keeps what fits one byte and is no control character below 0x20 or 0x7F: 'é' (0xE9) passes,
  // while '€' (0x20AC) gives 0.
  return c >= 0x20 && c != 0x7F && c < 0x100 ? c : 0;
}

// A double click differs from a single one for the left button only.
int mouseCode(Qt::MouseButton button, bool double_click) {
  if (button == Qt::LeftButton) return double_click ? Key::MouseLeft2 : Key::MouseLeft;
  if (button == Qt::RightButton) return Key::MouseRight;
  return 0;
}

QKeySequence keySequence(int code) {
  // The mask strips the modifier flags, which are added again below in Qt's own form.
  int key = qtKey(code & 0xFF);
  if (key == 0) return {};
  int modifiers = 0;
  if (code & Key::Shift) modifiers |= Qt::SHIFT;
  if (code & Key::Ctrl) modifiers |= Qt::CTRL;
  if (code & Key::Alt) modifiers |= Qt::ALT;
  return QKeySequence(key | modifiers);
}

}  // namespace rt::qt
