#include "http_exchange.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "http_text.h"
#include "standard_output.h"

namespace pylo {

namespace {
constexpr std::size_t kHeadCapacity = 1024;
constexpr std::size_t kScratchCapacity = 1024;

// One receive that waits no longer than the silence limit and no later than `deadline`; TimedOut
// once either has run out, even while data keeps coming.
platform::ReceiveResult ReceiveBefore(platform::SocketHandle s, char* buffer, std::size_t capacity,
                                      platform::Clock::time_point deadline)
{
    // Rounded up, so that 0.4 ms left becomes a wait of 1 ms and not zero, which would count as
    // run out.
    const auto left = std::chrono::ceil<platform::Milliseconds>(deadline - platform::Clock::now());
    if (left <= platform::Milliseconds::zero()) return {platform::ReceiveStatus::TimedOut, 0};
    return platform::ReceiveWithin(s, buffer, capacity, std::min<platform::Milliseconds>(left, kSilenceLimit));
}
}  // namespace

int ReceiveResponse(platform::SocketHandle s, std::int32_t& byteCount, std::atomic<std::int32_t>& status,
                    platform::Clock::time_point deadline, ResponseEnd* end)
{
    char head[kHeadCapacity];
    char scratch[kScratchCapacity];
    std::int64_t total = 0;
    for (;;) {
        const std::size_t stored = static_cast<std::size_t>(std::min<std::int64_t>(total, kHeadCapacity));
        const bool headFull = stored == kHeadCapacity;
        const auto received = headFull ? ReceiveBefore(s, scratch, sizeof scratch, deadline)
                                       : ReceiveBefore(s, head + stored, kHeadCapacity - stored, deadline);
        switch (received.status) {
        case platform::ReceiveStatus::Data:
            total += static_cast<std::int64_t>(received.bytes);
            continue;
        case platform::ReceiveStatus::Error:
            if (end != nullptr) *end = {received.status, received.error, 0};
            return -1;
        case platform::ReceiveStatus::Closed:
        case platform::ReceiveStatus::TimedOut:
            break;
        }
        byteCount = static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
        const auto code = ParseStatusCode(head, stored);
        if (code) status.store(*code);
        if (end != nullptr) *end = {received.status, 0, code.value_or(0)};
        return 0;
    }
}

bool DrainAndClose(platform::SocketHandle s, platform::Clock::time_point deadline)
{
    if (!platform::ShutdownSend(s)) {
        platform::CloseSocket(s);
        return false;
    }
    char scratch[kScratchCapacity];
    for (int reads = 0; reads < kDrainReadLimit; ++reads) {
        const auto received = ReceiveBefore(s, scratch, sizeof scratch, deadline);
        if (received.status == platform::ReceiveStatus::Closed) return platform::CloseSocket(s);
        // A time-out or an error still closes the socket below, but the result is false, as it is
        // when the read limit runs out.
        if (received.status != platform::ReceiveStatus::Data) break;
        char note[32];
        std::snprintf(note, sizeof note, " (%zu bytes read)", received.bytes);
        PrintToStandardOutput(note);
    }
    platform::CloseSocket(s);
    return false;
}

}  // namespace pylo
