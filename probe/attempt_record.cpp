/*
 * Builds the record of one attempt from the results handed in, and turns a record's error into
 * text. Both builders classify a system code the same way and keep the raw code beside the result,
 * because the text for System is looked up from that code later. Fields a builder does not set
 * keep their defaults, so a failed connect stays unconnected with status and exchange time 0.
 */
#include "attempt_record.h"

#include "socket_errors.h"

namespace pylo {

namespace {

AttemptError FromSocketError(int code)
{
    switch (ClassifySocketError(code)) {
    case SocketErrorKind::Refused:
        return AttemptError::Refused;
    case SocketErrorKind::TimedOut:
        return AttemptError::TimedOut;
    case SocketErrorKind::Unreachable:
        return AttemptError::Unreachable;
    case SocketErrorKind::Reset:
        return AttemptError::Reset;
    case SocketErrorKind::Other:
        break;
    }
    return AttemptError::System;
}

}  // namespace

AttemptRecord FailedConnectAttempt(double connectMs, int code)
{
    AttemptRecord attempt;
    attempt.connectMs = connectMs;
    attempt.error = FromSocketError(code);
    attempt.systemError = code;
    return attempt;
}

AttemptRecord ExchangedAttempt(double connectMs, double exchangeMs, ExchangeEnding ending, int code,
                               std::int32_t status)
{
    AttemptRecord attempt;
    attempt.connected = true;
    attempt.connectMs = connectMs;
    attempt.exchangeMs = exchangeMs;
    if (ending == ExchangeEnding::Failed) {
        attempt.error = FromSocketError(code);
        attempt.systemError = code;
        return attempt;
    }
    // A server that falls silent, or is cut off at the deadline, after its status line still
    // answered: its status counts, as the probe counts it.
    attempt.status = status;
    // Status 200 leaves the error at None even when the ending is Silent. With status 0, Closed
    // gives NoStatus and Silent gives TooSlow.
    if (status == 0) attempt.error = ending == ExchangeEnding::Closed ? AttemptError::NoStatus : AttemptError::TooSlow;
    return attempt;
}

std::string AttemptErrorText(const AttemptRecord& attempt)
{
    switch (attempt.error) {
    case AttemptError::None:
        return "";
    case AttemptError::Refused:
        return "refused";
    case AttemptError::TimedOut:
        return "timed-out";
    case AttemptError::Unreachable:
        return "unreachable";
    case AttemptError::Reset:
        return "reset";
    case AttemptError::NoStatus:
        return "no-status";
    case AttemptError::TooSlow:
        return "too-slow";
    case AttemptError::System:
        break;
    }
    // Only System gets here. If the look-up has no name for code 12345, the text is "error 12345",
    // so a failure never reads as the empty text of None.
    const std::string name = SocketErrorName(attempt.systemError);
    return name.empty() ? "error " + std::to_string(attempt.systemError) : name;
}

}  // namespace pylo
