// Loopback addresses of a test's own choosing, in the test's private network namespace, where any
// 127.x address may be added to the loopback device or routed nowhere.
#pragma once

#include <initializer_list>

namespace pylo::test {

// Adds each address to the loopback device; one that is there already stays.
void MakeAddressesLocal(std::initializer_list<const char*> addresses);

// Routes `address` nowhere: a connect to it fails at once as a host that cannot be reached
// (EHOSTUNREACH), as after an ICMP host-unreachable, and nothing is sent. Throws when the route
// cannot be made; one that is there already stays.
void MakeAddressUnreachable(const char* address);

}  // namespace pylo::test
