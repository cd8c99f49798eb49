// A server that silently drops connections, with no firewall: its listening socket's accept
// queue is full, so the kernel answers no new connection attempt, and a client's connect waits
// for its own time limit, as against a host behind a dropping firewall.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pylo::test {

class SilentPeer {
public:
    SilentPeer(const std::string& address, std::uint16_t port);
    ~SilentPeer();
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;

private:
    int m_listener = -1;
    std::vector<int> m_queued;  // connections that fill the accept queue and are never accepted
};

}  // namespace pylo::test
