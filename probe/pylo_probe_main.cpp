// pylo-probe [--json] [--proxy PROXYHOST] HOST: one probe, as the dialog's workers run it.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "console_break.h"
#include "probe_record_json.h"
#include "probe_session.h"
#include "standard_output.h"

namespace {

constexpr int kUsageError = 64;  // EX_USAGE

constexpr const char kUsage[] = "usage: pylo-probe [--json] [--proxy PROXYHOST] HOST\n"
                                "\n"
                                "Probes HOST with up to four HTTP HEAD requests one second apart, on port 80,\n"
                                "or through the HTTP proxy PROXYHOST on port 3128. Prints 'result=R status=S'\n"
                                "and exits with R: 0 every attempt connected, 1 none did, 2 some did,\n"
                                "3 HOST (or PROXYHOST) could not be resolved. S is the last HTTP status, 0 for none.\n"
                                "With --json it prints instead one JSON object with the record of every attempt:\n"
                                "  host, proxy, port, address (absent when unresolved), result, status,\n"
                                "  error (null, or \"unresolved\" with the resolver's message in detail), and\n"
                                "  attempts: [{connected, connect_ms, error, status, exchange_ms}, ...], where an\n"
                                "  attempt's error is null when it read a status, or refused, timed-out,\n"
                                "  unreachable, reset, no-status, too-slow, or the system's error name;\n"
                                "  cause: answered, no-network, no-route, filtered, unreachable, refused,\n"
                                "  server-error, unresolved or unknown; local: null when this computer has no\n"
                                "  route to the address, else {address, interface}; and network:\n"
                                "  {default_route, interfaces: [{name, addresses: [\"192.0.2.10/24\", ...]}, ...]}.\n"
                                "  Scripts may rely on these names, their types, the error words and the cause\n"
                                "  words, the same on every system (see pylo-probe(1)); new names may come.\n"
                                "  Anything else the probe prints goes to standard error. The exit status is\n"
                                "  the same.\n"
                                "A first Ctrl-C stops the probe after its current attempt; a second one ends it.\n";

// A host operand is neither an option nor empty. A script passes an empty text for an unset
// variable: a mistake to report, not a request to probe directly (empty proxy) or to probe nothing.
bool IsHostOperand(const char* text) { return text[0] != '\0' && text[0] != '-'; }

struct Arguments {
    bool json = false;
    const char* proxy = "";
    const char* host = nullptr;
};

// Each option at most once, in any order, before the host.
std::optional<Arguments> ParseArguments(int argc, char** argv)
{
    Arguments arguments;
    int i = 1;
    for (; i < argc - 1; ++i) {
        if (!arguments.json && std::strcmp(argv[i], "--json") == 0) {
            arguments.json = true;
        } else if (arguments.proxy[0] == '\0' && std::strcmp(argv[i], "--proxy") == 0 && i + 1 < argc - 1 &&
                   argv[i + 1][0] != '\0') {
            arguments.proxy = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (i != argc - 1 || !IsHostOperand(argv[i])) return std::nullopt;
    arguments.host = argv[i];
    return arguments;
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
    const auto arguments = ParseArguments(argc, argv);
    if (!arguments) {
        std::fputs(kUsage, stderr);
        return kUsageError;
    }
    // Standard output holds the one JSON object: from here on, all else goes to standard error.
    std::unique_ptr<pylo::DocumentOutput> document;
    if (arguments->json) document = std::make_unique<pylo::DocumentOutput>();

    // Raised as in the dialog's workers. That the priority comes before the socket library makes
    // no difference here: a command whose library cannot start ends at once.
    const pylo::ProbeSession session(pylo::ProbeSession::Priority::Raised);
    if (!session.Started()) {
        std::fputs("pylo-probe: the socket library could not be started\n", stderr);
        return pylo::kExitNoSocketLibrary;
    }
    std::atomic<std::int32_t> status{0};
    pylo::ProbeRecord record;
    const std::int32_t result = document ? session.Probe(arguments->host, status, arguments->proxy, record)
                                         : session.Probe(arguments->host, status, arguments->proxy);

    pylo::ClaimProcessEnd();  // a second break that came first ends the process instead
    if (pylo::StandardOutputLineOpen()) std::fputc('\n', stdout);
    if (document) {
        std::fflush(stdout);
        document->Write(pylo::ProbeRecordJson(record));
    } else {
        std::printf("result=%d status=%d\n", result, status.load());
    }
    return result;
}
