// pylo-probe [--proxy PROXYHOST] HOST: one probe, as the dialog's workers run it.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "console_break.h"
#include "probe_session.h"
#include "standard_output.h"

namespace {

constexpr int kUsageError = 64;  // EX_USAGE

constexpr const char kUsage[] =
    "usage: pylo-probe [--proxy PROXYHOST] HOST\n"
    "\n"
    "Probes HOST with up to four HTTP HEAD requests one second apart, on port 80,\n"
    "or through the HTTP proxy PROXYHOST on port 3128. Prints 'result=R status=S'\n"
    "and exits with R: 0 every attempt connected, 1 none did, 2 some did,\n"
    "3 HOST (or PROXYHOST) could not be resolved. S is the last HTTP status, 0 for none.\n"
    "A first Ctrl-C stops the probe after its current attempt; a second one ends it.\n";

// A host operand is neither an option nor empty. A script passes an empty text for an unset
// variable: a mistake to report, not a request to probe directly (empty proxy) or to probe nothing.
bool IsHostOperand(const char* text)
{
    return text[0] != '\0' && text[0] != '-';
}

}  // namespace

int main(int argc, char** argv)
{
    // Output that cannot be written is lost and the exit status still tells the result. A command
    // that starts no other program may ignore SIGPIPE for the whole process.
    pylo::ReserveStandardStreams();
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // Windows' own commands take /? as the request for help.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "/?") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const char* proxy = "";
    const char* host = nullptr;
    if (argc == 2 && IsHostOperand(argv[1])) {
        host = argv[1];
    } else if (argc == 4 && std::strcmp(argv[1], "--proxy") == 0 && argv[2][0] != '\0' && IsHostOperand(argv[3])) {
        proxy = argv[2];
        host = argv[3];
    } else {
        std::fputs(kUsage, stderr);
        return kUsageError;
    }

    // Raised as in the dialog's workers. That the priority comes before the socket library makes
    // no difference here: a command whose library cannot start ends at once.
    const pylo::ProbeSession session(pylo::ProbeSession::Priority::Raised);
    if (!session.Started()) {
        std::fputs("pylo-probe: the socket library could not be started\n", stderr);
        return pylo::kExitNoSocketLibrary;
    }
    std::atomic<std::int32_t> status{0};
    const std::int32_t result = session.Probe(host, status, proxy);

    pylo::ClaimProcessEnd();  // a second break that came first ends the process instead
    if (pylo::StandardOutputLineOpen()) std::fputc('\n', stdout);
    std::printf("result=%d status=%d\n", result, status.load());
    return result;
}
