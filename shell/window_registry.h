// The thread registry G:THREAD: one entry per open window procedure, in the order of (thread
// number, window instance). A window's instance is the lowest number from 1 that no other
// registered window of its thread holds. Program threads use it one at a time under the run-time
// lock, which is all the locking it needs.
#pragma once

#include <cstdint>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"

namespace shell {

struct ThreadEntry {
  rt::String<30> PROCEDURENAME;
  std::uint16_t WINDOWINSTANCE = 0;
  // The run-time's thread number whole: a byte would make thread 257 another window of thread 1.
  std::int32_t THREADNUMBER = 0;
  std::uint8_t LOCKED = 0;
  rt::String<255> LOCKMESSAGE;
};

extern rt::Queue<ThreadEntry> G_THREAD;

// Registers the calling thread's window procedure; answers its window instance.
std::uint16_t RegisterWindow(std::string_view procedureName);
// Removes the calling thread's entry of that instance, when there is one.
void UnregisterWindow(std::uint16_t windowInstance);

}  // namespace shell
