/*
 * Carries reports and notes to standard output and remembers, for the whole process, whether the
 * last text left its line open. A report is formatted in ReportPrintf and goes through Emit to
 * PrintToStandardOutput, which chooses between the C library and the direct write by the wait
 * setting; the stream's copy comes after that.
 */
#include "standard_output.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace pylo {

namespace {
std::atomic<bool> g_lineOpen{false};
std::atomic<StandardOutputWait> g_wait{StandardOutputWait::AsLongAsItTakes};

constexpr std::size_t kReportCapacity = 256;  // 255 characters and the terminator

void NoteLineEnd(const char* text, std::size_t length)
{
    // An empty text has no last character to look at and leaves the flag as it was; "a" sets it,
    // "a\n" clears it.
    if (length > 0) g_lineOpen.store(text[length - 1] != '\n');
}

void Emit(ReportStream& stream, const char* text)
{
    PrintToStandardOutput(text);
    if (stream.copy != nullptr) {
        *stream.copy << text;
        stream.copy->flush();
    }
}
}  // namespace

void SetStandardOutputWait(StandardOutputWait wait) { g_wait.store(wait); }

void PrintToStandardOutput(const char* text)
{
    if (g_wait.load() == StandardOutputWait::Never) {
        WriteToStandardOutputWithin(text, std::chrono::milliseconds::zero());
        return;
    }
    // Must live past the flush, where buffered text meets a pipe that may have no reader.
    const platform::BrokenPipeShield shield;
    std::fputs(text, stdout);
    std::fflush(stdout);
    NoteLineEnd(text, std::strlen(text));
}

void WriteToStandardOutputWithin(const char* text, std::chrono::milliseconds limit)
{
    const std::size_t length = std::strlen(text);
    platform::WriteStandardOutputWithin(text, length, limit);
    NoteLineEnd(text, length);
}

bool StandardOutputLineOpen() { return g_lineOpen.load(); }

void ReportPrintf(ReportStream& stream, const char* format, ...)
{
    if (!stream.m_bEnabled) return;
    char text[kReportCapacity];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Emit(stream, text);
}

void ReportLineEnd(ReportStream& stream)
{
    if (stream.m_bEnabled) Emit(stream, "\n");
}

}  // namespace pylo
