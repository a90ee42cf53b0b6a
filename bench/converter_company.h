// The set-up the conversion benchmarks share: a scratch suite installation (the current directory
// from then on) with the one company C1 on drive O ("O:\DATA\C1") as the converter expects it, old
// files kept pristine beside the table files, old ledger files of any size, and a silent run of
// `merlu C1 EXIT SILENT`, also in a process of its own that knows no key of an encrypted file, as
// `merlu` started afresh.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "bench/alternated_rounds.h"
#include "runtime/data/derived_keys.h"
#include "runtime/data/errors.h"
#include "tests/conversion/conversion_test_support.h"
#include "tests/support/child_process.h"

namespace bench {

struct ConverterCompany {
  shelltest::Installation suite;
  std::filesystem::path folder = suite.folder() / "DATA/C1";

  ConverterCompany() {
    const LocationRecord company = fixture::company("C1", "Demo Company", "O:\\DATA\\C1");
    convtest::converterInstallation(suite.build(), std::span<const LocationRecord>(&company, 1));
  }

  // The pristine old file `pristine` of the company folder copied over the table file `table`.
  void restore(std::string_view pristine, std::string_view table) const {
    std::filesystem::copy_file(folder / pristine, folder / table, std::filesystem::copy_options::overwrite_existing);
  }
};

// `file` brought to the disk (a folder, too).
inline void flushToDisk(const std::filesystem::path& file, bool folder) {
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0 || fsync(fd) != 0) std::abort();
  close(fd);
}

// `from` copied over `to` as merlu copies its work file: under another name, brought to the disk,
// renamed, and the folder brought to the disk.
inline void copyIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::path temporary = to;
  temporary += ".copying";
  std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing);
  flushToDisk(temporary, false);
  std::filesystem::rename(temporary, to);
  flushToDisk(to.parent_path(), true);
}

// One silent run of `merlu` on C1, its plan set by `plan` after the converter's state is reset:
// its time. A run that does not end, or ends in failure, ends the benchmark.
inline Took convertSilently(const std::function<void()>& plan) {
  convtest::resetConverter({"C1", "EXIT", "SILENT"});
  plan();
  Took took = timed([] {
    rt::ui::Headless ui(convtest::merlu(), std::chrono::minutes(30));
    if (!ui.ended()) std::abort();
  });
  if (conv::ExitStatus != 0) std::abort();
  return took;
}

// `work` in a child process, waited for: the keys it derives for the encrypted files it makes stay
// unknown to this process and to the children it forks later. A failed child ends the benchmark.
inline void inChildProcess(const std::function<void()>& work) {
  fixture::ChildProcess child([&work](const std::function<void()>&) {
    work();
    return 0;
  });
  if (child.wait() != 0) std::abort();
}

// What a run in a process of its own reports.
struct FreshRun {
  Took took;
  std::size_t derivedKeys = 0;  // the keys it derived: one per distinct encrypted file it opened
};

// `run` in a child process, which derives every key it needs as `merlu` started afresh does,
// provided this process derived none for the files the run opens (inChildProcess makes them).
inline FreshRun inFreshProcess(const std::function<Took()>& run) {
  int channel[2];
  if (pipe(channel) != 0) std::abort();
  fixture::ChildProcess child([&run, &channel](const std::function<void()>&) {
    FreshRun result;
    std::size_t before = rt::derivedKeyCount();
    result.took = run();
    result.derivedKeys = rt::derivedKeyCount() - before;
    return write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result) ? 0 : 1;
  });
  close(channel[1]);
  FreshRun result;
  bool reported = read(channel[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
  close(channel[0]);
  if (child.wait() != 0 || !reported) std::abort();
  return result;
}

}  // namespace bench
