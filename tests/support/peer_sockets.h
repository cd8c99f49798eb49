// What the scripted peers share about their sockets.
#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace pylo::test {

// `address` (dotted IPv4) and `port` as a socket address; throws for anything else.
sockaddr_in LoopbackAddress(const std::string& address, std::uint16_t port);

// Polls `fd` and the wake pipe; true when `fd` is ready before `limit` and no wake came.
bool ReadyWithin(int fd, int wake, std::chrono::milliseconds limit);

}  // namespace pylo::test
