// Properties of windows, controls and menu items, read and set by number.
//
// The hexadecimal ones are the numbers window procedures name; the others are the run-time's own.
// A number the run-time does not know is kept as it is set, so a later read gives it back.
#pragma once

namespace rt::ui {

enum class Prop : int {
  Text = 1,  // caption of a control or window title; an entry's shown text
  X = 2,
  Y = 3,
  Width = 4,
  Height = 5,
  FontFace = 6,
  FontSize = 7,
  FontColour = 8,
  FontStyle = 9,
  Hidden = 10,
  Disabled = 11,
  Thumb = 12,    // list: the scroll bar's thumb, 0..100
  VScroll = 13,  // list: the vertical scroll bar is on
  Maximised = 14,
  Minimised = 15,
  Resizable = 16,
  Icon = 17,
  Transparent = 18,
  Picture = 19,
  Fill = 20,
  Colour = 21,
  LineWidth = 22,
  Tip = 23,
  From = 24,  // drop list or combo items, "|" between them
  Default = 25,
  ReadOnly = 26,
  Immediate = 27,
  Checked = 28,
  MouseRow = 29,   // list: the row under the pointer at the last key or press on it, 0 none
  Alignment = 30,  // "L", "C", "R", "D" or blank
  Rows = 31,       // list: the rows it shows at once (read only)
  Choice = 32,     // list row, sheet tab, option radio or drop list item chosen, from 1
  Msg = 33,        // the control's status text (ControlState::msg)
  Type = 0x7A11,   // the control type number; 0 when there is no such control or menu item
  Centred = 0x7C06,
  Timer = 0x7C86,         // hundredths of a second
  AcceptAll = 0x7C9A,     // 1 while the window accepts all its controls in one pass
  LineHeight = 0x7CFD,    // list: the row font size
  ColumnWidth = 0x7E04,   // list column (index from 1): its width
  ColumnFormat = 0x7E0A,  // list column: its format text; empty when the list has no such column
};

}  // namespace rt::ui
