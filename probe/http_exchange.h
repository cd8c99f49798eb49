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
// A whole exchange (send, receive and drain) ends by then even if the server never pauses: a
// HEAD exchange with a working server takes milliseconds, and this leaves a slow one twice the
// silence limit while a trickling or endless response cannot hold an attempt for longer.
inline constexpr std::chrono::seconds kExchangeDeadline{10};
// The drain gives up after this many reads that brought data: a server still sending after its
// response is streaming, and each read would add a note to standard output.
inline constexpr int kDrainReadLimit = 64;

// Reads the response until the server closes (or falls silent, or `deadline` passes), storing the
// first 1024 bytes and only counting the rest. Then writes the total into `byteCount` (saturated at
// the 32-bit range) and the parsed status into `status` when the stored head has a space. Returns 0,
// or -1 on a receive error, which writes neither.
int ReceiveResponse(platform::SocketHandle s, std::int32_t& byteCount, std::atomic<std::int32_t>& status,
                    platform::Clock::time_point deadline);

// Half-closes, reads what is left (noting the bytes of each read on standard output) and closes,
// by `deadline` and after at most kDrainReadLimit reads with data. True when the socket was closed
// after an orderly end of the data.
bool DrainAndClose(platform::SocketHandle s, platform::Clock::time_point deadline);

}  // namespace pylo
