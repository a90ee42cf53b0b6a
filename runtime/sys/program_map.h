#pragma once
// The programs that the system starts by their Windows names ("notepad.exe", "Tarvin.exe",
// "KEFTP.EXE") and the Linux commands that stand for them.
//
// The installation configures the map in section "Programs" of its system INI (installation.h):
// each key is a Windows program name, each value the Linux command (words as command_line.h
// splits them; a first word with a "/" that is relative counts from the installation folder).
// Without a key: "notepad.exe" is "xdg-open" (the text opens in the user's viewer), "KEFTP.EXE"
// is "keftp" (the archive helper of this tool set, the one beside the running program when it is
// there, else the one the search path finds), and "Tarvin.exe", the suite's main program,
// has no command until the installation names one. Names ignore case.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class ProgramMap {
 public:
  // The map with the defaults above.
  ProgramMap();

  // Maps a Windows program name to a command; an empty command removes the name.
  void set(std::string_view windowsName, std::vector<std::string> command);

  // The command for a Windows program name or path ("C:\P\KEFTP.EXE" looks up "KEFTP.EXE").
  std::optional<std::vector<std::string>> commandFor(std::string_view windowsProgram) const;

 private:
  std::map<std::string, std::vector<std::string>> commands_;  // keys in upper case
};

}  // namespace rt
