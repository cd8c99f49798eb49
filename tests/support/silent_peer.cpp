#include "silent_peer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "peer_sockets.h"

namespace pylo::test {

namespace {

constexpr int kFillLimit = 16;        // far more than a backlog of 0 can hold
constexpr int kPendingLimitMs = 200;  // a connect still pending after this was dropped

// True when a new connection to `where` completed, i.e. the queue still had room.
bool ConnectCompletes(const sockaddr_in& where, std::vector<int>& queued)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (::connect(s, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0) {
        queued.push_back(s);
        return true;
    }
    pollfd entry{s, POLLOUT, 0};
    if (::poll(&entry, 1, kPendingLimitMs) == 1) {
        queued.push_back(s);
        return true;
    }
    ::close(s);  // dropped: the queue is full
    return false;
}

}  // namespace

SilentPeer::SilentPeer(const std::string& address, std::uint16_t port)
{
    const sockaddr_in where = LoopbackAddress(address, port);
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;  // the address may still hold closed connections of an earlier server
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(m_listener, 0) != 0)
        throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port));
    for (int i = 0; i < kFillLimit; ++i)
        if (!ConnectCompletes(where, m_queued)) return;
    throw std::runtime_error("the accept queue of " + address + " never filled");
}

SilentPeer::~SilentPeer()
{
    for (int s : m_queued) ::close(s);
    ::close(m_listener);
}

}  // namespace pylo::test
