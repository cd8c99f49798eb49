#include "local_addresses.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace pylo::test {

void MakeAddressesLocal(std::initializer_list<const char*> addresses)
{
    for (const char* address : addresses) {
        const std::string command = std::string("ip addr add ") + address + "/32 dev lo 2>/dev/null";
        [[maybe_unused]] const int added = std::system(command.c_str());  // or it was there already
    }
}

void MakeAddressUnreachable(const char* address)
{
    // In the local table, where every 127.x address is otherwise delivered to loopback: the
    // longer prefix wins there.
    const std::string command = std::string("ip route replace unreachable ") + address + "/32 table local";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("could not run: " + command);
}

}  // namespace pylo::test
