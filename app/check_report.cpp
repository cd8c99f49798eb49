#include "check_report.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "texts.h"

namespace pylo {

namespace {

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
    case AttemptError::None: return "";
    case AttemptError::Refused: return texts::kReportRefused;
    case AttemptError::TimedOut: return texts::kReportTimedOut;
    case AttemptError::Unreachable: return texts::kReportUnreachable;
    case AttemptError::Reset: return texts::kReportReset;
    case AttemptError::NoStatus: return texts::kReportNoStatus;
    case AttemptError::TooSlow: return texts::kReportTooSlow;
    case AttemptError::System: break;
    }
    return texts::kReportSystemError + AttemptErrorText(attempt);
}

std::string StatusWords(std::int32_t status) { return texts::kReportStatus + std::to_string(status); }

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
        verdict = texts::kReportAnswered + std::to_string(status);
    else if (record.unresolved)
        verdict = texts::kReportUnresolved + record.resolverMessage;
    else if (record.attemptCount > 0)
        verdict = ErrorWords(record.Attempts().back());
    else if (record.ended)
        verdict = texts::kReportStopped;
    if (record.ended) return verdict;
    return verdict.empty() ? texts::kReportChecking : verdict + ", " + texts::kReportChecking;
}

std::string AttemptLine(std::size_t number, const AttemptRecord& attempt, bool afterOutcome)
{
    std::string line = "  " + std::string(texts::kReportAttempt) + std::to_string(number) + ": ";
    if (attempt.connected) {
        line += texts::kReportConnected + Milliseconds(attempt.connectMs) + ", " + texts::kReportExchange +
                Milliseconds(attempt.exchangeMs) + ": " +
                (attempt.error == AttemptError::None ? StatusWords(attempt.status) : ErrorWords(attempt));
    } else {
        line += texts::kReportNotConnected + Milliseconds(attempt.connectMs) + ": " + ErrorWords(attempt);
    }
    if (afterOutcome) line += texts::kReportAfterOutcome;
    return line + "\n";
}

// A broken-down time read as if it were UTC: the difference of two gives the zone's offset.
long SecondsSinceEpoch(const std::tm& t)
{
    const std::chrono::sys_days day = std::chrono::year(t.tm_year + 1900) / (t.tm_mon + 1) / t.tm_mday;
    return static_cast<long>(day.time_since_epoch().count()) * 86400L + t.tm_hour * 3600L + t.tm_min * 60L + t.tm_sec;
}

std::string ServerPart(const ServerCheck& server)
{
    const ProbeRecord& record = server.record;
    const std::string& address = record.address.empty() ? server.host : record.address;
    const int port = record.port != 0 ? record.port : 80;
    std::string part = std::string(server.role) + ": " + address + " " + texts::kReportPort + " " +
                       std::to_string(port) + "\n" + texts::kReportVerdict + Verdict(record) + "\n";
    const auto attempts = record.Attempts();
    for (std::size_t i = 0; i < attempts.size(); ++i)
        part += AttemptLine(i + 1, attempts[i], server.attemptsAtOutcome != kOutcomeNotShown && i >= server.attemptsAtOutcome);
    return part;
}

}  // namespace

std::string FormatCheckReport(const CheckReport& report)
{
    std::string text = report.program + "\n";
    if (!report.checked) return text + texts::kReportNoCheck + "\n";
    text += texts::kReportCheckedAt + IsoLocalTime(report.checkedAt) + "\n";
    for (const ServerCheck& server : report.servers) text += "\n" + ServerPart(server);
    return text;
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
