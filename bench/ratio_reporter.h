// The console report of a benchmark that runs each operation on a small and a large table in the
// same run: after the usual report, each operation's median on the large table over its median
// on the small one. Benchmarks register their operations with the table size as their argument.
#pragma once

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_main.h"

namespace bench {

class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  RatioReporter(int small, int large) : small_(small), large_(large) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name;
      int rows = std::stoi(run.run_name.args);
      medians_[name][rows] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, bySize] : medians_) {
      if (!bySize.count(small_) || !bySize.count(large_)) continue;
      std::cout << name << ": median " << bySize.at(large_) << " us at " << large_ << " rows, " << bySize.at(small_)
                << " us at " << small_ << " rows, ratio " << bySize.at(large_) / bySize.at(small_) << "\n";
    }
  }

 private:
  int small_, large_;
  std::map<std::string, std::map<int, double>> medians_;
};

}  // namespace bench
