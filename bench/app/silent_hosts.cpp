// Runs a command while the given addresses, made local, silently drop every connection to
// port 80: the tool's probes then wait in connect for their whole limit, and its bar animates
// all the while. Meant to run inside tests/support/netns-run, where loopback is private.
// Usage: silent_hosts ADDRESS... -- COMMAND [ARGUMENT...]
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "local_addresses.h"
#include "silent_peer.h"

namespace {

constexpr int kSetupFailed = 70;  // EX_SOFTWARE: the namespace could not be prepared

}  // namespace

int main(int argc, char** argv)
{
    int separator = 1;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0) ++separator;
    if (separator + 1 >= argc) {
        std::fprintf(stderr, "usage: silent_hosts ADDRESS... -- COMMAND [ARGUMENT...]\n");
        return 64;
    }
    std::vector<std::unique_ptr<pylo::test::SilentPeer>> peers;
    try {
        for (int i = 1; i < separator; ++i) {
            pylo::test::MakeAddressesLocal({argv[i]});
            peers.push_back(std::make_unique<pylo::test::SilentPeer>(argv[i], 80));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "silent_hosts: %s\n", error.what());
        return kSetupFailed;
    }
    try {
        // With this process's own streams: zenity --progress reads the input it is handed.
        pylo::test::ChildProcess command(std::vector<std::string>(argv + separator + 1, argv + argc),
                                         pylo::test::ChildProcess::Streams::Inherited);
        return command.WaitForExit();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "silent_hosts: %s\n", error.what());
        return kSetupFailed;
    }
}
