#include "console_break.h"

#include <cstdio>
#include <cstdlib>

#include "platform.h"

namespace pylo {

std::atomic<std::int32_t> g_bStopRequested{0};

int ConsoleBreakHandler(unsigned long /*eventKind*/)
{
    if (g_bStopRequested.load() == 1) {
        std::fputs("Wow, you really mean it.  I'm sorry... I'll stop now. :(\n", stdout);
        std::fflush(stdout);
        std::exit(1);
    }
    std::fputs("Control-C\n", stdout);
    std::fflush(stdout);
    g_bStopRequested.store(1);
    return 1;
}

void InstallConsoleBreakHandler() { platform::InstallConsoleBreakHook(ConsoleBreakHandler); }

}  // namespace pylo
