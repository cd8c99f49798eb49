/*
 * Reduces one probe's record to a cause, then the causes of two probes to one. ServerCause tests
 * in a fixed order: an answer, then name resolution, then this computer's routing, and the last
 * attempt's error only when none of those decided. CheckCause applies it to both records, lets
 * Answered and NoNetwork win outright, and ranks the rest.
 */
#include "check_cause.h"

#include <algorithm>
#include <iterator>

#include "computer_side.h"

namespace pylo {

namespace {

bool Answered(const ProbeRecord& record)
{
    // The probe's own status is filled in once it has ended; while it runs, an answer can be found
    // only in its attempts.
    if (record.status != 0) return true;
    const auto attempts = record.Attempts();
    return std::any_of(attempts.begin(), attempts.end(), [](const AttemptRecord& a) { return a.status != 0; });
}

Cause AttemptCause(const AttemptRecord& attempt)
{
    switch (attempt.error) {
    case AttemptError::Refused:
        return Cause::Refused;
    case AttemptError::TimedOut:
        return Cause::Filtered;
    case AttemptError::Unreachable:
        return Cause::Unreachable;
    case AttemptError::Reset:
    case AttemptError::NoStatus:
    case AttemptError::TooSlow:
        return Cause::ServerError;
    case AttemptError::None:  // a status that counts: answered before this is asked
    case AttemptError::System:
        break;
    }
    return Cause::Unknown;
}

// Nearest to working first: what someone must mend, before what only says the way is not there.
constexpr Cause kFurthestFirst[] = {Cause::ServerError, Cause::Refused,    Cause::Unreachable, Cause::Filtered,
                                    Cause::NoRoute,     Cause::Unresolved, Cause::Unknown};

int Rank(Cause cause)
{
    // ServerError has rank 0 and Unknown 6. Answered and NoNetwork are not in the list and would
    // get 7, behind Unknown, so CheckCause must deal with them before it ranks.
    const auto* at = std::find(std::begin(kFurthestFirst), std::end(kFurthestFirst), cause);
    return static_cast<int>(at - std::begin(kFurthestFirst));
}

}  // namespace

const char* CauseWord(Cause cause)
{
    switch (cause) {
    case Cause::Answered:
        return "answered";
    case Cause::NoNetwork:
        return "no-network";
    case Cause::NoRoute:
        return "no-route";
    case Cause::Filtered:
        return "filtered";
    case Cause::Unreachable:
        return "unreachable";
    case Cause::Refused:
        return "refused";
    case Cause::ServerError:
        return "server-error";
    case Cause::Unresolved:
        return "unresolved";
    case Cause::Unknown:
        break;
    }
    return "unknown";
}

Cause ServerCause(const ProbeRecord& record)
{
    if (Answered(record)) return Cause::Answered;
    if (record.unresolved) return Cause::Unresolved;
    // Only a definite No decides here; with Unknown the attempts do. NoNetwork also needs
    // interfacesKnown, since a list that was never learnt is empty too.
    if (record.computer != nullptr && record.computer->route == Known::No)
        return record.computer->interfacesKnown && !HasNetworkAddress(*record.computer) ? Cause::NoNetwork
                                                                                        : Cause::NoRoute;
    // Calling back() on an empty span is undefined, so this test must come first.
    if (record.attemptCount == 0) return Cause::Unknown;
    return AttemptCause(record.Attempts().back());
}

Cause CheckCause(const ProbeRecord& intranet, const ProbeRecord& internet)
{
    const Cause first = ServerCause(intranet), second = ServerCause(internet);
    if (first == Cause::Answered || second == Cause::Answered) return Cause::Answered;
    if (first == Cause::NoNetwork || second == Cause::NoNetwork) return Cause::NoNetwork;
    // Refused (1) against Filtered (3) gives Refused, whichever server it came from.
    return Rank(second) < Rank(first) ? second : first;
}

}  // namespace pylo
