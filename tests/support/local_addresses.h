// Loopback addresses of a test's own choosing, in the test's private network namespace, where any
// 127.x address may be added to the loopback device.
#pragma once

#include <initializer_list>

namespace pylo::test {

// Adds each address to the loopback device; one that is there already stays.
void MakeAddressesLocal(std::initializer_list<const char*> addresses);

}  // namespace pylo::test
