// Where a probe connects, how often it tries and how long each step may take. Every program that
// probes, and the tests and benchmarks that measure it, take these from here; the tests' CTest
// time-outs are derived from them at configure time (cmake/probe_limits.cmake reads this file, so
// keep the limits it reads as plain whole numbers: kAttempts = N, std::chrono::seconds NAME{N}).
#pragma once

#include <chrono>

namespace pylo {

// The ports a probe connects to: the server's own HTTP port, or the HTTP proxy's when a proxy is
// given (the port that proxies on an organisation's network listen on by convention).
inline constexpr int kDirectPort = 80;
inline constexpr int kProxyPort = 3128;

// Four attempts tell a server that always answers from one that answers now and then.
inline constexpr int kAttempts = 4;
// Seconds from the start of one attempt to the start of the next: a whole probe takes about
// three seconds, which a user waiting on the dialog accepts.
inline constexpr double kProbeInterval = 1.0;
// What Windows' own TCP stack gives a silent server; Linux alone would wait over two minutes.
inline constexpr std::chrono::seconds kConnectLimit{21};
// A server that falls silent this long is treated as having closed: a server that ignores
// "Connection: close" must not hold a probe forever. The drain after a response waits no longer.
inline constexpr std::chrono::seconds kSilenceLimit{5};
// A whole exchange (send, receive and drain) ends by then even if the server never pauses: a
// HEAD exchange with a working server takes milliseconds, and this leaves a slow one twice the
// silence limit while a trickling or endless response cannot hold an attempt for longer.
inline constexpr std::chrono::seconds kExchangeDeadline{10};
// The drain gives up after this many reads that brought data: a server still sending after its
// response is streaming, and each read would add a note to standard output.
inline constexpr int kDrainReadLimit = 64;

// A wait is the interval less the connect time, so with an interval within the connect limit a
// probe lasts at most kAttempts x (connect limit + exchange deadline) after its name resolution.
static_assert(std::chrono::duration<double>(kProbeInterval) <= kConnectLimit);

}  // namespace pylo
