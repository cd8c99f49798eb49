// The likely cause of a check's outcome and the one next step, from the probes' records and this
// computer's side alone (no sockets, no windows). Each cause has a fixed word that scripts may
// rely on (pylo-probe --json's "cause"):
//   answered      the probe kept a status
//   no-network    no interface up with an address beside loopback and link-local ones, and the
//                 computer's own routing gives no way to the server
//   no-route      addresses, but the computer's own routing gives no way to the server (no route,
//                 or one that rejects: unreachable, prohibit, blackhole)
//   filtered      a route, and the last attempt's connect timed out with no answer at all
//   unreachable   a route, and the connect was answered host or network unreachable on the way
//   refused       a route, and the last attempt's connect was refused
//   server-error  connected, but the last attempt gave no usable status (reset, no status, too slow)
//   unresolved    the host text did not resolve
//   unknown       anything else: a system error, a run stopped before its first attempt
#pragma once

#include <cstdint>

#include "attempt_record.h"

namespace pylo {

enum class Cause : std::uint8_t {
    Answered,
    NoNetwork,
    NoRoute,
    Filtered,
    Unreachable,
    Refused,
    ServerError,
    Unresolved,
    Unknown,
};

// The word above: "answered", "no-network", ...
const char* CauseWord(Cause cause);

// One server's cause, from its record (an ended one; while it runs, from what it has so far):
// answered if it answered; else no-network or no-route when its computer's side says so; else the
// cause of its last attempt, as the verdict takes the last attempt.
Cause ServerCause(const ProbeRecord& record);

// The whole check's cause, the one a help desk acts on first: answered when either server
// answered; else no-network when either server's cause is that; else the cause of the server
// that got furthest, in the order server-error, refused, unreachable, filtered, no-route,
// unresolved, unknown. Of the two records, the intranet's first.
Cause CheckCause(const ProbeRecord& intranet, const ProbeRecord& internet);

}  // namespace pylo
