// This computer's own side of a probe: the way its routing gives to the address a probe connects
// to, and its network (the interfaces that are up, their addresses, a default route). Learnt once
// per probe run before the first attempt, without sending a packet; whatever could not be learnt
// stays unknown, and nothing here ever fails a probe. computer_side_posix.cpp and
// computer_side_win32.cpp learn it (CMake picks one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform_types.h"

namespace pylo {

enum class Known : std::uint8_t { Unknown, Yes, No };

struct NetworkInterface {
    std::string name;
    std::vector<std::string> addresses;  // numeric, with the prefix length: "192.0.2.10/24"
};

struct ComputerSide {
    // Yes when the routing gives a way to the address, No when it gives none or one that rejects
    // (unreachable, prohibit, blackhole); Unknown when it could not be asked, or there was no address.
    Known route = Known::Unknown;
    std::string localAddress;    // the numeric address a connection would leave from; empty when unknown
    std::string localInterface;  // the name of its interface; empty when unknown
    // The interfaces that are up, loopback left out, in the system's order: meaningful only when
    // interfacesKnown.
    bool interfacesKnown = false;
    std::vector<NetworkInterface> interfaces;
    Known defaultRoute = Known::Unknown;  // for IPv4 or IPv6
};

// True when some interface that is up has an address beside loopback and link-local ones.
bool HasNetworkAddress(const ComputerSide& side);

namespace platform {
// The way the routing gives to `address`, and the local address it would leave from: one route
// look-up, well under a millisecond everywhere.
void LearnRoute(const sockaddr* address, std::size_t length, ComputerSide& side);
// The interfaces, the default route, and the interface of side.localAddress when LearnRoute has
// found one: a fraction of a millisecond on Linux, some milliseconds under Wine (and maybe more on
// Windows), which is why a probe learns it beside its first attempt.
void LearnNetwork(ComputerSide& side);
// Both; `address` may be null (a host that did not resolve): then only the network.
ComputerSide LearnComputerSide(const sockaddr* address, std::size_t length);
}  // namespace platform

}  // namespace pylo
