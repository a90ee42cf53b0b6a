// Logical threads of a program (see session.h for how they share the run-time).
//
// Data a program keeps per thread is declared `thread_local`: each logical thread is one OS
// thread for its whole life, so every thread gets its own instance.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace rt::ui {

// Runs `procedure` on a new thread and answers its number. The stack is the platform's thread
// stack, which is larger than any size the program asks for.
int start(std::function<void()> procedure, std::size_t stack_bytes = 0);
// The calling thread's number; 0 on a thread that is not a program thread.
int thread();
// True when thread `number` has a window open.
bool hasWindow(int number);
// Which start of the run gave the thread now running under `number` (counted from 1); 0 when
// none runs under it. A number is given again once its thread has ended: a starter that keeps
// this with the number can tell its own thread from a later one.
std::uint64_t threadStart(int number);
// Waits `time` with the run-time lock given up.
void sleep(std::chrono::milliseconds time);

}  // namespace rt::ui
