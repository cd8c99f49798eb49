#include "standard_output.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform.h"

namespace pylo {

namespace {
std::atomic<bool> g_lineOpen{false};
std::atomic<StandardOutputWait> g_wait{StandardOutputWait::AsLongAsItTakes};

void NoteLineEnd(const char* text, std::size_t length)
{
    if (length > 0) g_lineOpen.store(text[length - 1] != '\n');
}
}  // namespace

void SetStandardOutputWait(StandardOutputWait wait) { g_wait.store(wait); }

void PrintToStandardOutput(const char* text)
{
    if (g_wait.load() == StandardOutputWait::Never) {
        WriteToStandardOutputWithin(text, std::chrono::milliseconds::zero());
        return;
    }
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

void ReserveStandardStreams() { platform::ReserveStandardStreams(); }

}  // namespace pylo
