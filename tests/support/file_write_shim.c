/* A preloaded library (LD_PRELOAD) that counts a program's file-writing calls and can end the
 * program, or fill its disk, just before one of them: the crash and full-disk tests of the
 * converter put it in front of `merlu`. Counted are the writes to regular files (write, pwrite,
 * pwrite64, writev, pwritev), ftruncate, rename, renameat, link, unlink, unlinkat and remove.
 *
 *   TARVIN_SHIM_KILL_AT=<n>   SIGKILL before the n-th counted call (1 is the first)
 *   TARVIN_SHIM_FULL_AT=<n>   from the n-th counted call on, no file may grow past
 *                             TARVIN_SHIM_FULL_BYTES (RLIMIT_FSIZE, SIGXFSZ ignored): the writes
 *                             fail with EFBIG, as on a full disk
 *   TARVIN_SHIM_TRACE=<file>  one line per counted call: its number, its name and the file
 *                             (the number of calls at the end is the last line's)
 *   TARVIN_SHIM_SLOW_FILE=<name> and TARVIN_SHIM_SLOW_MS=<ms>: every close of a descriptor of the
 *                             file of that last name (any case) returns only ms later, as on a
 *                             busy machine whose scheduler lets the program wait (not counted)
 *
 * Calls of several threads are numbered in the order they take their number. The sanitizers
 * intercept the same calls, so the sanitizer build does not run the tests that preload this. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static atomic_long calls;

/* The system's own function of that name, found once. */
#define REAL(name)                              \
  static __typeof__(&name) real_##name = NULL; \
  if (real_##name == NULL) real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)


static long setting(const char* name) {
  const char* value = getenv(name);
  return value != NULL ? atol(value) : 0;
}

static void trace(long number, const char* call, const char* file) {
  const char* path = getenv("TARVIN_SHIM_TRACE");
  if (path == NULL) return;
  REAL(write);
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[PATH_MAX + 64];
  int length = snprintf(line, sizeof line, "%ld %s %s\n", number, call, file);
  if (length > 0) real_write(fd, line, (size_t)length < sizeof line ? (size_t)length : sizeof line - 1);
  close(fd);
}

/* Numbers the call and does what the settings ask before it runs. */
static void before(const char* call, const char* file) {
  long number = atomic_fetch_add(&calls, 1) + 1;
  trace(number, call, file);
  if (number == setting("TARVIN_SHIM_KILL_AT")) raise(SIGKILL);
  if (number == setting("TARVIN_SHIM_FULL_AT")) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {(rlim_t)setting("TARVIN_SHIM_FULL_BYTES"), (rlim_t)setting("TARVIN_SHIM_FULL_BYTES")};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
}

/* A write to a regular file counts; to a pipe, a terminal or a socket not. */
static void beforeWrite(const char* call, int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
  char link[64], file[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(link, file, sizeof file - 1);
  file[length > 0 ? length : 0] = '\0';
  before(call, file);
}



ssize_t write(int fd, const void* data, size_t size) {
  REAL(write);
  beforeWrite("write", fd);
  return real_write(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  REAL(pwrite);
  beforeWrite("pwrite", fd);
  return real_pwrite(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
  REAL(pwrite64);
  beforeWrite("pwrite64", fd);
  return real_pwrite64(fd, data, size, offset);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
  REAL(writev);
  beforeWrite("writev", fd);
  return real_writev(fd, parts, count);
}

ssize_t pwritev(int fd, const struct iovec* parts, int count, off_t offset) {
  REAL(pwritev);
  beforeWrite("pwritev", fd);
  return real_pwritev(fd, parts, count, offset);
}

int ftruncate(int fd, off_t length) {
  REAL(ftruncate);
  beforeWrite("ftruncate", fd);
  return real_ftruncate(fd, length);
}

int rename(const char* from, const char* to) {
  REAL(rename);
  before("rename", to);
  return real_rename(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  REAL(renameat);
  before("renameat", to);
  return real_renameat(fromFolder, from, toFolder, to);
}

int link(const char* from, const char* to) {
  REAL(link);
  before("link", to);
  return real_link(from, to);
}

/* True when `fd` is open on a regular file whose last name is `name`, without regard to case. */
static int opensFile(int fd, const char* name) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  char path[64], file[PATH_MAX];
  snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(path, file, sizeof file - 1);
  if (length <= 0) return 0;
  file[length] = '\0';
  const char* last = strrchr(file, '/');
  return strcasecmp(last != NULL ? last + 1 : file, name) == 0;
}

int close(int fd) {
  REAL(close);
  const char* slow = getenv("TARVIN_SHIM_SLOW_FILE");
  int slowed = slow != NULL && opensFile(fd, slow);
  int result = real_close(fd);
  if (slowed) usleep((useconds_t)setting("TARVIN_SHIM_SLOW_MS") * 1000);
  return result;
}

int unlink(const char* file) {
  REAL(unlink);
  before("unlink", file);
  return real_unlink(file);
}

int remove(const char* file) {
  REAL(remove);
  before("remove", file);
  return real_remove(file);
}

int unlinkat(int folder, const char* file, int flags) {
  REAL(unlinkat);
  before("unlinkat", file);
  return real_unlinkat(folder, file, flags);
}
