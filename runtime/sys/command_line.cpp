/*
 * Splits command-line texts into words and keeps the program's own command line. The stored line
 * sits behind a mutex and is handed out as a copy, so a reader's words stay the same when the line
 * is set again.
 */
#include "runtime/sys/command_line.h"

#include <mutex>

namespace rt {

namespace {

std::mutex lineMutex;
CommandLine programLine;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string unquoteWhole(std::string_view word) {
  // The first quote after the opening one must be the last character: "a b" loses its quotes,
  // while "a"b"c" keeps them, its second quote being at index 2 and not 6.
  if (word.size() >= 2 && word.find('"', 1) == word.size() - 1 && word.starts_with('"'))
    word = word.substr(1, word.size() - 2);
  return std::string(word);
}

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view text) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (true) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    if (pos == text.size()) return words;
    std::string word;
    bool quoted = false;
    for (; pos < text.size() && (quoted || !isBlank(text[pos])); ++pos) {
      if (text[pos] == '"') quoted = !quoted;
      word += text[pos];
    }
    words.push_back(unquoteWhole(word));
  }
}

CommandLine::CommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) words_.emplace_back(argv[i]);
}

std::string CommandLine::word(std::size_t n) const {
  return n >= 1 && n <= words_.size() ? words_[n - 1] : std::string();
}

void setCommandLine(CommandLine line) {
  std::lock_guard lock(lineMutex);
  programLine = std::move(line);
}

CommandLine commandLine() {
  std::lock_guard lock(lineMutex);
  return programLine;
}

}  // namespace rt
