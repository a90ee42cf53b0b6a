#include "runtime/data/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/read_span.h"
#include "runtime/sys/windows_path.h"

namespace rt {

namespace {

// The next line from `offset` without its line end; false at the end of the file.
bool readLine(std::FILE* file, long& offset, std::string& line) {
  if (std::fseek(file, offset, SEEK_SET) != 0) return false;
  line.clear();
  int c = 0;
  bool any = false;
  while ((c = std::fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!any) return false;
  offset = std::ftell(file);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Opens an existing file for reading and appending: every write goes to the file's end (O_APPEND), so
// adding a line needs no look for the end first. A file gone since its name was found stays gone:
// unlike fopen's "a", this never creates one.
std::FILE* openForAppending(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "a+b");
  if (file == nullptr) ::close(fd);
  return file;
}

}  // namespace

TextFile::TextFile(const TableDecl& decl, std::byte* record, std::size_t recordSize)
    : decl_(decl), record_(record), size_(recordSize) {
  if (recordSize != decl.layout->size) throw std::logic_error("record buffer does not match its declaration");
}

void TextFile::open() {
  releaseDueReads();
  if (file_ != nullptr) {
    setError(errFileAlreadyOpen);
    return;
  }
  name_ = decl_.fileName();
  ResolvedPath resolved = resolveExisting(name_);
  if (!resolved) {
    setError(resolved.error);
    return;
  }
  file_ = openForAppending(resolved.path);
  if (file_ == nullptr) file_ = std::fopen(resolved.path.c_str(), "rb");
  if (file_ == nullptr) {
    setError(errAccessDenied);
    return;
  }
  readAt_ = 0;
  clearError();
}

void TextFile::create() {
  releaseDueReads();
  if (file_ != nullptr) {
    setError(errFileAlreadyOpen);
    return;
  }
  name_ = decl_.fileName();
  ResolvedPath resolved = resolveForCreate(name_);
  if (!resolved) {
    setError(resolved.error);
    return;
  }
  std::FILE* created = std::fopen(resolved.path.c_str(), "wb");
  if (created == nullptr) {
    setError(errAccessDenied);
    return;
  }
  std::fclose(created);
  clearError();
}

void TextFile::close() {
  if (file_ == nullptr) return;
  bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed) return setDriverError("0", "close failed");
  clearError();
}

void TextFile::set() {
  if (file_ == nullptr) return setError(errFileNotOpen);
  readAt_ = 0;
  clearError();
}

void TextFile::next() {
  releaseDueReads();
  if (file_ == nullptr) return setError(errFileNotOpen);
  std::string line;
  if (!readLine(file_, readAt_, line)) return setError(errRecordNotAvailable);
  assignBytes(record_, size_, line);
  clearError();
}

void TextFile::add() {
  releaseDueReads();
  if (file_ == nullptr) return setError(errFileNotOpen);
  std::string_view text = clip({reinterpret_cast<const char*>(record_), size_});
  // The flush ends a read the stream may be in, as a switch to writing needs; the line then goes to
  // the file's end in one write.
  bool written = std::fflush(file_) == 0 && std::fwrite(text.data(), 1, text.size(), file_) == text.size() &&
                 std::fputs("\r\n", file_) >= 0 && std::fflush(file_) == 0;
  if (!written) return setDriverError("0", "write failed");
  clearError();
}

std::int64_t TextFile::records() {
  if (file_ == nullptr) {
    setError(errFileNotOpen);
    return 0;
  }
  std::int64_t count = 0;
  long offset = 0;
  std::string line;
  while (readLine(file_, offset, line)) ++count;
  clearError();
  return count;
}

}  // namespace rt
