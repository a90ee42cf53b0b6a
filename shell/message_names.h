// The message-name lookup of the run-time for the debug log: a window event as a message number
// (the event number plus 40960) named as the debug log shows it ("EVENT:Accepted"). The run-time
// names its events by number only, so the shell keeps the names of the events it knows.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

inline constexpr std::int32_t kMessageBase = 40960;

// The name of a message number, or an empty text for a number that names no event.
std::string nameMessage(std::int64_t message);

}  // namespace shell
