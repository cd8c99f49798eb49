// The report of a network check that the details window shows and copies: the whole check's
// likely cause and its next step, this computer's interfaces and default route, and for each
// server its role, address and port, a one-line verdict, its cause, where it was reached from and
// one line per attempt, worked out from the probes' records alone. No window is involved, so every report is testable as text.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <limits>
#include <string>

#include "attempt_record.h"

namespace pylo {

// Attempts ended by the time the outcome was shown, while it is not shown yet.
inline constexpr std::size_t kOutcomeNotShown = std::numeric_limits<std::size_t>::max();

struct ServerCheck {
    const char* role;    // the server's role in the report's words (texts.h)
    std::string host;    // the built-in address, shown until the probe has resolved it
    ProbeRecord record;  // as the probe last published it
    // How many of its attempts had ended when the outcome was shown: those after it are marked.
    std::size_t attemptsAtOutcome = kOutcomeNotShown;
};

struct CheckReport {
    std::string program;                              // the program's name and version
    bool checked = false;                             // false before the first press: the report says no check has run
    std::chrono::system_clock::time_point checkedAt;  // the latest press
    std::array<ServerCheck, 2> servers;               // intranet, internet
};

// The report in UTF-8, lines ended by "\n".
std::string FormatCheckReport(const CheckReport& report);

// The report's lead, what a reader hears first: the whole check's cause and its next step in two
// lines (while the check goes on, that the cause is not known yet), or before any check that none
// has run. The same lines as in FormatCheckReport.
std::string CheckReportLead(const CheckReport& report);

// `when` in local time, ISO 8601 with the offset from UTC: "2027-01-03T16:30:05+07:00".
std::string IsoLocalTime(std::chrono::system_clock::time_point when);

}  // namespace pylo
