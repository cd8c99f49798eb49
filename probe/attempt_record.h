// The record of one probe run, for a caller that asks for it: what was resolved and connected to,
// and for each attempt whether it connected, why not, what its exchange gave and how long each
// step took. Platform-free: the system's error codes are classified through socket_errors.h.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "probe_limits.h"

namespace pylo {

struct ComputerSide;  // computer_side.h

// Why an attempt did not read a status that counts. The words (AttemptErrorWord) are the same on
// every platform; System stands for any other system error, named by the system.
enum class AttemptError : std::uint8_t {
    None,         // the exchange read a status that counts (a nonzero one)
    Refused,      // "refused": the connect was refused
    TimedOut,     // "timed-out": the connect got no answer within the connect limit
    Unreachable,  // "unreachable": no route to the host or to its network
    Reset,        // "reset": the server reset the connection during the exchange
    NoStatus,     // "no-status": the server closed without a status line that gives a status
    TooSlow,      // "too-slow": silent, or slow past the exchange deadline, before any status
    System,       // any other failure of a socket call: its system name
};

struct AttemptRecord {
    bool connected = false;
    double connectMs = 0;
    AttemptError error = AttemptError::None;
    int systemError = 0;      // the system's code behind a failed socket call, 0 for none
    std::int32_t status = 0;  // the status this exchange read and the probe kept, 0 for none
    double exchangeMs = 0;    // from the request to the end of the response; only when connected
};

// How the receive of a connected attempt ended.
enum class ExchangeEnding : std::uint8_t {
    Closed,  // the server closed
    Silent,  // the silence limit or the exchange deadline ended it
    Failed,  // a receive error, whose code goes with it
};

// An attempt whose socket or connect failed with the system's `code`.
AttemptRecord FailedConnectAttempt(double connectMs, int code);
// A connected attempt; `status` is what its response gave (0 for none), `code` the receive
// error's for Failed. A failed receive keeps no status, as the probe keeps none then.
AttemptRecord ExchangedAttempt(double connectMs, double exchangeMs, ExchangeEnding ending, int code,
                               std::int32_t status);

// "refused", "timed-out", "unreachable", "reset", "no-status" or "too-slow"; for System the
// system's name of the code ("EACCES", "WSAEACCES"), or "error N" when it has none; for None an
// empty text.
std::string AttemptErrorText(const AttemptRecord& attempt);

struct ProbeRecord {
    std::string host;     // as the caller gave it
    std::string proxy;    // empty for a direct probe
    int port = 0;         // 80, or the proxy's 3128
    std::string address;  // the numeric address every attempt connects to; empty when unresolved
    bool unresolved = false;
    std::string resolverMessage;  // when unresolved: the resolver's message, or why it was not asked
    std::int32_t result = 0;      // the probe's result code, once ended
    std::int32_t status = 0;      // the probe's status field, once ended
    bool ended = false;
    std::chrono::steady_clock::time_point endedAt{};  // when it ended
    // This computer's side: the way to the address from before the first attempt, its network
    // from the first attempt that ends after it was learnt (at the latest, from the end); null
    // until the look-up. Shared and never changed, so that handing the record over after an
    // attempt copies no list.
    std::shared_ptr<const ComputerSide> computer;

    std::array<AttemptRecord, kAttempts> attempt{};
    std::size_t attemptCount = 0;

    std::span<const AttemptRecord> Attempts() const { return {attempt.data(), attemptCount}; }
};

}  // namespace pylo
