// Windows: the routing asked through a UDP socket's connect, which picks the route and the source
// address and sends nothing (under Wine this is the host's own routing, which GetBestInterfaceEx
// there only approximates); the interfaces, their addresses and their gateways from
// GetAdaptersAddresses, whose gateways stand for the default routes.
#include "computer_side.h"

#include <memory>

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windows.h>

#include "platform.h"

namespace pylo::platform {

namespace {

bool RoutingGivesNoWay(int error) { return error == WSAENETUNREACH || error == WSAEHOSTUNREACH; }

std::string Numeric(const sockaddr* address, int length)
{
    char text[NI_MAXHOST];
    if (address == nullptr || ::getnameinfo(address, length, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0)
        return "";
    std::string numeric = text;
    return numeric.substr(0, numeric.find('%'));  // a link-local address's zone is the interface
}

}  // namespace

void LearnRoute(const sockaddr* address, std::size_t length, ComputerSide& side)
{
    const SocketHandle s = OpenSocket(address->sa_family, SOCK_DGRAM, 0);
    if (s == kInvalidSocket) return;
    if (::connect(s, address, static_cast<int>(length)) == 0) {
        side.route = Known::Yes;
        sockaddr_storage local{};
        int localLength = sizeof local;
        if (::getsockname(s, reinterpret_cast<sockaddr*>(&local), &localLength) == 0)
            side.localAddress = Numeric(reinterpret_cast<const sockaddr*>(&local), localLength);
    } else if (RoutingGivesNoWay(::WSAGetLastError())) {
        side.route = Known::No;
    }
    ::closesocket(s);
}

namespace {

std::string Utf8(const wchar_t* text)
{
    if (text == nullptr) return "";
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return "";
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

// The adapters' list, in a buffer grown until it fits (the list can grow between two calls).
std::unique_ptr<unsigned char[]> Adapters()
{
    constexpr ULONG kFlags =
        GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_INCLUDE_GATEWAYS;
    ULONG size = 16 * 1024;
    for (int tries = 0; tries < 4; ++tries) {
        auto buffer = std::make_unique<unsigned char[]>(size);
        const ULONG got = ::GetAdaptersAddresses(AF_UNSPEC, kFlags, nullptr,
                                                 reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.get()), &size);
        if (got == ERROR_SUCCESS) return buffer;
        if (got != ERROR_BUFFER_OVERFLOW) return nullptr;
    }
    return nullptr;
}

void LearnAdapters(ComputerSide& side)
{
    const auto buffer = Adapters();
    if (!buffer) return;
    side.interfacesKnown = true;
    side.defaultRoute = Known::No;
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.get()); adapter != nullptr;
         adapter = adapter->Next) {
        const std::string name = Utf8(adapter->FriendlyName);
        const bool listed = adapter->OperStatus == IfOperStatusUp && adapter->IfType != IF_TYPE_SOFTWARE_LOOPBACK;
        NetworkInterface network{name, {}};
        for (auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr; unicast = unicast->Next) {
            const std::string address = Numeric(unicast->Address.lpSockaddr, unicast->Address.iSockaddrLength);
            if (address.empty()) continue;
            if (address == side.localAddress && side.localInterface.empty()) side.localInterface = name;
            network.addresses.push_back(address + "/" + std::to_string(unicast->OnLinkPrefixLength));
        }
        if (!listed) continue;
        if (adapter->FirstGatewayAddress != nullptr) side.defaultRoute = Known::Yes;
        side.interfaces.push_back(std::move(network));
    }
}

}  // namespace

void LearnNetwork(ComputerSide& side) { LearnAdapters(side); }

}  // namespace pylo::platform
