#include "http_exchange.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "http_text.h"

namespace pylo {

namespace {
constexpr std::size_t kHeadCapacity = 1024;
constexpr std::size_t kScratchCapacity = 1024;
}  // namespace

int ReceiveResponse(platform::SocketHandle s, std::int32_t& byteCount, std::atomic<std::int32_t>& status)
{
    char head[kHeadCapacity];
    char scratch[kScratchCapacity];
    std::int64_t total = 0;
    for (;;) {
        const std::size_t stored = static_cast<std::size_t>(std::min<std::int64_t>(total, kHeadCapacity));
        const bool headFull = stored == kHeadCapacity;
        const auto received = headFull ? platform::ReceiveWithin(s, scratch, sizeof scratch, kSilenceLimit)
                                       : platform::ReceiveWithin(s, head + stored, kHeadCapacity - stored,
                                                                 kSilenceLimit);
        switch (received.status) {
        case platform::ReceiveStatus::Data:
            total += static_cast<std::int64_t>(received.bytes);
            continue;
        case platform::ReceiveStatus::Error:
            return -1;
        case platform::ReceiveStatus::Closed:
        case platform::ReceiveStatus::TimedOut:
            break;
        }
        byteCount = static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
        if (const auto code = ParseStatusCode(head, stored)) status.store(*code);
        return 0;
    }
}

bool DrainAndClose(platform::SocketHandle s)
{
    if (!platform::ShutdownSend(s)) {
        platform::CloseSocket(s);
        return false;
    }
    char scratch[kScratchCapacity];
    for (;;) {
        const auto received = platform::ReceiveWithin(s, scratch, sizeof scratch, kSilenceLimit);
        switch (received.status) {
        case platform::ReceiveStatus::Data:
            std::printf(" (%zu bytes read)", received.bytes);
            continue;
        case platform::ReceiveStatus::Closed:
            return platform::CloseSocket(s);
        case platform::ReceiveStatus::Error:
        case platform::ReceiveStatus::TimedOut:
            platform::CloseSocket(s);
            return false;
        }
    }
}

}  // namespace pylo
