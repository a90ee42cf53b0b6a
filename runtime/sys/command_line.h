#pragma once
// The command line of a program and the words of command-line texts.
//
// Words are separated by blanks and tabs. A stretch in double quotes keeps its blanks; a word
// that is wholly enclosed in double quotes loses them ("\"C:\My Data\x.txt\"" is one word,
// C:\My Data\x.txt), while quotes inside a word stay as they are (UnZip("a b","x") is one word,
// unchanged). An unclosed quote runs to the end of the text.

#include <string>
#include <string_view>
#include <vector>

namespace rt {

std::vector<std::string> splitCommandLine(std::string_view text);

class CommandLine {
 public:
  CommandLine() = default;
  // The words after the program's name, as the operating system handed them over.
  CommandLine(int argc, const char* const* argv);
  explicit CommandLine(std::vector<std::string> words) : words_(std::move(words)) {}

  // Word n, counted from 1 (the first word after the program's name); empty past the last word.
  std::string word(std::size_t n) const;
  std::size_t count() const { return words_.size(); }

 private:
  std::vector<std::string> words_;
};

// The command line of the running program: main sets it once, everything else reads it.
void setCommandLine(CommandLine line);
CommandLine commandLine();

}  // namespace rt
