// The card-processing and bank support tables from their old sets, every field by name: terminals
// `BKvtz` (set 3 gets the default terminal host and port), merchants `BKvty`, stored card
// transactions `BKvcg` (the same bytes, now in a file encrypted with its owner password),
// reader stations `BKvtu` (set 2 points its EMV terminal at terminal 2) and the replenishment
// settings `BKsup`, numbered 1, 2, 3 ... in the order of the old file.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

// The terminal host that terminals from set 3 are given, and its port.
inline constexpr std::string_view defaultTerminalHost = "127.0.0.1";
inline constexpr std::int64_t defaultTerminalPort = 10009;

extern const Conversion ConvertBKvtzSet3;
extern const Conversion ConvertBKvtzSet2;
extern const Conversion ConvertBKvtzSet1;
extern const Conversion ConvertBKvtySet2;
extern const Conversion ConvertBKvtySet1;
extern const Conversion ConvertBKvcgSet1;
extern const Conversion ConvertBKvtuSet2;
extern const Conversion ConvertBKvtuSet1;
extern const Conversion ConvertBKsupSet1;

}  // namespace conv
