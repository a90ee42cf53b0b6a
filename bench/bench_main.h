// The end of every benchmark program's main: the benchmarks registered so far run as the command
// line selects them (Google Benchmark's flags), reported by `reporter` when one is given; an
// argument the library does not know fails the program before anything runs. The harness headers
// (alternated_rounds.h, ratio_reporter.h) include this one.
//
//   int main(int argc, char** argv) {
//     bench::compare(...);
//     return bench::runAll(argc, argv);
//   }
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// Answers the program's exit status.
inline int runAll(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
