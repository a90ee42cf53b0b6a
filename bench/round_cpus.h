// The CPU a round of a figure runs on, where both sides do their work on one thread. On a virtual
// machine the CPUs do not all run at one speed: over the same loop one can take half as long again
// as another, and which is slow changes from minute to minute. A side whose thread stays on a slow
// CPU for the whole process, while the other side's lands on a fast one, would measure the CPUs,
// not the work. So such a round pins every thread of the process, and those they start, to one
// CPU for both its sides; the rounds go round the CPUs the process was given.
#pragma once

#include <sched.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The CPUs the process was given when it started.
inline const std::vector<int>& givenCpus() {
  static const std::vector<int> cpus = [] {
    cpu_set_t given;
    CPU_ZERO(&given);
    std::vector<int> list;
    if (sched_getaffinity(0, sizeof given, &given) == 0) {
      for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &given)) list.push_back(cpu);
      }
    }
    return list;
  }();
  return cpus;
}

// Pins every thread of the process to `set`.
inline void pinProcess(const cpu_set_t& set) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    sched_setaffinity(std::stoi(task.path().filename().string()), sizeof set, &set);
  }
}

// Pins the process to round `round`'s CPU: the one after the last round's.
inline void pinToRoundCpu(int round) {
  const std::vector<int>& cpus = givenCpus();
  if (cpus.empty()) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpus[round % cpus.size()], &set);
  pinProcess(set);
}

// Gives the process back every CPU it was given.
inline void unpin() {
  if (givenCpus().empty()) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : givenCpus()) CPU_SET(cpu, &set);
  pinProcess(set);
}

}  // namespace bench
