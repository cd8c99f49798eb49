// A network of the test's own beside loopback, inside its private namespace (netns-run): this
// computer gets a veth interface with addresses, and the far end of it is a second namespace that
// stands for the rest of the network, holding servers on addresses of its own and routing others
// as a router on the way would. Nothing leaves the test's namespaces.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pylo::test {

class FarNetwork {
public:
    // This computer's interface and the addresses it is given.
    static constexpr const char* kInterface = "pylo0";
    static constexpr const char* kAddress = "192.0.2.10";
    static constexpr const char* kAddressWithPrefix = "192.0.2.10/24";
    static constexpr const char* kAddress6WithPrefix = "2001:db8:1::10/64";
    // Servers in the far namespace, reached through it when this computer has a default route:
    // nothing listens on the first; the two after it are for peers the test runs there (InFar).
    static constexpr const char* kRefusing = "198.51.100.1";
    static constexpr const char* kServer = "198.51.100.2";
    static constexpr const char* kOtherServer = "198.51.100.3";
    // Routed by the far side into a blackhole, which drops every packet without a word.
    static constexpr const char* kDropping = "198.51.100.4";
    // Routed by the far side to `prohibit`, which answers each packet with ICMP unreachable.
    static constexpr const char* kRejecting = "198.51.100.5";

    // Builds it, with a default route through the far side when `defaultRoute`; throws when it
    // cannot be built.
    explicit FarNetwork(bool defaultRoute);
    ~FarNetwork();
    FarNetwork(const FarNetwork&) = delete;
    FarNetwork& operator=(const FarNetwork&) = delete;

    // Runs `make` with the calling thread in the far namespace: the sockets it opens, and the
    // threads it starts, stay there (a LoopbackPeer made inside serves the far addresses).
    void InFar(const std::function<void()>& make) const;

private:
    void Run(const std::string& command) const;

    int m_here = -1;  // descriptors of the two network namespaces
    int m_far = -1;
};

class LoopbackPeer;

// Two peers in the far namespace, for every attempt of a probe: on kServer one that answers
// "200", on kOtherServer one that resets the connection after its status line.
class FarServers {
public:
    explicit FarServers(const FarNetwork& network);
    ~FarServers();
    FarServers(const FarServers&) = delete;
    FarServers& operator=(const FarServers&) = delete;

private:
    std::unique_ptr<LoopbackPeer> m_answering, m_resetting;
};

}  // namespace pylo::test
