#include "console_break.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform.h"
#include "standard_output.h"

namespace pylo {

std::atomic<std::int32_t> g_bStopRequested{0};

namespace {

enum ProcessEnd : int { kRunning, kEndedByProgram, kEndedByBreak };
std::atomic<int> g_processEnd{kRunning};

// A standard output that takes no line within a second is not being read; the break acts anyway
// and its message is lost.
constexpr std::chrono::seconds kMessagePatience{1};

void WriteMessage(const char* line)
{
    std::string text = StandardOutputLineOpen() ? "\n" : "";
    text += line;
    WriteToStandardOutputWithin(text.c_str(), kMessagePatience);
}

}  // namespace

int ConsoleBreakHandler(unsigned long /*eventKind*/)
{
    if (g_processEnd.load() != kRunning) return 1;
    if (g_bStopRequested.load() == 1) {
        int running = kRunning;
        if (!g_processEnd.compare_exchange_strong(running, kEndedByBreak)) return 1;
        WriteMessage("Wow, you really mean it.  I'm sorry... I'll stop now. :(\n");
        // Not exit(): its clean-up would flush standard output, which another thread may hold
        // blocked, and run destructors under threads that still probe. Our own writes are
        // flushed as they are made, so nothing of ours is lost.
        std::_Exit(1);
    }
    WriteMessage("Control-C\n");
    g_bStopRequested.store(1);
    return 1;
}

void InstallConsoleBreakHandler()
{
    static const bool claimedAtExit = std::atexit(ClaimProcessEnd) == 0;
    (void)claimedAtExit;
    platform::InstallConsoleBreakHook(ConsoleBreakHandler);
}

void ClaimProcessEnd()
{
    int seen = kRunning;
    if (g_processEnd.compare_exchange_strong(seen, kEndedByProgram) || seen == kEndedByProgram) return;
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));  // the break ends the process
}

}  // namespace pylo
