// A process that runs one probe per argument, for the console-break tests. Before every probe
// after the first it waits for a line on standard input, and at the end for its end, so the
// test decides when a new probe starts and when the process may go.
#include <unistd.h>

#include <cstdio>

#include "http_probe.h"

namespace {
bool ReadLine()
{
    char c = 0;
    while (::read(0, &c, 1) == 1)
        if (c == '\n') return true;
    return false;
}
}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (i > 1) ReadLine();
        std::printf("start %s\n", argv[i]);
        std::fflush(stdout);
        pylo::ReportStream stream;
        std::atomic<std::int32_t> status{0};
        const std::int32_t result = pylo::ProbeHttpHost(argv[i], stream, 1.0, &status, "");
        std::printf("result=%d status=%d\n", result, status.load());
        std::fflush(stdout);
    }
    while (ReadLine()) {
    }
    return 0;
}
