// How text columns of tables compare: without regard to case, for every script.
//
// Two texts compare code point by code point after Unicode simple case folding ("été" equals
// "ÉTÉ", "Straße" sorts among the S); the whole length counts, NUL bytes included, and a text
// that is the start of another sorts first. ASCII texts keep the order of a byte comparison of
// their lower-case forms. A byte of no valid UTF-8 sequence compares as one character of its own
// (between U+D7FF and U+E000), so the order stays total and stable for any bytes.
//
// The storage registers this comparison as the collation NOCASE of every connection, in place of
// the ASCII-only one, so that the files' schemas stay as they are. `keyCollationMark` names this
// comparison in a file's metadata: indexes built under another comparison are rebuilt.
#pragma once

#include <string_view>

namespace rt {

inline constexpr std::string_view keyCollationMark = "unicode simple case folding 1";

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compareFolded(std::string_view a, std::string_view b);

}  // namespace rt
