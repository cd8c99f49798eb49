// A process that runs one probe per argument, for the console-break tests. Before every probe
// after the first it waits for a line on standard input, and at the end for its end, so the
// test decides when a new probe starts and when the process may go.
// With --stall-output first, a thread of its own writes reports without pause: once nobody reads
// standard output, that thread stays blocked in a report write, holding the stream's lock.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <thread>

#include "http_probe.h"
#include "probe_session.h"

namespace {
bool ReadLine()
{
    char c = 0;
    while (::read(0, &c, 1) == 1)
        if (c == '\n') return true;
    return false;
}

void WriteReportsForever()
{
    pylo::ReportStream stream;
    for (;;) ReportPrintf(stream, "report %s\n", "line of a probe that writes without pause");
}
}  // namespace

int main(int argc, char** argv)
{
    // As the dialog's workers do: on Windows no socket call works before Winsock is started. One
    // session serves every probe of the process. Its priority stays as it is: the tests look at
    // breaks, not at the pacing of attempts, and a raised child would only compete with them.
    const pylo::ProbeSession session(pylo::ProbeSession::Priority::Unchanged);
    if (!session.Started()) return pylo::kExitNoSocketLibrary;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--stall-output") == 0) {
        std::thread(WriteReportsForever).detach();
        first = 2;
    }
    for (int i = first; i < argc; ++i) {
        if (i > first) ReadLine();
        std::printf("start %s\n", argv[i]);
        std::fflush(stdout);
        std::atomic<std::int32_t> status{0};
        const std::int32_t result = session.Probe(argv[i], status);
        std::printf("result=%d status=%d\n", result, status.load());
        std::fflush(stdout);
    }
    while (ReadLine()) {}
    return 0;
}
