// A figure of the tool set measured against its limit, the same work done the plain way: the two
// run alternately in the same process for 5 rounds (TARVIN_BENCH_ROUNDS changes that), so both meet
// the same load on a shared machine (and where the figure asks, the same CPU: round_cpus.h). Each
// side times only its work, in wall time and in the process's CPU time (every thread's). The
// benchmark reports the round's work time over its limit time: counters "ratio" (the median of the
// rounds, wall time), "ratio_low" and "ratio_high" (the spread), "cpu_ratio" (the median, CPU
// time), "work_ms" and "limit_ms" (the medians); where the figure asks, the minor page faults of
// each side beside them ("work_faults", "limit_faults", the medians, also written after the work
// in the table); its label names the limit and the target; and it appends the row of
// tools/run-benches' table, judged against the target: the wall-time median, or the CPU-time
// median where the target is in CPU.
//
//   bench::compare("GetTax", {.work = "GETTAX x10,000", .limit = "the same statements on libpq", .target = {2}},
//                  [] { return bench::timed([] { ... }); }, [] { return bench::timed([] { ... }); });
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_table.h"
#include "bench/round_cpus.h"

namespace bench {

struct Took {
  double wall = 0;    // seconds
  double cpu = 0;     // seconds of the whole process
  double faults = 0;  // minor page faults of the whole process (memory the system gave it afresh)
};

inline double processMinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_minflt);
}

inline double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The time `work` takes.
template <class Work>
Took timed(Work&& work) {
  double faults = processMinorFaults();
  double cpu = processCpuSeconds();
  auto start = std::chrono::steady_clock::now();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), processCpuSeconds() - cpu,
          processMinorFaults() - faults};
}

// The ratio a figure must keep to: at most `most`, in wall time, or in CPU time where `cpu`. A
// target of 0 judges nothing: the figure is only shown.
struct Target {
  double most = 0;
  bool cpu = false;

  std::string text() const {
    if (most <= 0) return "-";
    char bound[32];
    std::snprintf(bound, sizeof bound, "%g", most);
    return (cpu ? "CPU <= " : "<= ") + std::string(bound);
  }
  // "within" or "OUT" for the medians of a figure's ratios; "-" where there is nothing to judge.
  std::string verdict(double ratio, double cpuRatio) const {
    if (most <= 0) return "-";
    return (cpu ? cpuRatio : ratio) <= most ? "within" : "OUT";
  }
};

struct Figure {
  std::string work;   // what the tool set does, in words
  std::string limit;  // the plain way of doing the same work, in words
  Target target;      // the ratio the work must keep to
  // False where the limit's work runs mostly outside the process (a database server): its CPU
  // ratio then says nothing and is left out of the table (a target in CPU time cannot be set).
  bool cpuComparable = true;
  // True where both sides do their work on one thread, long enough that the CPU it runs on decides
  // its time: each round then runs both on one CPU (round_cpus.h). Where the work hands over from
  // thread to thread, one CPU would change what is measured: its threads run where they land.
  bool oneCpu = false;
  // True where the memory the system gives each side afresh tells how it uses memory: the page
  // faults of both sides are shown beside their times.
  bool faults = false;
};

inline int rounds() {
  const char* text = std::getenv("TARVIN_BENCH_ROUNDS");
  int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : 5;
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Registers the benchmark `name` of one iteration that runs both sides alternately.
inline benchmark::internal::Benchmark* compare(const std::string& name, const Figure& figure,
                                               std::function<Took()> toolSide, std::function<Took()> plainSide) {
  if (figure.target.cpu && !figure.cpuComparable) std::abort();
  auto run = [figure, toolSide = std::move(toolSide), plainSide = std::move(plainSide)](benchmark::State& state) {
    std::vector<double> ratios, cpuRatios, toolWall, plainWall, toolFaults, plainFaults;
    for (auto _ : state) {
      for (int round = 0; round < rounds(); ++round) {
        if (figure.oneCpu) pinToRoundCpu(round);
        Took tool = toolSide();
        Took plain = plainSide();
        ratios.push_back(tool.wall / plain.wall);
        cpuRatios.push_back(tool.cpu / plain.cpu);
        toolWall.push_back(tool.wall);
        plainWall.push_back(plain.wall);
        toolFaults.push_back(tool.faults);
        plainFaults.push_back(plain.faults);
      }
      if (figure.oneCpu) unpin();
      state.SetIterationTime(median(toolWall));
    }
    double ratio = median(ratios);
    double cpuRatio = figure.cpuComparable ? median(cpuRatios) : -1;
    std::string work = figure.work;
    if (figure.faults) {
      char faults[96];
      std::snprintf(faults, sizeof faults, " (page faults %.0f, limit %.0f)", median(toolFaults), median(plainFaults));
      work += faults;
      state.counters["work_faults"] = median(toolFaults);
      state.counters["limit_faults"] = median(plainFaults);
    }
    TableRow row{.work = work,
                 .ratio = ratio,
                 .low = *std::min_element(ratios.begin(), ratios.end()),
                 .high = *std::max_element(ratios.begin(), ratios.end()),
                 .cpuRatio = cpuRatio,
                 .limit = figure.limit,
                 .target = figure.target.text(),
                 .verdict = figure.target.verdict(ratio, cpuRatio)};
    state.counters["ratio"] = row.ratio;
    state.counters["ratio_low"] = row.low;
    state.counters["ratio_high"] = row.high;
    if (figure.cpuComparable) state.counters["cpu_ratio"] = row.cpuRatio;
    state.counters["work_ms"] = median(toolWall) * 1000;
    state.counters["limit_ms"] = median(plainWall) * 1000;
    state.SetLabel("against " + figure.limit + "; target " + row.target + ": " + row.verdict);
    appendTableRow(row);
  };
  return benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace bench
