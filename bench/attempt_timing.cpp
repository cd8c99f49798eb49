/*
 * Resolves the server's name, then times one HTTP exchange made with the probe's own functions.
 * The clock starts after the lookup and the composing of the request, so neither counts. Both
 * results run from that same start: 20 ms of connecting and 30 ms for the rest give 20 and 50.
 */
#include "attempt_timing.h"

#include <netdb.h>

#include <atomic>
#include <chrono>
#include <cstdint>

#include "http_exchange.h"
#include "http_text.h"
#include "platform.h"
#include "probe_limits.h"

namespace pylo::bench {

namespace {
using Clock = std::chrono::steady_clock;
double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

AttemptTimes TimeOneAttempt(const char* server)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* entry = nullptr;
    // A name that does not resolve yields zero for both times.
    if (getaddrinfo(server, "80", &hints, &entry) != 0) return {};
    char request[kRequestCapacity];
    const auto length = ComposeHeadRequest(request, server, false);
    const auto t0 = Clock::now();
    const auto s = platform::OpenSocket(entry->ai_family, entry->ai_socktype, entry->ai_protocol);
    platform::ConnectWithin(s, entry->ai_addr, entry->ai_addrlen, kConnectLimit);
    const auto t1 = Clock::now();
    platform::SendOnce(s, request, *length);
    std::int32_t bytes = 0;
    std::atomic<std::int32_t> status{0};
    // Receiving and closing share this one deadline, which starts after the request is sent.
    const auto deadline = Clock::now() + kExchangeDeadline;
    ReceiveResponse(s, bytes, status, deadline);
    DrainAndClose(s, deadline);
    const auto t2 = Clock::now();
    freeaddrinfo(entry);
    return {Milliseconds(t1 - t0), Milliseconds(t2 - t0)};
}

}  // namespace pylo::bench
