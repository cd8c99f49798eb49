// Linux: the routing asked through a UDP socket's connect, which looks the route up and picks the
// source address but sends nothing; the interfaces from getifaddrs; the default routes from the
// kernel's tables as /proc shows them.
#include "computer_side.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <unistd.h>

#include "platform.h"

namespace pylo::platform {

namespace {

// The connect's errors by which the routing itself turns the address down: no route
// (ENETUNREACH), and the reject routes: unreachable (EHOSTUNREACH), prohibit (EACCES) and
// blackhole (EINVAL).
bool RoutingGivesNoWay(int error)
{
    return error == ENETUNREACH || error == EHOSTUNREACH || error == EACCES || error == EINVAL;
}

std::string Numeric(const sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = "";
    if (address == nullptr) return "";
    if (address->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

int PrefixLength(const sockaddr* mask)
{
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    if (mask != nullptr && mask->sa_family == AF_INET) {
        bytes = reinterpret_cast<const unsigned char*>(&reinterpret_cast<const sockaddr_in*>(mask)->sin_addr);
        size = 4;
    } else if (mask != nullptr && mask->sa_family == AF_INET6) {
        bytes = reinterpret_cast<const unsigned char*>(&reinterpret_cast<const sockaddr_in6*>(mask)->sin6_addr);
        size = 16;
    }
    int length = 0;
    for (std::size_t i = 0; i < size; ++i) length += __builtin_popcount(bytes[i]);
    return length;
}

}  // namespace

void LearnRoute(const sockaddr* address, std::size_t length, ComputerSide& side)
{
    const SocketHandle s = OpenSocket(address->sa_family, SOCK_DGRAM, 0);
    if (s == kInvalidSocket) return;
    int connected;
    do {
        connected = ::connect(s, address, static_cast<socklen_t>(length));
    } while (connected != 0 && errno == EINTR);
    if (connected == 0) {
        side.route = Known::Yes;
        sockaddr_storage local{};
        socklen_t localLength = sizeof local;
        if (::getsockname(s, reinterpret_cast<sockaddr*>(&local), &localLength) == 0)
            side.localAddress = Numeric(reinterpret_cast<const sockaddr*>(&local));
    } else if (RoutingGivesNoWay(errno)) {
        side.route = Known::No;
    }
    ::close(s);
}

namespace {

using InterfaceList = std::unique_ptr<ifaddrs, decltype(&freeifaddrs)>;

NetworkInterface& Entry(std::vector<NetworkInterface>& list, const char* name)
{
    for (NetworkInterface& network : list)
        if (network.name == name) return network;
    return list.emplace_back(NetworkInterface{name, {}});
}

void LearnInterfaces(ComputerSide& side)
{
    ifaddrs* found = nullptr;
    if (::getifaddrs(&found) != 0) return;
    const InterfaceList list(found, &freeifaddrs);
    side.interfacesKnown = true;
    for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
        const std::string address = Numeric(entry->ifa_addr);
        if (!address.empty() && address == side.localAddress && side.localInterface.empty())
            side.localInterface = entry->ifa_name;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        NetworkInterface& network = Entry(side.interfaces, entry->ifa_name);  // listed with no address too
        if (!address.empty())
            network.addresses.push_back(address + "/" + std::to_string(PrefixLength(entry->ifa_netmask)));
    }
}

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// A route that is up and delivers: no reject route, which the kernel shows with RTF_REJECT (and
// IPv4's blackhole only by having no interface, "*").
bool RouteDelivers(unsigned flags, const char* interface)
{
    return (flags & RTF_UP) != 0 && (flags & RTF_REJECT) == 0 && std::strcmp(interface, "*") != 0;
}

// Known::Yes or No from a table that could be read, Unknown when it could not.
Known DefaultRouteIn(const char* path, bool ipv6)
{
    const File file(std::fopen(path, "re"), &std::fclose);
    if (!file) return Known::Unknown;
    char line[512];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file.get()) != nullptr) {
        char interface[64] = "";
        unsigned flags = 0;
        if (ipv6) {
            char destination[33] = "";
            unsigned prefix = 1;
            if (std::sscanf(line, "%32s %x %*s %*s %*s %*s %*s %*s %x %63s", destination, &prefix, &flags, interface) ==
                4)
                found = prefix == 0 && std::strspn(destination, "0") == 32 && RouteDelivers(flags, interface);
        } else {
            unsigned destination = 1, mask = 1;
            if (std::sscanf(line, "%63s %x %*x %x %*d %*d %*d %x", interface, &destination, &flags, &mask) == 4)
                found = destination == 0 && mask == 0 && RouteDelivers(flags, interface);
        }
    }
    return found ? Known::Yes : Known::No;
}

Known LearnDefaultRoute()
{
    const Known ipv4 = DefaultRouteIn("/proc/net/route", false);
    const Known ipv6 = DefaultRouteIn("/proc/net/ipv6_route", true);  // absent when IPv6 is off
    if (ipv4 == Known::Yes || ipv6 == Known::Yes) return Known::Yes;
    return ipv4 == Known::No ? Known::No : ipv6;
}

}  // namespace

void LearnNetwork(ComputerSide& side)
{
    LearnInterfaces(side);
    side.defaultRoute = LearnDefaultRoute();
}

}  // namespace pylo::platform
