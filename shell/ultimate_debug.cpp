/*
 * Writes trace messages to the debugger output and a log file, and turns event numbers into names.
 * WriteDebugLine cuts a message into lines and hands each to the outputs that are switched on. The
 * constructor sets EVENTOFFSET, on which GetEventName relies for events outside the user and
 * application ranges. That calibration logs through WriteDebugLine itself, with the switches as
 * they stand at that moment.
 */
#include "shell/ultimate_debug.h"

#include <fstream>
#include <vector>

#include "runtime/base/date_time.h"
#include "runtime/base/decimal.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/data/read_span.h"
#include "runtime/sys/debug_output.h"
#include "runtime/sys/ini_file.h"
#include "runtime/sys/text_case.h"
#include "runtime/sys/windows_path.h"
#include "runtime/ui/message_names.h"
#include "runtime/ui/session.h"

namespace shell {
namespace {

constexpr std::size_t kBufferSize = 10000;
constexpr std::size_t kChunkSize = 9999;
constexpr std::size_t kPieceSize = 160;
constexpr std::size_t kFileLineSize = 512;
constexpr std::size_t kEventNameSize = 39;
constexpr std::int32_t kDefaultOffset = 40960;
constexpr std::int32_t kOtherOffset = 5120;
constexpr std::int32_t kNoOffset = -2;
constexpr std::int32_t kSearchOffset = -1;

std::string head(std::string_view text, std::size_t size) {
  return std::string(text.substr(0, std::min(text.size(), size)));
}

std::string stamp() {
  return "[" + rt::format(rt::Value::number(rt::today()), "@d17") + "-" +
         rt::format(rt::Value::number(rt::clock()), "@t7") + "]";
}

// The lines of a message: split at each carriage return, which drops it and the character after
// it, chunk by chunk.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size(); start += kChunkSize) {
    std::string_view chunk = rt::clip(text.substr(start, kChunkSize));
    std::size_t from = 0;
    for (std::size_t cr = chunk.find('\r'); cr != std::string_view::npos; cr = chunk.find('\r', from)) {
      lines.emplace_back(chunk.substr(from, cr - from));
      // In "ab\r\ncd" the return is at 2, so "ab" is taken and the next line starts at 4. The
      // bound matters when the return is the chunk's last character: substr throws for a start
      // past the end. A message that ends in a break yields a final empty line.
      from = std::min(cr + 2, chunk.size());
    }
    lines.emplace_back(chunk.substr(from));
  }
  return lines;
}

}  // namespace

// Constructed during static initialisation, so the calibration runs with the default switches:
// debugger output on, file off.
UltimateDebug UD;

UltimateDebug::UltimateDebug() : UltimateDebug(rt::ui::messageName) {}

UltimateDebug::UltimateDebug(MessageLookup lookup) : lookup_(std::move(lookup)) {
  // 30000 gives 29999 / 8640000, about 0.00347 of a day or just under five minutes.
  SetPurgeTime(30000);
  CheckEventOffset();
}

double UltimateDebug::MakeTimeStamp(std::int32_t date, bool useToday, std::int32_t time, bool useClock) {
  if (useToday) date = rt::today();
  if (useClock) time = rt::clock();
  // Time 1 is the start of the day and adds nothing to the date.
  rt::Decimal days = rt::Decimal(date) + rt::Decimal(time - 1) / rt::Decimal(8640000);
  return days.toReal();
}

void UltimateDebug::SetPurgeTime(std::int32_t time) {
  PURGESTARTIME = time > 0 ? MakeTimeStamp(0, false, time, false) : 0;
}

// Asks the lookup directly, so neither the user event names nor the 39-character cut can affect
// the test.
bool UltimateDebug::acceptedNamedWith(std::int32_t offset) const {
  return rt::equalsIgnoreCase(lookup_(std::int64_t{1} + offset), "EVENT:ACCEPTED");
}

void UltimateDebug::CheckEventOffset() {
  // Has to be set before the test, since GetEventName adds it to the event number.
  EVENTOFFSET = kDefaultOffset;
  if (!rt::equalsIgnoreCase(GetEventName(1), "EVENT:ACCEPTED")) FindEventOffset();
}

void UltimateDebug::FindEventOffset() {
  WriteDebugLine("", "SELF.EventOffset is not correct, trying to find a correct value");
  // Tries the other of the two fixed offsets; coming from CheckEventOffset that is 5120. A hit
  // here is not stored in the INI.
  EVENTOFFSET = EVENTOFFSET == kOtherOffset ? kDefaultOffset : kOtherOffset;
  if (acceptedNamedWith(EVENTOFFSET)) return;
  // A missing key reads as -1, which asks for a search. A stored offset that does not work falls
  // through to the search as well.
  EVENTOFFSET = rt::textToLong(rt::getIni("Debuger", "EventOffset", "-1"));
  if (EVENTOFFSET == kNoOffset) {
    WriteDebugLine("", "Stored value for EventOffset indicates no valid offset to be found, not searching");
    return;
  }
  if (EVENTOFFSET == kSearchOffset) {
    WriteDebugLine("", "SELF.EventOffset is not correct, searching for correct value");
  } else if (acceptedNamedWith(EVENTOFFSET)) {
    WriteDebugLine("", "Using stored value for SELF.EventOffset");
    return;
  }
  // Tried in this order, with 8192 to 40959 left out: at most 32768 lookups. Storing -2 on failure
  // spares later runs the search.
  static constexpr std::int32_t ranges[][2] = {{40960, 45055}, {4096, 8191}, {0, 4095}, {45056, 65535}};
  for (const auto& range : ranges) {
    for (std::int32_t offset = range[0]; offset <= range[1]; ++offset) {
      if (acceptedNamedWith(offset)) {
        EVENTOFFSET = offset;
        rt::putIni("Debuger", "EventOffset", std::to_string(offset));
        return;
      }
    }
  }
  WriteDebugLine("", "Could not find a working offset for .EventOffset");
  EVENTOFFSET = kNoOffset;
  rt::putIni("Debuger", "EventOffset", std::to_string(kNoOffset));
}

std::string UltimateDebug::GetUserEventName(std::int32_t event) const {
  if (USEREVENTNAMEQ == nullptr) return {};
  for (const UserEventName& entry : *USEREVENTNAMEQ) {
    if (entry.event == event) return entry.name;
  }
  return {};
}

std::string UltimateDebug::GetEventName(std::int32_t event) const {
  if (event == -1) {
    const rt::ui::ProgramThread* thread = rt::ui::Session::findThisThread();
    event = thread ? thread->event : 0;
  }
  // User names go first; an empty one falls back to the names below. Without a user name, event
  // 1100 gives "EVENT:User + 76" and 33000 gives "EVENT:App + 232".
  std::string name = GetUserEventName(event);
  if (name.empty()) {
    if (event == 1024) {
      name = "EVENT:User";
    } else if (event >= 1025 && event <= 4095) {
      name = "EVENT:User + " + std::to_string(event - 1024);
    } else if (event == 32768) {
      name = "EVENT:App";
    } else if (event >= 32769 && event <= 49151) {
      name = "EVENT:App + " + std::to_string(event - 32768);
    } else if (EVENTOFFSET == kNoOffset) {
      name = "EVENT[" + std::to_string(event) + "]";
    } else {
      // Widened to 64 bits so that a large event number plus the offset cannot overflow.
      name = lookup_(std::int64_t{event} + EVENTOFFSET);
    }
  }
  return head(name, kEventNameSize);
}

void UltimateDebug::SendToDebugView(std::string_view procedure, std::string_view text) {
  std::string lead = std::string(DEBUGPREFIX.clipped()) + std::string(rt::clip(procedure)) + " ";
  std::string_view rest = rt::clip(text);
  int n = 0;
  // Runs at least once, so an empty text still sends the lead. 400 characters go as 160, an
  // indented 160 and a plain 80; exactly 320 go as two pieces without indent.
  do {
    ++n;
    std::string piece;
    if (rest.size() <= kPieceSize) {
      piece = rest;
      rest = {};
    } else {
      piece = (n >= 2 ? "   " : "") + std::string(rest.substr(0, kPieceSize));
      rest = rest.substr(kPieceSize);
    }
    rt::sendDebugOutput(lead + std::string(rt::clip(piece)));
  } while (!rest.empty());
}

void UltimateDebug::appendToFile(std::string_view fileLine) const {
  rt::ResolvedPath file = rt::resolveForCreate(ASCIIFILENAME.clipped());
  if (!file) return;
  // Binary mode keeps the line end a single line feed. The 512-character limit counts the stamp
  // too.
  std::ofstream(file.path, std::ios::app | std::ios::binary) << head(fileLine, kFileLineSize) << '\n';
}

void UltimateDebug::WriteDebugLine(std::string_view procedure, std::string_view message) {
  rt::releaseDueReads();
  if (DEBUGOFF != 0 && SAVETOFILE == 0) return;
  std::string_view text = rt::clip(message.substr(0, std::min(message.size(), kBufferSize)));
  // splitLines gives no lines for an empty text, so an empty message is passed on as one empty
  // line and still reaches the log.
  std::vector<std::string> lines =
      DEBUGNOCR != 0 || text.empty() ? std::vector<std::string>{std::string(text)} : splitLines(text);
  for (const std::string& line : lines) {
    // Only an empty message gets the bare stamp; a blank line inside a message is a line too.
    if (SAVETOFILE != 0) appendToFile(text.empty() ? stamp() : stamp() + "- " + line);
    if (DEBUGOFF == 0) SendToDebugView(procedure, line);
  }
}

}  // namespace shell
