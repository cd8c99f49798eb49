#include "check_report.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "check_cause.h"
#include "computer_side.h"
#include "probe_limits.h"
#include "texts.h"

namespace pylo {

namespace {

// Joins the parts. (Not "text" + string: GCC 12 warns about that one, wrongly, with -Wrestrict.)
std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string joined;
    for (const std::string_view part : parts) joined += part;
    return joined;
}

std::string Milliseconds(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}

// The Thai words and the English ones a help desk searches for, as the JSON's error values name
// the same reasons.
std::string ErrorWords(const AttemptRecord& attempt)
{
    switch (attempt.error) {
    case AttemptError::None:
        return "";
    case AttemptError::Refused:
        return texts::kReportRefused;
    case AttemptError::TimedOut:
        return texts::kReportTimedOut;
    case AttemptError::Unreachable:
        return texts::kReportUnreachable;
    case AttemptError::Reset:
        return texts::kReportReset;
    case AttemptError::NoStatus:
        return texts::kReportNoStatus;
    case AttemptError::TooSlow:
        return texts::kReportTooSlow;
    case AttemptError::System:
        break;
    }
    return Join({texts::kReportSystemError, AttemptErrorText(attempt)});
}

std::string StatusWords(std::int32_t status) { return Join({texts::kReportStatus, std::to_string(status)}); }

// The status the probe keeps, or while it runs the last one an attempt read; 0 for none.
std::int32_t Answer(const ProbeRecord& record)
{
    std::int32_t status = record.status;
    if (!record.ended)
        for (const AttemptRecord& attempt : record.Attempts())
            if (attempt.status != 0) status = attempt.status;
    return status;
}

std::string Verdict(const ProbeRecord& record)
{
    std::string verdict;
    if (const std::int32_t status = Answer(record); status != 0)
        verdict = Join({texts::kReportAnswered, std::to_string(status)});
    else if (record.unresolved)
        verdict = Join({texts::kReportUnresolved, record.resolverMessage});
    else if (record.attemptCount > 0)
        verdict = ErrorWords(record.Attempts().back());
    else if (record.ended)
        verdict = texts::kReportStopped;
    if (record.ended) return verdict;
    return verdict.empty() ? texts::kReportChecking : Join({verdict, ", ", texts::kReportChecking});
}

std::string AttemptLine(std::size_t number, const AttemptRecord& attempt, bool afterOutcome)
{
    const std::string outcome =
        attempt.connected && attempt.error == AttemptError::None ? StatusWords(attempt.status) : ErrorWords(attempt);
    const std::string steps = attempt.connected ? Join({texts::kReportConnected, Milliseconds(attempt.connectMs), ", ",
                                                        texts::kReportExchange, Milliseconds(attempt.exchangeMs)})
                                                : Join({texts::kReportNotConnected, Milliseconds(attempt.connectMs)});
    return Join({"  ", texts::kReportAttempt, std::to_string(number), ": ", steps, ": ", outcome,
                 afterOutcome ? texts::kReportAfterOutcome : "", "\n"});
}

// A broken-down time read as if it were UTC: the difference of two gives the zone's offset.
long SecondsSinceEpoch(const std::tm& t)
{
    const std::chrono::sys_days day = std::chrono::year(t.tm_year + 1900) / (t.tm_mon + 1) / t.tm_mday;
    return static_cast<long>(day.time_since_epoch().count()) * 86400L + t.tm_hour * 3600L + t.tm_min * 60L + t.tm_sec;
}

// A cause in the report's words, and the one next step it sends the help desk to.
struct CauseTexts {
    const char* words;
    const char* nextStep;
};

CauseTexts TextsOf(Cause cause)
{
    switch (cause) {
    case Cause::Answered:
        return {texts::kCauseAnswered, texts::kStepNone};
    case Cause::NoNetwork:
        return {texts::kCauseNoNetwork, texts::kStepNoNetwork};
    case Cause::NoRoute:
        return {texts::kCauseNoRoute, texts::kStepNoRoute};
    case Cause::Filtered:
        return {texts::kCauseFiltered, texts::kStepFiltered};
    case Cause::Unreachable:
        return {texts::kCauseUnreachable, texts::kStepUnreachable};
    case Cause::Refused:
        return {texts::kCauseRefused, texts::kStepServer};
    case Cause::ServerError:
        return {texts::kCauseServerError, texts::kStepServer};
    case Cause::Unresolved:
        return {texts::kCauseUnresolved, texts::kStepUnresolved};
    case Cause::Unknown:
        break;
    }
    return {texts::kCauseUnknown, texts::kStepUnknown};
}

// The whole check's cause once it is known: when both probes have ended, or one that ended
// answered (the outcome then stands whatever the other gets).
std::optional<Cause> KnownCheckCause(const CheckReport& report)
{
    const ProbeRecord& intranet = report.servers[0].record;
    const ProbeRecord& internet = report.servers[1].record;
    const bool answered = (intranet.ended && ServerCause(intranet) == Cause::Answered) ||
                          (internet.ended && ServerCause(internet) == Cause::Answered);
    if (!answered && !(intranet.ended && internet.ended)) return std::nullopt;
    return CheckCause(intranet, internet);
}

// What the probe that ended first learnt of this computer; while none has ended, what the first
// that has learnt it did; null before either has.
const ComputerSide* ComputerOf(const CheckReport& report)
{
    const ProbeRecord* chosen = nullptr;
    for (const ServerCheck& server : report.servers) {
        const ProbeRecord& record = server.record;
        if (record.computer == nullptr) continue;
        if (chosen == nullptr || (record.ended && (!chosen->ended || record.endedAt < chosen->endedAt)))
            chosen = &record;
    }
    return chosen != nullptr ? chosen->computer.get() : nullptr;
}

std::string ComputerPart(const ComputerSide* side)
{
    std::string part = Join({texts::kReportThisComputer, "\n"});
    if (side == nullptr || !side->interfacesKnown)
        part += Join({"  ", texts::kReportInterfacesUnknown, "\n"});
    else if (side->interfaces.empty())
        part += Join({"  ", texts::kReportNoInterface, "\n"});
    else
        for (const NetworkInterface& network : side->interfaces) {
            std::string addresses;
            for (const std::string& address : network.addresses)
                addresses += Join({addresses.empty() ? "" : ", ", address});
            part += Join({"  ", texts::kReportInterface, network.name, ": ",
                          addresses.empty() ? texts::kReportNoAddress : addresses, "\n"});
        }
    const Known route = side != nullptr ? side->defaultRoute : Known::Unknown;
    return part + Join({"  ", texts::kReportDefaultRoute,
                        route == Known::Yes  ? texts::kReportYes
                        : route == Known::No ? texts::kReportNone
                                             : texts::kReportUnknown,
                        "\n"});
}

// Where the server was reached from: the local address and its interface, or no route.
std::string ReachedFrom(const ProbeRecord& record)
{
    const ComputerSide* side = record.computer.get();
    if (record.unresolved) return "";
    std::string from;
    if (side == nullptr)
        from = texts::kReportUnknown;
    else if (side->route == Known::No)
        from = texts::kReportNoRoute;
    else
        from = Join({side->localAddress.empty() ? texts::kReportUnknown : side->localAddress, texts::kReportVia,
                     side->localInterface.empty() ? texts::kReportUnknown : side->localInterface});
    return Join({texts::kReportReachedFrom, from, "\n"});
}

std::string ServerPart(const ServerCheck& server)
{
    const ProbeRecord& record = server.record;
    const std::string& address = record.address.empty() ? server.host : record.address;
    const int port = record.port != 0 ? record.port : kDirectPort;
    std::string part =
        Join({server.role, ": ", address, " ", texts::kReportPort, " ", std::to_string(port), "\n",
              texts::kReportVerdict, Verdict(record), "\n", texts::kReportCause,
              record.ended ? TextsOf(ServerCause(record)).words : texts::kCauseNotKnownYet, "\n", ReachedFrom(record)});
    const auto attempts = record.Attempts();
    for (std::size_t i = 0; i < attempts.size(); ++i)
        part += AttemptLine(i + 1, attempts[i],
                            server.attemptsAtOutcome != kOutcomeNotShown && i >= server.attemptsAtOutcome);
    return part;
}

}  // namespace

std::string FormatCheckReport(const CheckReport& report)
{
    if (!report.checked) return Join({report.program, "\n", texts::kReportNoCheck, "\n"});
    std::string text = Join({report.program, "\n", texts::kReportCheckedAt, IsoLocalTime(report.checkedAt), "\n",
                             CheckReportLead(report), "\n", ComputerPart(ComputerOf(report))});
    for (const ServerCheck& server : report.servers) text += Join({"\n", ServerPart(server)});
    return text;
}

std::string CheckReportLead(const CheckReport& report)
{
    if (!report.checked) return Join({texts::kReportNoCheck, "\n"});
    const std::optional<Cause> cause = KnownCheckCause(report);
    return Join({texts::kReportCause, cause ? TextsOf(*cause).words : texts::kCauseNotKnownYet, "\n",
                 texts::kReportNextStep, cause ? TextsOf(*cause).nextStep : texts::kStepWait, "\n"});
}

std::string IsoLocalTime(std::chrono::system_clock::time_point when)
{
    // The C library's calls, not strftime's %z: Windows' C library writes the zone's name there.
    // Only the dialog's thread asks for a time, so their shared buffer is safe here.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const std::tm local = *std::localtime(&seconds);
    const std::tm utc = *std::gmtime(&seconds);
    const long offset = SecondsSinceEpoch(local) - SecondsSinceEpoch(utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                  std::labs(offset) / 3600, std::labs(offset) % 3600 / 60);
    return text;
}

}  // namespace pylo
