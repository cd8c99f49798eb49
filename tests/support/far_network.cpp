/*
 * Builds a second network namespace and joins it to the test's own by a veth pair. Both are held
 * as open descriptors, and a change of namespace moves only the calling thread. InFar runs a
 * function on the far side and brings the thread back even when it throws; FarServers makes its
 * peers that way, because a socket belongs to the namespace its thread was in when it was made.
 */
#include "far_network.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include "loopback_peer.h"
#include "probe_limits.h"

namespace pylo::test {

namespace {

int OpenNamespace()
{
    // Asked for the thread, not the process: /proc/self would show the main thread's namespace,
    // which can be another one.
    const int fd = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open this thread's network namespace");
    return fd;
}

// Puts the calling thread back into `here` when it leaves the scope.
class Return {
public:
    explicit Return(int here) : m_here(here) {}
    ~Return() { ::setns(m_here, CLONE_NEWNET); }
    Return(const Return&) = delete;
    Return& operator=(const Return&) = delete;

private:
    int m_here;
};

}  // namespace

FarNetwork::FarNetwork(bool defaultRoute)
{
    m_here = OpenNamespace();
    // unshare leaves the thread inside the new namespace, so the next OpenNamespace yields the far
    // one. The thread must be back before the first command, which inherits its namespace.
    if (::unshare(CLONE_NEWNET) != 0) throw std::runtime_error("cannot make a second network namespace");
    m_far = OpenNamespace();
    if (::setns(m_here, CLONE_NEWNET) != 0) throw std::runtime_error("cannot return to the test's namespace");
    // The commands run in other processes, where the close-on-exec m_far is gone, so they reach
    // the namespace through this process's descriptor.
    const std::string far = "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(m_far);
    // The far end, pylo1, is put into the far namespace as the pair is made. nodad makes the IPv6
    // address usable without the wait for duplicate detection.
    Run(std::string("ip link add ") + kInterface + " type veth peer name pylo1 netns " + far + " && ip link set " +
        kInterface + " up && ip addr add " + kAddressWithPrefix + " dev " + kInterface + " && ip -6 addr add " +
        kAddress6WithPrefix + " dev " + kInterface + " nodad" +
        (defaultRoute ? " && ip route add default via 192.0.2.1" : ""));
    InFar([&] {
        // Forwarding is on so that packets for addresses not held here reach the routes: blackhole
        // drops them silently, prohibit answers with an ICMP error.
        Run(std::string("ip link set lo up && ip link set pylo1 up && ip addr add 192.0.2.1/24 dev pylo1") +
            " && ip addr add " + kRefusing + "/32 dev lo && ip addr add " + kServer + "/32 dev lo" +
            " && ip addr add " + kOtherServer + "/32 dev lo && echo 1 > /proc/sys/net/ipv4/ip_forward" +
            " && ip route add blackhole " + kDropping + " && ip route add prohibit " + kRejecting);
    });
}

FarNetwork::~FarNetwork()
{
    ::close(m_far);  // the far namespace goes with its last socket
    ::close(m_here);
}

void FarNetwork::InFar(const std::function<void()>& make) const
{
    if (::setns(m_far, CLONE_NEWNET) != 0) throw std::runtime_error("cannot enter the far namespace");
    const Return back(m_here);
    make();
}

void FarNetwork::Run(const std::string& command) const
{
    if (std::system(command.c_str()) != 0) throw std::runtime_error("could not run: " + command);
}

FarServers::FarServers(const FarNetwork& network)
{
    // Each peer gets the same step kAttempts times over.
    const auto every = static_cast<std::size_t>(kAttempts);
    network.InFar([&] {
        m_answering = std::make_unique<LoopbackPeer>(FarNetwork::kServer, kDirectPort,
                                                     std::vector<Step>(every, Step::Reply(HttpResponse(200))));
        m_resetting = std::make_unique<LoopbackPeer>(FarNetwork::kOtherServer, kDirectPort,
                                                     std::vector<Step>(every, Step::ReplyThenReset(HttpResponse(200))));
    });
}

FarServers::~FarServers() = default;

}  // namespace pylo::test
