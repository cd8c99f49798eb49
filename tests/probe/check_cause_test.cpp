// The cause of a check from records made by hand: every row of the table of causes, and the
// whole check's choice between the two servers.
#include "check_cause.h"

#include <gtest/gtest.h>

#include <optional>
#include <memory>

#include "computer_side.h"

namespace pylo {
namespace {

// What a row says about the computer the probe ran on. The defaults describe a computer with a way
// to the server and one ordinary address, so a row names only what departs from them:
// Side{Known::No} takes the way away and keeps the address, Side{Known::No, {}} takes both.
struct Side {
    Known route = Known::Yes;
    std::vector<std::string> addresses = {"192.0.2.10/24"};  // of the one interface that is up
};

// Builds the record of a finished probe. The attempts go in as listed, so the last one in a row is
// the last one made, and the list has to fit in record.attempt. The record's status is not worked
// out from the attempts: an answered row gives it twice, once in the attempt and once here. With
// std::nullopt the record has no computer side at all, which is not the same as a side whose way
// is unknown.
ProbeRecord Record(std::initializer_list<AttemptRecord> attempts, std::optional<Side> side = Side{},
                   std::int32_t status = 0)
{
    ProbeRecord record;
    record.address = "198.51.100.2";
    record.ended = true;
    record.status = status;
    for (const AttemptRecord& attempt : attempts) record.attempt[record.attemptCount++] = attempt;
    if (side) {
        auto computer = std::make_shared<ComputerSide>();
        computer->route = side->route;
        computer->interfacesKnown = true;
        // The interface is listed even when it has no addresses, so the rows without addresses
        // test an interface that is up but bare, not an empty list.
        computer->interfaces.push_back({"eth0", side->addresses});
        record.computer = computer;
    }
    return record;
}

// Made by field, not from error codes, so that the table reads the same on every system.
AttemptRecord Failed(AttemptError error)
{
    AttemptRecord attempt;
    attempt.connectMs = 1.0;
    attempt.error = error;
    // Only the System kind carries a code of the system; for the others it stays 0, so their rows
    // rest on the error field alone.
    attempt.systemError = error == AttemptError::System ? 24 : 0;
    return attempt;
}
// An attempt that got its connection, whatever came of the exchange. It starts from Failed for the
// shared fields, also for AttemptError::None, where no error and no system code are set.
AttemptRecord Exchanged(AttemptError error, std::int32_t status = 0)
{
    AttemptRecord attempt = Failed(error);
    attempt.connected = true;
    attempt.status = status;
    return attempt;
}

ProbeRecord Unresolved()
{
    // A name that gave no address leaves nothing to attempt and no way to look up, but the
    // interfaces can still be learnt, so the side keeps its address.
    ProbeRecord record = Record({}, Side{Known::Unknown});
    record.unresolved = true;
    return record;
}

// Two rules show only when rows are compared. A status read in an earlier attempt outweighs a
// later refusal. Without one the last attempt decides: refused then timed out is filtered, timed
// out then refused is refused. Link-local addresses count as none, in either letter case, while
// the unique local fd00::5 counts as an address and turns no-network into no-route.
TEST(CheckCause, EachServerGetsTheWordOfItsRow)
{
    const AttemptRecord refused = Failed(AttemptError::Refused);
    const struct {
        const char* name;
        ProbeRecord record;
        const char* cause;
    } cases[] = {
        {"answered", Record({refused, Exchanged(AttemptError::None, 200)}, Side{}, 200), "answered"},
        {"answered earlier, refused last", Record({Exchanged(AttemptError::None, 503), refused}, Side{}, 503),
         "answered"},
        {"no addresses and no way", Record({Failed(AttemptError::Unreachable)}, Side{Known::No, {}}), "no-network"},
        {"only link-local addresses and no way",
         Record({Failed(AttemptError::Unreachable)}, Side{Known::No, {"169.254.3.4/16", "fe80::1/64", "FE80::2/64"}}),
         "no-network"},
        {"addresses, no way", Record({Failed(AttemptError::Unreachable)}, Side{Known::No}), "no-route"},
        {"a unique local IPv6 address, no way",
         Record({Failed(AttemptError::Unreachable)}, Side{Known::No, {"fd00::5/64"}}), "no-route"},
        {"no addresses, an unreachable route of its own",
         Record({Failed(AttemptError::Unreachable)}, Side{Known::No, {}}), "no-network"},
        {"a way, timed out last", Record({refused, Failed(AttemptError::TimedOut)}), "filtered"},
        {"a way, unreachable on the way", Record({Failed(AttemptError::Unreachable)}), "unreachable"},
        {"the way unknown, unreachable", Record({Failed(AttemptError::Unreachable)}, Side{Known::Unknown}),
         "unreachable"},
        {"nothing learnt, refused", Record({refused}, std::nullopt), "refused"},
        {"a way, refused last", Record({Failed(AttemptError::TimedOut), refused}), "refused"},
        {"reset", Record({Exchanged(AttemptError::Reset)}), "server-error"},
        {"no status line", Record({Exchanged(AttemptError::NoStatus)}), "server-error"},
        {"too slow", Record({Exchanged(AttemptError::TooSlow)}), "server-error"},
        {"unresolved", Unresolved(), "unresolved"},
        {"a system error", Record({Failed(AttemptError::System)}), "unknown"},
        {"stopped before its first attempt", Record({}), "unknown"},
    };
    for (const auto& c : cases) EXPECT_STREQ(CauseWord(ServerCause(c.record)), c.cause) << c.name;
}

// The pairs link each cause to the next, which fixes the whole order: answered, no-network,
// server-error, refused, unreachable, filtered, no-route, unresolved, unknown. A new cause needs a
// pair with each of its neighbours here, or its place is left untested.
TEST(CheckCause, TheWholeCheckTakesTheServerThatGotFurthest)
{
    const ProbeRecord answered = Record({Exchanged(AttemptError::None, 200)}, Side{}, 200);
    const ProbeRecord noNetwork = Record({Failed(AttemptError::Unreachable)}, Side{Known::No, {}});
    const ProbeRecord noRoute = Record({Failed(AttemptError::Unreachable)}, Side{Known::No});
    const ProbeRecord filtered = Record({Failed(AttemptError::TimedOut)});
    const ProbeRecord unreachable = Record({Failed(AttemptError::Unreachable)});
    const ProbeRecord refused = Record({Failed(AttemptError::Refused)});
    const ProbeRecord serverError = Record({Exchanged(AttemptError::NoStatus)});
    const ProbeRecord unknown = Record({Failed(AttemptError::System)});
    const ProbeRecord unresolved = Unresolved();
    // Each pair both ways round: which server is which makes no difference.
    const struct {
        // References to the records above, which have to outlive the table.
        const ProbeRecord& one;
        const ProbeRecord& other;
        const char* cause;
    } cases[] = {
        {answered, noNetwork, "answered"},      {answered, serverError, "answered"},
        {noNetwork, serverError, "no-network"}, {noNetwork, unknown, "no-network"},
        {serverError, refused, "server-error"}, {refused, unreachable, "refused"},
        {unreachable, filtered, "unreachable"}, {filtered, noRoute, "filtered"},
        {noRoute, unresolved, "no-route"},  // from home: no way to the intranet, the internet refuses
        {refused, noRoute, "refused"},          {unresolved, unknown, "unresolved"},
        {unknown, unknown, "unknown"},
    };
    for (const auto& c : cases) {
        // The message gives each server's own cause, so a failure shows whether the choice went
        // wrong or a record already had another cause than its name says.
        EXPECT_STREQ(CauseWord(CheckCause(c.one, c.other)), c.cause)
            << CauseWord(ServerCause(c.one)) << " with " << CauseWord(ServerCause(c.other));
        EXPECT_STREQ(CauseWord(CheckCause(c.other, c.one)), c.cause)
            << CauseWord(ServerCause(c.other)) << " with " << CauseWord(ServerCause(c.one));
    }
}

}  // namespace
}  // namespace pylo
