// Console breaks: the first one asks every running probe to stop, a second one before any
// probe starts again ends the process.
#pragma once

#include <atomic>
#include <cstdint>

namespace pylo {

// 0: run; 1: a stop was requested. Every probe start resets it to 0.
extern std::atomic<std::int32_t> g_bStopRequested;

// Handles one console event of any kind: prints "Control-C" and sets the stop flag, or, when
// the flag is already set, prints the second message and ends the process with status 1.
// Returns 1 (handled). Runs on a thread of its own, never in signal context. Its messages never
// wait long for standard output, so a second break ends the process even while another thread
// is blocked writing to a standard output that nobody reads. Once the process is ending, it does
// nothing.
int ConsoleBreakHandler(unsigned long eventKind);

// Routes console breaks (SIGINT on POSIX) to ConsoleBreakHandler. Repeated calls are harmless.
// The first call also makes exit() claim the end of the process (ClaimProcessEnd).
void InstallConsoleBreakHandler();

// Makes the caller the one that ends the process: a second break and the program's own end must
// never both run. Returns when no second break has claimed the end first; otherwise it never
// returns, as that break is ending the process. A program calls it before its last words.
void ClaimProcessEnd();

}  // namespace pylo
