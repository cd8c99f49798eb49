// Standard output as the probe writes to it: this module is the one that does. Where each byte
// goes:
// - the reports (ReportPrintf, ReportLineEnd): to standard output through the C library, flushed at
//   once, and into the report stream's copy when it has one;
// - the drain's notes (PrintToStandardOutput): the same way, with no line end of their own;
// - the break messages (WriteToStandardOutputWithin): straight to the descriptor (POSIX) or handle
//   (Windows), past the C library's buffer and lock, waiting no longer than a given time;
// - the JSON document of pylo-probe --json (DocumentOutput): to the standard output the process
//   started with, kept aside; while it is kept, standard error takes standard output's place, so
//   the reports, notes and break messages go there;
// - a program's own lines (pylo-probe's usage and its result line): printed by the program itself
//   through the C library, once the probe is over, on a line of their own (StandardOutputLineOpen).
// In a program whose standard output nobody need read (StandardOutputWait::Never) the reports and
// notes too go straight to the descriptor, only what it takes at once. Text that cannot be written
// (no standard output, a pipe nobody reads any more) is lost and nothing else happens: a closed
// pipe never ends the process with SIGPIPE. standard_output.cpp holds what both platforms share,
// standard_output_posix.cpp and standard_output_win32.cpp the rest (CMake picks one).
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string_view>

#include "platform_types.h"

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

// The probe's report sink: each report goes to standard output and, when `copy` is set, into that
// stream too.
struct ReportStream {
    bool m_bEnabled = true;        // false: reports are discarded unformatted
    std::ostream* copy = nullptr;  // also receives every report, flushed at once
};

// Formats at most 255 characters (longer reports are cut), writes them to standard output and to
// the copy, and flushes both. Adds no line end.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void ReportPrintf(ReportStream& stream, const char* format, ...);

// Ends a report line under the same flags as ReportPrintf, without the length limit.
void ReportLineEnd(ReportStream& stream);

// For a command whose standard output carries one document (pylo-probe --json): the standard output
// is kept aside for the document, and standard error takes its place, so that everything else the
// program writes there (the drain's notes, the break messages, their line ends), through the C
// library or straight to the descriptor or handle, goes to standard error. Process-wide: made once,
// by the program's main, before anything else writes.
class DocumentOutput {
public:
    DocumentOutput();
    ~DocumentOutput();
    DocumentOutput(const DocumentOutput&) = delete;
    DocumentOutput& operator=(const DocumentOutput&) = delete;

    // Writes `document` to the kept standard output. False when not all of it could be written (a
    // closed pipe, no standard output at all): the document is then lost.
    bool Write(std::string_view document);

private:
    int m_kept = -1;  // a descriptor of the kept standard output
};

}  // namespace pylo

// What each platform does its own way, under the functions above.
namespace pylo::platform {

// While one lives, a write by the calling thread to a pipe whose reader has gone fails with an
// error instead of raising SIGPIPE: the signal is held back for this thread and a SIGPIPE that
// the write raised is taken away before it is let through again. Nothing process-wide changes,
// so a program that runs probes keeps its own signal settings and passes none to its children.
// (Windows has no SIGPIPE.)
class BrokenPipeShield {
public:
    BrokenPipeShield();
    ~BrokenPipeShield();
    BrokenPipeShield(const BrokenPipeShield&) = delete;
    BrokenPipeShield& operator=(const BrokenPipeShield&) = delete;

private:
    SignalMaskState m_saved;
};

// Writes `text` to the standard output descriptor itself, past the C library's buffer and its
// lock, waiting no longer than `limit` for it to be taken (with a zero limit, only what it takes
// at once). True when all of it was written.
bool WriteStandardOutputWithin(const char* text, std::size_t length, std::chrono::milliseconds limit);

}  // namespace pylo::platform
