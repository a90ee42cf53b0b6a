// KEFTP.EXE of this tool set: extracts one member of a zip archive into the current directory.
//
//   keftp UnZip("O:\KELVO\_System\NEWDATA.ZIP","","","BKVLK.BTV","SKIP")
//
// The archive is a Windows path, found through the installation's drive map. The member is
// matched by name without regard to case, whatever folder it is stored under, and written under
// its base name only. It is written to a temporary name and renamed into place once whole and
// checked, so a failed extraction leaves no partial file. "SKIP" keeps a file already there.
// A stored path that is absolute, has a ".." part or is a link is refused: nothing is written.
// Exit status 0 only when the member was written; otherwise a line on standard error says why.
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sys/file_services.h"
#include "runtime/sys/text_case.h"
#include "runtime/sys/windows_path.h"

namespace {

enum ExitStatus : int { written = 0, kept = 1, badCommand = 2, noArchive = 3, noMember = 4, refused = 5, failed = 6 };

int fail(int status, const std::string& why) {
  std::fprintf(stderr, "keftp: %s\n", why.c_str());
  return status;
}

// The quoted arguments of UnZip("a","b",...); false when the text is not such a call.
bool unzipArguments(std::string_view text, std::vector<std::string>& arguments) {
  constexpr std::string_view head = "UNZIP(";
  if (text.size() < head.size() + 1 || rt::upperAscii(text.substr(0, head.size())) != head || text.back() != ')')
    return false;
  std::string_view rest = text.substr(head.size(), text.size() - head.size() - 1);
  while (!rest.empty()) {
    if (rest.front() != '"') return false;
    std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return false;
    arguments.emplace_back(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
    if (rest.empty()) break;
    if (rest.front() != ',') return false;
    rest.remove_prefix(1);
  }
  return true;
}

std::string baseName(std::string_view stored) {
  std::size_t slash = stored.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? stored : stored.substr(slash + 1));
}

// A stored path that would write outside the current directory, or a link.
bool unsafeEntry(zip_t* archive, zip_uint64_t index, std::string_view stored) {
  if (stored.empty() || stored.front() == '/' || stored.front() == '\\') return true;
  if (stored.size() > 1 && stored[1] == ':') return true;
  std::size_t start = 0;
  while (start <= stored.size()) {
    std::size_t end = stored.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = stored.size();
    if (stored.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return true;
  return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// Copies the entry into `file`; false when it cannot be read whole or written.
bool extract(zip_t* archive, zip_uint64_t index, const std::filesystem::path& file) {
  zip_file_t* entry = zip_fopen_index(archive, index, 0);
  if (entry == nullptr) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::vector<char> buffer(64 * 1024);
  zip_int64_t read = 0;
  while ((read = zip_fread(entry, buffer.data(), buffer.size())) > 0) out.write(buffer.data(), read);
  bool whole = read == 0 && zip_fclose(entry) == 0;
  if (read != 0) zip_fclose(entry);
  out.close();
  return whole && out.good();
}

int unzip(const std::vector<std::string>& arguments) {
  if (arguments.size() != 5 || !arguments[1].empty() || !arguments[2].empty() || arguments[3].empty())
    return fail(badCommand, "expected UnZip(\"archive\",\"\",\"\",\"member\",\"SKIP\")");
  const std::string& member = arguments[3];
  if (rt::equalsIgnoreCase(arguments[4], "SKIP") && rt::fileExists(member)) return fail(kept, member + " kept");
  rt::ResolvedPath archivePath = rt::resolveExisting(arguments[0]);
  if (!archivePath) return fail(noArchive, "cannot find " + arguments[0]);
  int error = 0;
  zip_t* archive = zip_open(archivePath.path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return fail(noArchive, "cannot read " + arguments[0]);
  int status = fail(noMember, member + " is not in " + arguments[0]);
  zip_int64_t entries = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    zip_uint64_t index = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(archive, index, 0);
    if (name == nullptr || !rt::equalsIgnoreCase(baseName(name), member)) continue;
    if (unsafeEntry(archive, index, name)) {
      status = fail(refused, std::string("refused to write ") + name);
      break;
    }
    std::filesystem::path target = baseName(name);
    std::filesystem::path temporary = "." + target.string() + "." + std::to_string(::getpid()) + ".part";
    std::error_code ignored;
    if (!extract(archive, index, temporary)) {
      std::filesystem::remove(temporary, ignored);
      status = fail(failed, std::string("cannot extract ") + name);
      break;
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, target, renamed);
    if (renamed) {
      std::filesystem::remove(temporary, ignored);
      status = fail(failed, "cannot write " + target.string());
      break;
    }
    status = written;
    break;
  }
  zip_discard(archive);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command;
  for (int i = 1; i < argc; ++i) command += (i > 1 ? " " : "") + std::string(argv[i]);
  std::vector<std::string> arguments;
  if (!unzipArguments(command, arguments))
    return fail(badCommand, "usage: keftp UnZip(\"archive\",\"\",\"\",\"member\",\"SKIP\")");
  return unzip(arguments);
}
