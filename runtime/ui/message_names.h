// The names of the run-time's messages, for traces.
//
// Every event of a window is a message of the run-time; the message's number is the event's
// number plus `message_base` (the accepted event is message 40961, "EVENT:Accepted"). User and
// application events, which a program numbers itself, have no names here.
#pragma once

#include <cstdint>
#include <string>

namespace rt::ui {

inline constexpr std::int64_t message_base = 40960;

// The name of message `number`; empty for a number that is no message of the run-time.
std::string messageName(std::int64_t number);

}  // namespace rt::ui
