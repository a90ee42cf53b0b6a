// Event numbers and key codes of the window procedures.
//
// Field events (1..) concern one control, window events (513..) the window. User events start
// at 1024 and application events at 32768; a program may post any of them.
//
// A key code is the key's number plus modifiers: Shift 100h, Ctrl 200h, Alt 400h. Keys are
// numbered as the common PC key numbers (letters 'A'..'Z', digits '0'..'9', Enter 13, Esc 27,
// F1 112 ...); the mouse buttons are 1 left, 2 right and 5 a left double-click.
#pragma once

#include <string_view>
#include <utility>

namespace rt::ui {

namespace Event {
inline constexpr int Accepted = 1;
inline constexpr int NewSelection = 2;
inline constexpr int ScrollUp = 3;
inline constexpr int ScrollDown = 4;
inline constexpr int PageUp = 5;
inline constexpr int PageDown = 6;
inline constexpr int ScrollTop = 7;
inline constexpr int ScrollBottom = 8;
// Pointer events of an immediate region: the mouse position and key code come with them.
inline constexpr int MouseDown = 9;
inline constexpr int MouseUp = 10;
inline constexpr int MouseMove = 13;
inline constexpr int AlertKey = 15;
inline constexpr int Drag = 18;        // to the source: its drag was dropped on a matching target
inline constexpr int Drop = 19;        // to the target: a matching drag was dropped on it
inline constexpr int ScrollDrag = 20;  // the list's thumb was dragged; the thumb property holds 0..100
inline constexpr int TabChanging = 21;
inline constexpr int Expanded = 24;    // a tree row was opened
inline constexpr int Contracted = 25;  // a tree row was closed
inline constexpr int Rejected = 26;
inline constexpr int Selected = 257;
inline constexpr int Selecting = 258;
inline constexpr int CloseWindow = 513;
inline constexpr int CloseDown = 514;
inline constexpr int OpenWindow = 515;
inline constexpr int LoseFocus = 517;
inline constexpr int GainFocus = 518;
inline constexpr int Timer = 523;
inline constexpr int Completed = 549;
// Another program's request (dde_channel.h); `ddeValue()` gives its text.
inline constexpr int DdeCommand = 556;
inline constexpr int Sized = 561;
inline constexpr int Refresh = 1023;  // the refresh a window posts to itself after a resize
inline constexpr int User = 1024;
inline constexpr int App = 32768;

// Field events concern a control; the others the window.
constexpr bool isFieldEvent(int e) { return e > 0 && e < CloseWindow; }
}  // namespace Event

namespace Key {
inline constexpr int Shift = 0x100;
inline constexpr int Ctrl = 0x200;
inline constexpr int Alt = 0x400;

inline constexpr int MouseLeft = 1;
inline constexpr int MouseRight = 2;
inline constexpr int MouseLeft2 = 5;  // double-click
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int Space = 32;
inline constexpr int PgUp = 33;
inline constexpr int PgDn = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Apps = 93;
inline constexpr int CtrlEnter = Ctrl + Enter;  // 525
inline constexpr int CtrlLeft = Ctrl + Left;
inline constexpr int CtrlUp = Ctrl + Up;
inline constexpr int CtrlRight = Ctrl + Right;
inline constexpr int CtrlDown = Ctrl + Down;
inline constexpr int AltF4 = Alt + 115;

// F1..F12 for n = 1..12.
constexpr int F(int n) { return 111 + n; }
// The key code of a letter or digit with the given modifiers: letter('H', Ctrl) is Ctrl+H.
constexpr int letter(char c, int modifiers = 0) { return modifiers + ((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c); }
// The key code of the key that types character `c` on the standard keyboard, Shift included:
// 'a' is 'A', 'A' Shift+'A', '!' Shift+'1', '.' 190, '-' 189; 0 for a character no key types.
// A typed '.' or '-' is so told from Delete (46) and Insert (45); its key character says which
// character it typed.
constexpr int ofChar(char c) {
  constexpr std::string_view shifted_digits = ")!@#$%^&*(";
  // Punctuation keys by number, each typing its first character, with Shift its second.
  constexpr std::pair<int, std::string_view> punctuation[] = {{186, ";:"},  {187, "=+"}, {188, ",<"}, {189, "-_"},
                                                              {190, ".>"},  {191, "/?"}, {192, "`~"}, {219, "[{"},
                                                              {220, "\\|"}, {221, "]}"}, {222, "'\""}};
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return letter(c);
  if (c >= 'A' && c <= 'Z') return letter(c, Shift);
  if (c == ' ') return Space;
  if (auto at = shifted_digits.find(c); at != std::string_view::npos) return Shift + '0' + static_cast<int>(at);
  for (const auto& [code, chars] : punctuation) {
    if (chars[0] == c) return code;
    if (chars[1] == c) return Shift + code;
  }
  return 0;
}
constexpr bool isMouse(int code) { return code >= MouseLeft && code <= MouseLeft2; }
}  // namespace Key

// Message box buttons; a box answers the button pressed. Icons are names the front maps.
namespace Button {
inline constexpr int Ok = 1;
inline constexpr int Yes = 2;
inline constexpr int No = 4;
inline constexpr int Retry = 16;
inline constexpr int Cancel = 64;
}  // namespace Button

namespace Icon {
inline constexpr const char* None = "";
inline constexpr const char* Exclamation = "Exclamation";
inline constexpr const char* Question = "Question";
inline constexpr const char* Hand = "Hand";
inline constexpr const char* Asterisk = "Asterisk";
}  // namespace Icon

}  // namespace rt::ui
