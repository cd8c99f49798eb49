// The receive and close steps of one probe attempt, on a connected socket.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform.h"

namespace pylo {

// A server that falls silent this long is treated as having closed: a server that ignores
// "Connection: close" must not hold a probe forever.
inline constexpr std::chrono::seconds kSilenceLimit{5};

// Reads the response until the server closes (or falls silent), storing the first 1024 bytes
// and only counting the rest. Then writes the total into `byteCount` (saturated at the 32-bit
// range) and the parsed status into `status` when the stored head has a space. Returns 0, or -1
// on a receive error, which writes neither.
int ReceiveResponse(platform::SocketHandle s, std::int32_t& byteCount, std::atomic<std::int32_t>& status);

// Half-closes, reads what is left (reporting any bytes on standard output) and closes.
// True when the socket was closed after an orderly end of the data.
bool DrainAndClose(platform::SocketHandle s);

}  // namespace pylo
