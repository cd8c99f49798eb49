// The receive and close steps of one probe attempt, on a connected socket.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform.h"
#include "probe_limits.h"

namespace pylo {

// How a response ended, for a caller that records it.
struct ResponseEnd {
    platform::ReceiveStatus how = platform::ReceiveStatus::Closed;  // Closed, TimedOut or Error
    int error = 0;                                                  // the system's code, for Error
    std::int32_t status = 0;  // what this response's head gave, 0 for none (and on Error)
};

// Reads the response until the server closes (or falls silent, or `deadline` passes), storing the
// first 1024 bytes and only counting the rest. Then writes the total into `byteCount` (saturated at
// the 32-bit range) and the parsed status into `status` when the stored head has a space. Returns 0,
// or -1 on a receive error, which writes neither. `end`, when given, receives how it ended.
int ReceiveResponse(platform::SocketHandle s, std::int32_t& byteCount, std::atomic<std::int32_t>& status,
                    platform::Clock::time_point deadline, ResponseEnd* end = nullptr);

// Half-closes, reads what is left (noting the bytes of each read on standard output) and closes,
// by `deadline` and after at most kDrainReadLimit reads with data. True when the socket was closed
// after an orderly end of the data.
bool DrainAndClose(platform::SocketHandle s, platform::Clock::time_point deadline);

}  // namespace pylo
