// Standard output as the probe writes to it: reports, the drain's notes and the break messages.
// Text that cannot be written (no standard output, a pipe nobody reads any more) is lost and
// nothing else happens: a closed pipe never ends the process with SIGPIPE.
#pragma once

#include <chrono>

namespace pylo {

// How long the probe's reports and the drain's notes may wait for standard output. A command
// waits as any command does for the reader of its output. A program whose standard output nobody
// need read (the dialog, whose output may be a pipe that nobody empties) must never hold a
// probe on it: there, text that standard output does not take at once is lost. Set once, before
// any probe runs.
enum class StandardOutputWait { AsLongAsItTakes, Never };
void SetStandardOutputWait(StandardOutputWait wait);

// Writes `text` through the C library's standard output and flushes it, so that nothing of ours
// is left in its buffer; or, when nothing may wait for standard output, straight to its descriptor
// if it takes the text at once.
void PrintToStandardOutput(const char* text);

// Writes `text` to the standard output descriptor at once, past the C library's buffer and lock,
// waiting at most `limit` for it to be taken: for the break handler, which must act even while
// another thread is blocked writing to a standard output that nobody reads.
void WriteToStandardOutputWithin(const char* text, std::chrono::milliseconds limit);

// True when the last text written by either left its line open (the drain's notes end no line):
// a message or a program's last line then starts a line of its own.
bool StandardOutputLineOpen();

// For a program, before it opens anything: puts the null device on any standard descriptor that
// is closed, so that nothing opened later (a socket, a display connection) takes the place of
// standard output and receives what is written there. (Nothing to do on Windows.)
void ReserveStandardStreams();

}  // namespace pylo
