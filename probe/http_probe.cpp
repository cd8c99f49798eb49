#include "http_probe.h"

#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <system_error>

#include "computer_side.h"
#include "console_break.h"
#include "http_exchange.h"
#include "http_text.h"
#include "platform.h"
#include "probe_limits.h"
#include "socket_errors.h"

namespace pylo {

namespace {

constexpr platform::Milliseconds kWaitStep{10};

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

double MillisecondsBetween(platform::Clock::time_point from, platform::Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

const addrinfo* FirstAcceptedEntry(const addrinfo* list)
{
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next)
        if (entry->ai_family == AF_UNSPEC || entry->ai_family == AF_INET || entry->ai_family == AF_INET6) return entry;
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

ExchangeEnding EndingOf(platform::ReceiveStatus how)
{
    switch (how) {
    case platform::ReceiveStatus::Error:
        return ExchangeEnding::Failed;
    case platform::ReceiveStatus::TimedOut:
        return ExchangeEnding::Silent;
    case platform::ReceiveStatus::Closed:
    case platform::ReceiveStatus::Data:
        break;
    }
    return ExchangeEnding::Closed;
}

// One attempt: connect, and when connected send the request, read the response and close.
// Returns the connect time in milliseconds. `noted`, when given, receives the attempt's record,
// filled after the last clock reading and the close, so that recording takes nothing off the times.
double Attempt(const addrinfo& entry, const char* request, std::size_t requestLength, std::atomic<std::int32_t>& status,
               Tally& tally, AttemptRecord* noted)
{
    platform::BindThreadToFirstCpu();
    const auto t0 = platform::Clock::now();
    const auto s = platform::OpenSocket(entry.ai_family, entry.ai_socktype, entry.ai_protocol);
    int error = 0;
    if (s == platform::kInvalidSocket && noted != nullptr) error = LastSocketError();
    const bool connected = s != platform::kInvalidSocket &&
                           platform::ConnectWithin(s, entry.ai_addr, entry.ai_addrlen, kConnectLimit, &error);
    const auto t1 = platform::Clock::now();
    const double connectMs = MillisecondsBetween(t0, t1);
    if (!connected) {
        ++tally.failed;
        if (s != platform::kInvalidSocket) DrainAndClose(s, t1 + kExchangeDeadline);
        if (noted != nullptr) *noted = FailedConnectAttempt(connectMs, error);
        return connectMs;
    }
    ++tally.connected;
    platform::BindThreadToFirstCpu();
    const auto t2 = platform::Clock::now();
    // One deadline for the receive and the drain together, so that an attempt lasts at most the
    // connect limit plus the exchange deadline whatever the server sends.
    const auto deadline = t2 + kExchangeDeadline;
    platform::SendOnce(s, request, requestLength);  // a failed send shows in the receive
    ResponseEnd end;
    ReceiveResponse(s, tally.byteCount, status, deadline, noted != nullptr ? &end : nullptr);
    const auto t3 = platform::Clock::now();
    tally.exchangeMs = MillisecondsBetween(t2, t3);
    DrainAndClose(s, deadline);
    if (noted != nullptr)
        *noted = ExchangedAttempt(connectMs, tally.exchangeMs, EndingOf(end.how), end.error, end.status);
    return connectMs;
}

// The numeric text of the address an entry stands for; empty when it has none.
std::string NumericAddress(const addrinfo& entry)
{
    char text[NI_MAXHOST];
    if (::getnameinfo(entry.ai_addr, static_cast<socklen_t>(entry.ai_addrlen), text, sizeof text, nullptr, 0,
                      NI_NUMERICHOST) != 0)
        return "";
    return text;
}

// What a recording probe keeps beside the probe's own state; nothing when the caller asked for no
// record.
class Recording {
public:
    Recording(ProbeRecord* record, const ProbeRecordObserver* observer) : m_record(record), m_observer(observer) {}

    void Start(const char* host, const char* proxy, int port)
    {
        if (m_record == nullptr) return;
        *m_record = ProbeRecord{};
        m_record->host = host;
        m_record->proxy = proxy;
        m_record->port = port;
    }
    // Also learns this computer's side: the way to the address before the first attempt, and its
    // network beside it (on a thread of its own, as that can take milliseconds on Windows).
    void Resolved(const addrinfo& entry)
    {
        if (m_record == nullptr) return;
        m_record->address = NumericAddress(entry);
        ComputerSide side;
        platform::LearnRoute(entry.ai_addr, entry.ai_addrlen, side);
        m_record->computer = std::make_shared<const ComputerSide>(side);  // until the network is learnt too
        try {
            m_network = std::async(std::launch::async, [side]() mutable {
                platform::LearnNetwork(side);
                return side;
            });
        } catch (const std::system_error&) {  // no thread to be had: learnt here, then
            platform::LearnNetwork(side);
            m_record->computer = std::make_shared<const ComputerSide>(std::move(side));
        }
    }
    // Where the next attempt's record goes, or nullptr.
    AttemptRecord* NextAttempt() const
    {
        return m_record != nullptr ? &m_record->attempt[m_record->attemptCount] : nullptr;
    }
    void AttemptEnded()
    {
        if (m_record == nullptr) return;
        ++m_record->attemptCount;
        TakeNetwork(false);
        Tell();
    }
    std::int32_t Unresolved(const char* why)
    {
        if (m_record != nullptr) {
            m_record->unresolved = true;
            m_record->resolverMessage = why;
            LearnComputer(nullptr, 0);
        }
        return Ended(kProbeUnresolved, 0);
    }
    // Right after the failed look-up, which may have left its reason in errno.
    std::int32_t NotResolved(int failure)
    {
        if (m_record != nullptr) {
            m_record->unresolved = true;
            m_record->resolverMessage = ResolverMessage(failure);
            LearnComputer(nullptr, 0);
        }
        return Ended(kProbeUnresolved, 0);
    }
    std::int32_t Ended(std::int32_t result, std::int32_t status)
    {
        if (m_record == nullptr) return result;
        TakeNetwork(true);
        m_record->result = result;
        m_record->status = status;
        m_record->ended = true;
        m_record->endedAt = platform::Clock::now();
        Tell();
        return result;
    }

private:
    // The network learnt beside the attempts, once it is there; `wait` for it at the end.
    void TakeNetwork(bool wait)
    {
        if (!m_network.valid()) return;
        if (!wait && m_network.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        m_record->computer = std::make_shared<const ComputerSide>(m_network.get());
    }
    // Only a recording probe asks: a probe that keeps no record runs exactly as it always has.
    void LearnComputer(const sockaddr* address, std::size_t length)
    {
        m_record->computer = std::make_shared<const ComputerSide>(platform::LearnComputerSide(address, length));
    }
    void Tell() const
    {
        if (m_observer != nullptr && *m_observer) (*m_observer)(*m_record);
    }

    ProbeRecord* m_record;
    const ProbeRecordObserver* m_observer;
    std::future<ComputerSide> m_network;
};

void ReportAttempt(ReportStream& stream, const Tally& tally, std::int32_t status)
{
    ReportPrintf(stream, "rcv_time=%0.3f status=%d bytes=%d ", tally.exchangeMs, status, tally.byteCount);
    ReportPrintf(stream, "kbit/s=~%0.3f ", tally.byteCount * 1000.0 / tally.exchangeMs * 8 / 1000);
    ReportLineEnd(stream);
}

std::int32_t RunProbe(const char* host, ReportStream& stream, double interval, std::atomic<std::int32_t>* status,
                      const char* proxy, Recording recording)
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
    const auto requestLength =
        hostLength < kTargetCapacity ? ComposeHeadRequest(request, host, viaProxy) : std::nullopt;
    const char* connectText = viaProxy ? proxy : host;
    const int port = viaProxy ? kProxyPort : kDirectPort;
    recording.Start(host, proxy, port);

    InstallConsoleBreakHandler();
    g_bStopRequested.store(0);
    status->store(0);

    if (!requestLength) {
        ReportPrintf(stream, "DNS: Could not find host - %s, aborting\n", connectText);
        return recording.Unresolved("the host text is too long for a request");
    }
    char portText[6];
    std::snprintf(portText, sizeof portText, "%d", port);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int failure = ::getaddrinfo(connectText, portText, &hints, &found); failure != 0) {
        const std::int32_t result = recording.NotResolved(failure);
        ReportPrintf(stream, "DNS: Could not find host - %s, aborting\n", connectText);
        return result;
    }
    const AddressList list(found, &freeaddrinfo);
    const addrinfo* entry = FirstAcceptedEntry(list.get());
    if (entry == nullptr) {
        ReportPrintf(stream, "DNS: No valid host found in AddrInfo for that type\n");
        return recording.Unresolved("the host has no IPv4 or IPv6 address");
    }
    recording.Resolved(*entry);

    Tally tally;
    for (int attempts = 0; attempts < kAttempts && g_bStopRequested.load() == 0;) {
        const double connectMs = Attempt(*entry, request, *requestLength, *status, tally, recording.NextAttempt());
        ReportAttempt(stream, tally, status->load());
        recording.AttemptEnded();
        if (++attempts == kAttempts) break;
        WaitBetweenAttempts(interval * 1000 - connectMs);
    }

    stream.m_bEnabled = true;
    const std::int32_t result = tally.connected == 0 ? kProbeNoneConnected
                                : tally.failed > 0   ? kProbeSomeConnected
                                                     : kProbeAllConnected;
    return recording.Ended(result, status->load());
}

}  // namespace

std::int32_t ProbeHttpHost(const char* host, ReportStream& stream, double interval, std::atomic<std::int32_t>* status,
                           const char* proxy)
{
    return RunProbe(host, stream, interval, status, proxy, Recording(nullptr, nullptr));
}

std::int32_t ProbeHttpHost(const char* host, ReportStream& stream, double interval, std::atomic<std::int32_t>* status,
                           const char* proxy, ProbeRecord& record, const ProbeRecordObserver& attemptEnded)
{
    return RunProbe(host, stream, interval, status, proxy, Recording(&record, &attemptEnded));
}

}  // namespace pylo
