/*
 * Builds IPv4 socket addresses and waits on a descriptor together with a wake pipe, so that a
 * blocked server thread can be told to stop.
 */
#include "peer_sockets.h"

#include <arpa/inet.h>
#include <poll.h>

#include <cerrno>
#include <stdexcept>

namespace pylo::test {

sockaddr_in LoopbackAddress(const std::string& address, std::uint16_t port)
{
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        throw std::invalid_argument("not a dotted IPv4 address: " + address);
    return where;
}

bool ReadyWithin(int fd, int wake, std::chrono::milliseconds limit)
{
    pollfd entries[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    int ready;
    do {
        ready = ::poll(entries, 2, static_cast<int>(limit.count()));
    } while (ready < 0 && errno == EINTR);
    // A wake wins even when `fd` is ready as well. An error or hang-up on `fd` counts as ready,
    // since poll reports those unasked.
    return ready > 0 && entries[1].revents == 0 && entries[0].revents != 0;
}

}  // namespace pylo::test
