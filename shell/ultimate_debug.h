// The debug log: trace lines to the debugger output (debug_output.h) and, when switched on, with a
// date and time stamp to a text file; the names of window events.
//
// WriteDebugLine splits a message at its line breaks (CR LF) into lines; each goes to the file
// ("[mm/dd/yyyy-hh:mm]- text", at most 512 characters, the file named by ASCIIFILENAME relative
// to the current directory, appended and closed at once) when SAVETOFILE is set, and to the
// debugger output unless DEBUGOFF is set. On the debugger output a line goes in pieces of 160
// characters, each as DEBUGPREFIX + procedure text + " " + piece; the pieces after the first but
// the last are indented by three blanks. With DEBUGNOCR a message is one line, breaks included.
//
// GetEventName names an event: the user event names of USEREVENTNAMEQ, the user and application
// ranges ("EVENT:User + 76"), else the run-time's message name of the event plus EVENTOFFSET. The
// constructor calibrates EVENTOFFSET: 40960 when event 1 comes out as "EVENT:ACCEPTED", else the
// offset stored under key "EventOffset" of section "Debuger" in the user's default INI, else the
// first offset that works, which is then stored there (-2 when none does: events are then named
// "EVENT[n]").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"

namespace shell {

struct UserEventName {
  std::int32_t event = 0;
  std::string name;
};

class UltimateDebug {
 public:
  // The run-time's lookup of a message number's name; empty for a number it does not name.
  using MessageLookup = std::function<std::string(std::int64_t message)>;

  // Sets the defaults and calibrates the event offset against `lookup`; without one, against
  // the run-time's own (rt::ui::messageName).
  explicit UltimateDebug(MessageLookup lookup);
  UltimateDebug();

  std::int32_t DEBUGOFF = 0;    // non-zero: no debugger output
  rt::String<20> DEBUGPREFIX;   // in front of every debugger line
  std::int32_t SAVETOFILE = 0;  // non-zero: every line also goes to the file
  rt::String<12> ASCIIFILENAME = "DebugLog.Txt";
  std::int32_t DEBUGNOCR = 0;    // non-zero: a message is one line, not split at its breaks
  double PURGESTARTIME = 0;      // a span of time as a fraction of a day
  std::int32_t EVENTOFFSET = 0;  // added to an event number for the message-name lookup; -2 none works
  const rt::Queue<UserEventName>* USEREVENTNAMEQ = nullptr;  // owned by whoever sets it

  void SetPurgeTime(std::int32_t time);
  void CheckEventOffset();
  void SendToDebugView(std::string_view procedure, std::string_view text);
  void FindEventOffset();
  std::string GetUserEventName(std::int32_t event) const;
  // -1 names the event the calling program thread is serving.
  std::string GetEventName(std::int32_t event) const;
  void WriteDebugLine(std::string_view procedure, std::string_view message);
  // date (today when useToday) + (time - 1) / 8640000 (the clock when useClock), in days.
  static double MakeTimeStamp(std::int32_t date, bool useToday, std::int32_t time, bool useClock);
  // The start-ups call these around setting the prefix and the file name.
  void BeforeSettings() {}
  void AfterSettings() {}

 private:
  bool acceptedNamedWith(std::int32_t offset) const;
  void appendToFile(std::string_view fileLine) const;

  MessageLookup lookup_;
};

// The program's one debug log.
extern UltimateDebug UD;

}  // namespace shell
