// The set-up the conversion benchmarks share: a scratch suite installation (the current directory
// from then on) with the one company C1 on drive O ("O:\DATA\C1") as the converter expects it, old
// files kept pristine beside the table files, and a silent run of `merlu C1 EXIT SILENT`.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "bench/alternated_rounds.h"
#include "tests/conversion/conversion_test_support.h"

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

}  // namespace bench
