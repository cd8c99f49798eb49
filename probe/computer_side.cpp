/*
 * Judges from address texts whether this computer is on a network, and runs the platform's
 * look-ups in the order they need.
 */
#include "computer_side.h"

#include <string_view>

namespace pylo {

namespace {

// fe80::/10, and 169.254.0.0/16 that an IPv4 host gives itself when no server hands it one.
bool IsLinkLocal(std::string_view address)
{
    if (address.starts_with("169.254.")) return true;
    if (address.size() < 4 || (address[0] != 'f' && address[0] != 'F')) return false;
    const char second = address[1] | 0x20, third = address[2] | 0x20;
    // Ten fixed bits leave 8 to b for the third digit: "febf::1" matches, "fec0::1" does not. A
    // colon in fourth place means a shorter group, as in "fe8::1".
    return second == 'e' && (third == '8' || third == '9' || third == 'a' || third == 'b') && address[3] != ':';
}

}  // namespace

bool HasNetworkAddress(const ComputerSide& side)
{
    for (const NetworkInterface& network : side.interfaces)
        for (const std::string& address : network.addresses)
            if (!IsLinkLocal(address)) return true;
    return false;
}

ComputerSide platform::LearnComputerSide(const sockaddr* address, std::size_t length)
{
    ComputerSide side;
    // Must precede LearnNetwork, which finds the interface of the localAddress set here.
    if (address != nullptr) LearnRoute(address, length, side);
    LearnNetwork(side);
    return side;
}

}  // namespace pylo
