// Runs a command while the given addresses, made local, silently drop every connection to
// port 80: the tool's probes then wait in connect for their whole limit, and its bar animates
// all the while. Meant to run inside tests/support/netns-run, where loopback is private.
// Usage: silent_hosts ADDRESS... -- COMMAND [ARGUMENT...]
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "silent_peer.h"

extern char** environ;

namespace {

constexpr int kSetupFailed = 70;  // EX_SOFTWARE: the namespace could not be prepared

// Starts `argv` (looked up in PATH) with this process's streams and waits for it; its exit
// status, or 128 + the signal that ended it, or -1 when it could not start.
int RunAndWait(std::vector<char*> argv)
{
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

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
    for (int i = 1; i < separator; ++i) {
        std::string local = std::string(argv[i]) + "/32";
        char ip[] = "ip", addr[] = "addr", add[] = "add", dev[] = "dev", lo[] = "lo";
        if (RunAndWait({ip, addr, add, local.data(), dev, lo}) != 0) {
            std::fprintf(stderr, "silent_hosts: cannot add %s to lo\n", argv[i]);
            return kSetupFailed;
        }
        try {
            peers.push_back(std::make_unique<pylo::test::SilentPeer>(argv[i], 80));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "silent_hosts: %s\n", error.what());
            return kSetupFailed;
        }
    }
    const int status = RunAndWait(std::vector<char*>(argv + separator + 1, argv + argc));
    if (status < 0) {
        std::fprintf(stderr, "silent_hosts: cannot start %s\n", argv[separator + 1]);
        return kSetupFailed;
    }
    return status;
}
