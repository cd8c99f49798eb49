/*
 * Runs one `ip addr add` per address through the shell, as a /32 on `lo`, and goes on whatever the
 * exit status.
 */
#include "local_addresses.h"

#include <cstdlib>
#include <string>

namespace pylo::test {

void MakeAddressesLocal(std::initializer_list<const char*> addresses)
{
    for (const char* address : addresses) {
        const std::string command = std::string("ip addr add ") + address + "/32 dev lo 2>/dev/null";
        [[maybe_unused]] const int added = std::system(command.c_str());  // or it was there already
    }
}

}  // namespace pylo::test
