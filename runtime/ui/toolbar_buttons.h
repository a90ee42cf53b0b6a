// The record buttons of an application frame's tool bar.
//
// A frame's tool bar carries these buttons under fixed control numbers. Pressing one reaches the
// active window of the frame as an Accepted event on that number, so a browse or form handles a
// tool bar button the way it handles a button of its own.
#pragma once

namespace rt::ui::toolbar {

inline constexpr int Insert = 2000;
inline constexpr int Change = 2001;
inline constexpr int Delete = 2002;
inline constexpr int NextParent = 2004;       // "Go to next parent record"
inline constexpr int Parent = 2005;           // "Go to parent record"
inline constexpr int NextSimilar = 2006;      // "Go to next similar record"
inline constexpr int PreviousSimilar = 2007;  // "Go to previous similar record"
inline constexpr int Next = 2008;             // "Go to next record"
inline constexpr int Previous = 2009;         // "Go to previous record"
inline constexpr int History = 2011;          // the focused field's value in the last record saved
inline constexpr int Help = 2012;

}  // namespace rt::ui::toolbar
