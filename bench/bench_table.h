// The table tools/run-benches prints: a benchmark that measures a figure of the tool set appends
// one row to the file named by TARVIN_BENCH_TABLE (nothing when it is unset), as tab-separated
// fields: the work, its ratio with the spread, the CPU ratio, the limit it is measured against, the
// target and whether the figure keeps to it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

struct TableRow {
  std::string work;
  double ratio = 0;  // the median
  double low = 0;    // the spread of the rounds
  double high = 0;
  double cpuRatio = -1;  // negative where the work's CPU time is not the process's to measure
  std::string limit;
  std::string target;
  std::string verdict;  // "within", "OUT", or "-" where there is no target
};

inline std::string figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

inline void appendTableRow(const TableRow& row) {
  const char* file = std::getenv("TARVIN_BENCH_TABLE");
  if (file == nullptr || *file == '\0') return;
  std::ofstream out(file, std::ios::app);
  out << row.work << '\t' << figure(row.ratio) << " (" << figure(row.low) << "-" << figure(row.high) << ")\t"
      << (row.cpuRatio < 0 ? "-" : figure(row.cpuRatio)) << '\t' << row.limit << '\t' << row.target << '\t'
      << row.verdict << '\n';
}

}  // namespace bench
