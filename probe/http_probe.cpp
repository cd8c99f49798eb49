#include "http_probe.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "console_break.h"
#include "http_exchange.h"
#include "http_text.h"
#include "platform.h"
#include "probe_limits.h"

namespace pylo {

namespace {

constexpr int kDirectPort = 80;
constexpr int kProxyPort = 3128;
constexpr platform::Milliseconds kWaitStep{10};

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

double MillisecondsBetween(platform::Clock::time_point from, platform::Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

const addrinfo* FirstAcceptedEntry(const addrinfo* list)
{
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next)
        if (entry->ai_family == AF_UNSPEC || entry->ai_family == AF_INET || entry->ai_family == AF_INET6)
            return entry;
    return nullptr;
}

// Serves the wait in 10 ms steps, looking at the stop flag before each. The steps are paced
// against the clock, so what one sleep oversleeps the next takes back instead of adding up.
void WaitBetweenAttempts(double waitMs)
{
    if (!(waitMs > 0)) return;
    auto deadline = platform::Clock::now();
    double waited = 0;
    do {
        if (g_bStopRequested.load() != 0) break;
        deadline += kWaitStep;
        platform::SleepUntil(deadline);
        waited += static_cast<double>(kWaitStep.count());
    } while (waited < waitMs);
}

struct Tally {
    std::int32_t connected = 0;
    std::int32_t failed = 0;
    std::int32_t byteCount = 0;
    double exchangeMs = 0;
};

// One attempt: connect, and when connected send the request, read the response and close.
// Returns the connect time in milliseconds.
double Attempt(const addrinfo& entry, const char* request, std::size_t requestLength,
               std::atomic<std::int32_t>& status, Tally& tally)
{
    platform::BindThreadToFirstCpu();
    const auto t0 = platform::Clock::now();
    const auto s = platform::OpenSocket(entry.ai_family, entry.ai_socktype, entry.ai_protocol);
    const bool connected = s != platform::kInvalidSocket &&
                           platform::ConnectWithin(s, entry.ai_addr, entry.ai_addrlen, kConnectLimit);
    const auto t1 = platform::Clock::now();
    if (!connected) {
        ++tally.failed;
        if (s != platform::kInvalidSocket) DrainAndClose(s, t1 + kExchangeDeadline);
        return MillisecondsBetween(t0, t1);
    }
    ++tally.connected;
    platform::BindThreadToFirstCpu();
    const auto t2 = platform::Clock::now();
    // One deadline for the receive and the drain together, so that an attempt lasts at most the
    // connect limit plus the exchange deadline whatever the server sends.
    const auto deadline = t2 + kExchangeDeadline;
    platform::SendOnce(s, request, requestLength);  // a failed send shows in the receive
    ReceiveResponse(s, tally.byteCount, status, deadline);
    const auto t3 = platform::Clock::now();
    tally.exchangeMs = MillisecondsBetween(t2, t3);
    DrainAndClose(s, deadline);
    return MillisecondsBetween(t0, t1);
}

void ReportAttempt(ReportStream& stream, const Tally& tally, std::int32_t status)
{
    ReportPrintf(stream, "rcv_time=%0.3f status=%d bytes=%d ", tally.exchangeMs, status, tally.byteCount);
    ReportPrintf(stream, "kbit/s=~%0.3f ", tally.byteCount * 1000.0 / tally.exchangeMs * 8 / 1000);
    ReportLineEnd(stream);
}

}  // namespace

std::int32_t ProbeHttpHost(const char* host, ReportStream& stream, double interval,
                           std::atomic<std::int32_t>* status, const char* proxy)
{
    // The reports below go nowhere: every program that probes speaks only through the result (the
    // dialog in its window, pylo-probe in one last line that scripts read), and a line per attempt
    // on its standard output would get in the way. They stay in place because they say what each
    // step saw, and taking this one line out shows them all when a probe needs looking into.
    stream.m_bEnabled = false;

    // Host texts that would not fit the copy or the request never reach the network.
    const bool viaProxy = proxy[0] != '\0';
    char request[kRequestCapacity];
    const std::size_t hostLength = ::strnlen(host, kTargetCapacity);
    const auto requestLength = hostLength < kTargetCapacity ? ComposeHeadRequest(request, host, viaProxy)
                                                             : std::nullopt;
    const char* connectText = viaProxy ? proxy : host;

    InstallConsoleBreakHandler();
    g_bStopRequested.store(0);
    status->store(0);

    if (!requestLength) {
        ReportPrintf(stream, "DNS: Could not find host - %s, aborting\n", connectText);
        return kProbeUnresolved;
    }
    char portText[6];
    std::snprintf(portText, sizeof portText, "%d", viaProxy ? kProxyPort : kDirectPort);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(connectText, portText, &hints, &found) != 0) {
        ReportPrintf(stream, "DNS: Could not find host - %s, aborting\n", connectText);
        return kProbeUnresolved;
    }
    const AddressList list(found, &freeaddrinfo);
    const addrinfo* entry = FirstAcceptedEntry(list.get());
    if (entry == nullptr) {
        ReportPrintf(stream, "DNS: No valid host found in AddrInfo for that type\n");
        return kProbeUnresolved;
    }

    Tally tally;
    for (int attempts = 0; attempts < kAttempts && g_bStopRequested.load() == 0;) {
        const double connectMs = Attempt(*entry, request, *requestLength, *status, tally);
        ReportAttempt(stream, tally, status->load());
        if (++attempts == kAttempts) break;
        WaitBetweenAttempts(interval * 1000 - connectMs);
    }

    stream.m_bEnabled = true;
    if (tally.connected == 0) return kProbeNoneConnected;
    return tally.failed > 0 ? kProbeSomeConnected : kProbeAllConnected;
}

}  // namespace pylo
