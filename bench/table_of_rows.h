// The set-ups the browse and form benchmarks share: a scratch installation whose one large table
// holds a given count of records, made once a run for each table and count; and page downs in a
// browse's list.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/ui/headless.h"
#include "tools/fixture/installation_builder.h"

namespace bench {

// The scratch installations made in a run, by table and count, each removed with all it holds
// when the program ends.
class MadeInstallations {
 public:
  MadeInstallations() = default;
  MadeInstallations(const MadeInstallations&) = delete;
  MadeInstallations& operator=(const MadeInstallations&) = delete;
  ~MadeInstallations() {
    std::error_code ignored;
    for (const auto& [key, folder] : folders) std::filesystem::remove_all(folder, ignored);
  }

  std::map<std::pair<std::string, int>, std::filesystem::path> folders;
};

// A scratch installation: `empty` gives it its tables, all empty; then `rows` records are added
// to the table of `decl` in one stream, record i (from 1) filled by `fill`. The same table and
// count give the same folder again; every one is removed when the program ends.
template <class Record, class Fill>
std::filesystem::path installationWithRows(const rt::TableDecl& decl, int rows,
                                           const std::function<void(fixture::InstallationBuilder&)>& empty, Fill fill) {
  static MadeInstallations made;
  auto key = std::make_pair(std::string(decl.label), rows);
  if (auto it = made.folders.find(key); it != made.folders.end()) return it->second;
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvin_bench_XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  made.folders[key] = folder;
  fixture::InstallationBuilder builder(folder);
  empty(builder);
  Record record;
  rt::Table table(decl, record);
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  table.open();
  table.stream();
  for (int i = 1; i <= rows; ++i) {
    fill(record, i);
    table.add();
  }
  table.flush();
  table.close();
  std::filesystem::current_path(old);
  if (rt::errorCode() != 0) std::abort();
  return folder;
}

// A browse procedure started in `folder`, on the tab `tab` when one is given.
inline std::unique_ptr<rt::ui::Headless> openBrowse(const std::filesystem::path& folder, void (*procedure)(),
                                                    std::string_view tab = {}) {
  std::filesystem::current_path(folder);
  auto ui = std::make_unique<rt::ui::Headless>(procedure);
  if (!tab.empty()) ui->active().press(tab);
  return ui;
}

// Page downs in the list "?LIST", back to its top every 50 pages (untimed) to stay clear of the
// end of a small table.
inline void pageDowns(benchmark::State& state, rt::ui::HeadlessWindow w) {
  int moves = 0;
  for (auto _ : state) {
    if (++moves % 50 == 0) {
      state.PauseTiming();
      w.scroll("?LIST", rt::ui::Event::ScrollTop);
      state.ResumeTiming();
    }
    w.scroll("?LIST", rt::ui::Event::PageDown);
  }
}

}  // namespace bench
