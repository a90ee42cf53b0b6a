// `APILogClass`: the progress log of the exports. Each entry is one line appended to "APILog.txt"
// in the thread's data-set folder: the date and time, the thread's user name, the text. In the
// user name and the text each control character is written as \xNN (a line feed as \x0A) and a
// backslash as \\, so that every entry is one line and no text forges another. Lines of several
// threads never mix: each is written whole under a lock. When the host runs visible (its
// first command-line parameter "VISIBLE"), each line also goes to standard error.
//
// The class library's messages, which a program would show in a message box, come here too
// (`NOMESSAGE`): a library loaded by a host shows no window.
#pragma once

#include <string>
#include <string_view>

class APILogClass {
 public:
  void addLogEntry(std::string_view text);
};

// The host runs visible: log lines are echoed to standard error (set per call by the set-up).
void setApiLogVisible(bool visible);

// The message-box replacement: the message, with its caption, into the API log (written as any
// entry's text).
void NOMESSAGE(std::string_view text, std::string_view caption);

// The log file of the thread's data set.
std::string apiLogPath();
