// The report of a network check as the details window shows and copies it, worked out from
// records made by hand.
#include "check_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "computer_side.h"
#include "texts.h"  // the servers' names, which the report is given

namespace pylo {
namespace {

using namespace std::chrono_literals;

// A connect refused after 0.2 ms, so an attempt line made from it reads "0.2 ms" followed by the
// words for refusal.
AttemptRecord Refused() { return FailedConnectAttempt(0.2, ECONNREFUSED); }
// Connected in 0.3 ms and answered in 1.5 ms; both times appear in the attempt line, while
// `status` varies per test.
AttemptRecord Answered(std::int32_t status) { return ExchangedAttempt(0.3, 1.5, ExchangeEnding::Closed, 0, status); }

// Builds a probe's record with the address serving as host name too. `ended` and `status` are set
// apart from the attempts, so a test can describe a probe caught midway: {Answered(503),
// Refused()} with no status given keeps 0 in the record, and the 503 in the expected verdict has
// to come from the attempt.
ProbeRecord Record(const char* address, std::initializer_list<AttemptRecord> attempts, bool ended,
                   std::int32_t status = 0)
{
    ProbeRecord record;
    record.host = address;
    record.port = 80;
    record.address = address;
    // Keeps the attempts in the order given, which the report numbers from 1. No bound is checked
    // here, so a caller must not list more attempts than the record's array holds; these tests go
    // up to four.
    for (const AttemptRecord& attempt : attempts) record.attempt[record.attemptCount++] = attempt;
    record.ended = ended;
    record.status = status;
    return record;
}

// Puts both records into a report of a check that was started. The intranet must stay first: tests
// reach the servers by index, and one takes the first verdict in the text for the intranet's.
CheckReport Report(ProbeRecord intranet, ProbeRecord internet)
{
    CheckReport report;
    report.program = "pyloTools 9.8.7";
    // Without this the report is only the program's line and a note that no check has run.
    report.checked = true;
    // The address is given here as well as in the record, so a server whose record is still empty
    // can be named in the report.
    report.servers = {ServerCheck{texts::kReportIntranet, "10.0.0.5", std::move(intranet)},
                      ServerCheck{texts::kReportInternet, "203.0.113.7", std::move(internet)}};
    return report;
}

// The lines of `text` that hold `part`.
int LinesWith(const std::string& text, const std::string& part)
{
    int count = 0;
    // Counts occurrences rather than lines, so `part` has to be something that stands at most once
    // in a line. It must not be empty either: the search moves on by its size and would stay where
    // it is.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Covers how the verdict is chosen. An answer outranks a later failure (503, then refused, reads
// as 503); without an answer the last attempt decides (refused, then silent, reads as too slow). A
// probe that has not ended adds the word for checking.
TEST(CheckReport, NamesEachServerItsVerdictAndEveryAttempt)
{
    // clang-format off
    const struct {
        const char* name;
        CheckReport report;
        // Their order in the report is not compared, only that each is present.
        std::vector<std::string> lines;  // each must stand in the report, as a whole line
        // The total over both servers, such as 4 + 4 = 8 in the first case and 2 + 1 = 3 where the
        // intranet has two attempts and the internet one.
        int attemptLines;
    } cases[] = {
        {"one refuses, the other answers",
         Report(Record("10.0.0.5", {Refused(), Refused(), Refused(), Refused()}, true),
                Record("203.0.113.7", {Answered(200), Answered(200), Answered(200), Answered(200)}, true, 200)),
         {"pyloTools 9.8.7", "เครื่องแม่ข่ายเครือข่ายภายใน (intranet): 10.0.0.5 พอร์ต (port) 80",
          "ผล: ปฏิเสธการเชื่อมต่อ (connection refused)", "เครื่องแม่ข่ายเครือข่ายภายนอก (internet): 203.0.113.7 พอร์ต (port) 80",
          "ผล: ตอบกลับด้วยสถานะ (HTTP status) 200",
          "  ครั้งที่ 1: เชื่อมต่อไม่ได้ (not connected) 0.2 ms: ปฏิเสธการเชื่อมต่อ (connection refused)",
          "  ครั้งที่ 4: เชื่อมต่อได้ (connected) 0.3 ms, การรับส่ง (exchange) 1.5 ms: สถานะ (status) 200"},
         8},
        {"a host that does not resolve, and one not yet tried",
         [] {
             // Filled in by hand because a name that did not resolve has neither an address nor
             // attempts, which Record would set.
             ProbeRecord unresolved;
             unresolved.host = "intranet.invalid";
             unresolved.unresolved = true;
             unresolved.resolverMessage = "Name or service not known";
             unresolved.ended = true;
             // An empty record is a server not yet tried: it is expected to read as being checked,
             // with no attempt lines.
             return Report(unresolved, ProbeRecord{});
         }(),
         {"ผล: หาที่อยู่ของเครื่องแม่ข่ายไม่พบ (unresolved): Name or service not known",
          "เครื่องแม่ข่ายเครือข่ายภายนอก (internet): 203.0.113.7 พอร์ต (port) 80",
          "ผล: กำลังตรวจสอบ (checking)"},
         0},
        {"the last attempt decides the words; a run still going says so",
         Report(Record("10.0.0.5", {Refused(), ExchangedAttempt(0.3, 5000, ExchangeEnding::Silent, 0, 0)}, false),
                Record("203.0.113.7", {FailedConnectAttempt(21000, ETIMEDOUT)}, false)),
         {"ผล: ตอบช้าเกินกำหนด (too slow), กำลังตรวจสอบ (checking)",
          "ผล: หมดเวลา (timed out), กำลังตรวจสอบ (checking)"},
         3},
        {"an answer read earlier in a run that goes on counts",
         Report(Record("10.0.0.5", {Answered(503), Refused()}, false), Record("203.0.113.7", {}, true)),
         {"ผล: ตอบกลับด้วยสถานะ (HTTP status) 503, กำลังตรวจสอบ (checking)", "ผล: หยุดก่อนเชื่อมต่อ (stopped)"}, 2},
        {"no route to the host, or to its network: unreachable",
         Report(Record("10.0.0.5", {Refused(), FailedConnectAttempt(3.1, EHOSTUNREACH)}, true),
                Record("203.0.113.7", {FailedConnectAttempt(0.4, ENETUNREACH)}, true)),
         {"ผล: ไปไม่ถึงเครื่องแม่ข่าย (host unreachable)",
          "  ครั้งที่ 2: เชื่อมต่อไม่ได้ (not connected) 3.1 ms: ไปไม่ถึงเครื่องแม่ข่าย (host unreachable)",
          "  ครั้งที่ 1: เชื่อมต่อไม่ได้ (not connected) 0.4 ms: ไปไม่ถึงเครื่องแม่ข่าย (host unreachable)"},
         3},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string text = FormatCheckReport(c.report);
        // The newline put before the text lets its first line match as a whole line too. With a
        // newline at both ends, a line that merely begins with the expected words does not pass.
        for (const std::string& line : c.lines)
            EXPECT_NE(("\n" + text).find("\n" + line + "\n"), std::string::npos) << c.name << ": " << line << "\n"
                                                                                 << text;
        // The two leading blanks belong to the pattern, as attempt lines are indented under their
        // server.
        EXPECT_EQ(LinesWith(text, "  ครั้งที่ "), c.attemptLines) << c.name << "\n" << text;
    }
}

// An attempt is marked when its number is above the count its server had when the outcome was
// shown.
TEST(CheckReport, MarksTheAttemptsThatEndedAfterTheOutcomeWasShown)
{
    CheckReport report = Report(Record("10.0.0.5", {Refused(), Refused(), Refused()}, false),
                                Record("203.0.113.7", {Answered(200), Answered(200)}, true, 200));
    // One of three attempts was in by then, so the second and third are marked. The internet
    // server had both of its two and gets no mark, which makes 2 marks in all.
    report.servers[0].attemptsAtOutcome = 1;
    report.servers[1].attemptsAtOutcome = 2;
    const std::string text = FormatCheckReport(report);
    EXPECT_EQ(LinesWith(text, " [หลังแสดงผลแล้ว (after the outcome)]"), 2) << text;
    // The newline at the end of the pattern shows that the mark closes the line.
    EXPECT_NE(
        text.find(
            "2: เชื่อมต่อไม่ได้ (not connected) 0.2 ms: ปฏิเสธการเชื่อมต่อ (connection refused) [หลังแสดงผลแล้ว (after the outcome)]\n"),
        std::string::npos)
        << text;
    // The first attempt must be there without the mark. Only the intranet's attempts were refused,
    // so a match could not come from the other server.
    EXPECT_EQ(
        text.find(
            "1: เชื่อมต่อไม่ได้ (not connected) 0.2 ms: ปฏิเสธการเชื่อมต่อ (connection refused) [หลังแสดงผลแล้ว (after the outcome)]"),
        std::string::npos)
        << text;
}

// This computer's side as a probe learnt it: an interface with two addresses, a way to the server
// from 192.0.2.10 or none.
std::shared_ptr<const ComputerSide> Side(Known route, Known defaultRoute = Known::No)
{
    // The interfaces are the same whatever the arguments, so the expected text about them can be
    // shared by the cases; only the route and the default route vary.
    auto side = std::make_shared<ComputerSide>();
    side->route = route;
    if (route == Known::Yes) {
        side->localAddress = "192.0.2.10";
        side->localInterface = "eth0";
    }
    side->interfacesKnown = true;
    // wlan0 has no address on purpose: it must still be listed, with the words for no address.
    side->interfaces = {{"eth0", {"192.0.2.10/24", "fe80::1/64"}}, {"wlan0", {}}};
    side->defaultRoute = defaultRoute;
    return side;
}

// Works on its own copy of the record, while the side is shared and read-only.
ProbeRecord WithSide(ProbeRecord record, std::shared_ptr<const ComputerSide> side)
{
    record.computer = std::move(side);
    return record;
}

// The overall cause is weighed over both servers: a refusal on one outranks a missing route on the
// other, and while either probe runs the cause is not known yet, even if the other has ended.
TEST(CheckReport, LeadsWithTheCauseAndTheNextStepThenThisComputer)
{
    const AttemptRecord unreachable = FailedConnectAttempt(0.1, ENETUNREACH);
    // Stops just before the time, which the test skips instead of comparing.
    const std::string header = "pyloTools 9.8.7\nเวลาที่ตรวจสอบ (checked at): ";
    // Starts with the blank line that parts it from the lead. The default route's line is left to
    // each case, as it differs.
    const std::string computer = "\nเครื่องนี้ (this computer)\n"
                                 "  ส่วนเชื่อมต่อเครือข่าย (interface) eth0: 192.0.2.10/24, fe80::1/64\n"
                                 "  ส่วนเชื่อมต่อเครือข่าย (interface) wlan0: ไม่มีที่อยู่ (no address)\n";
    const struct {
        const char* name;
        CheckReport report;
        std::string lead;      // the two lines after the time
        std::string computer;  // this computer's part, after a blank line
        std::string intranet;  // the lines after the intranet server's verdict
    } cases[] = {
        {"no route to either server",
         Report(WithSide(Record("10.0.0.5", {unreachable}, true), Side(Known::No)),
                WithSide(Record("203.0.113.7", {unreachable}, true), Side(Known::No))),
         "สาเหตุ (cause): เครื่องนี้ไม่มีเส้นทางไปยังเครื่องแม่ข่าย (no-route)\n"
         "สิ่งที่ควรทำต่อ (next step): เชื่อมต่อเครือข่ายขององค์กร หรือ VPN ขององค์กร (connect to the organisation's "
         "network or its VPN)\n",
         computer + "  เส้นทางหลัก (default route): ไม่มี (none)\n",
         "สาเหตุ (cause): เครื่องนี้ไม่มีเส้นทางไปยังเครื่องแม่ข่าย (no-route)\nต่อจาก (reached from): ไม่มีเส้นทาง (no route)\n"},
        {"the intranet refuses, no route to the internet",
         Report(WithSide(Record("10.0.0.5", {Refused(), Refused()}, true), Side(Known::Yes, Known::Yes)),
                WithSide(Record("203.0.113.7", {unreachable}, true), Side(Known::No, Known::Yes))),
         "สาเหตุ (cause): เครื่องแม่ข่ายเปิดอยู่ แต่บริการเว็บไม่ทำงาน (refused)\n"
         "สิ่งที่ควรทำต่อ (next step): แจ้งผู้ดูแลเครื่องแม่ข่าย (the server's administrators)\n",
         computer + "  เส้นทางหลัก (default route): มี (yes)\n",
         "สาเหตุ (cause): เครื่องแม่ข่ายเปิดอยู่ แต่บริการเว็บไม่ทำงาน (refused)\n"
         "ต่อจาก (reached from): 192.0.2.10 ทาง (via) eth0\n"},
        {"while the run goes on",
         Report(WithSide(Record("10.0.0.5", {Refused()}, false), Side(Known::Yes)),
                WithSide(Record("203.0.113.7", {unreachable}, true), Side(Known::No))),
         "สาเหตุ (cause): ยังไม่ทราบ กำลังตรวจสอบอยู่ (not known yet)\n"
         "สิ่งที่ควรทำต่อ (next step): รอให้การตรวจสอบเสร็จก่อน (wait for the check to end)\n",
         computer + "  เส้นทางหลัก (default route): ไม่มี (none)\n",
         "สาเหตุ (cause): ยังไม่ทราบ กำลังตรวจสอบอยู่ (not known yet)\n"
         "ต่อจาก (reached from): 192.0.2.10 ทาง (via) eth0\n"},
        {"nothing learnt yet", Report(Record("10.0.0.5", {}, false), Record("203.0.113.7", {}, false)),
         "สาเหตุ (cause): ยังไม่ทราบ กำลังตรวจสอบอยู่ (not known yet)\n"
         "สิ่งที่ควรทำต่อ (next step): รอให้การตรวจสอบเสร็จก่อน (wait for the check to end)\n",
         "\nเครื่องนี้ (this computer)\n  ส่วนเชื่อมต่อเครือข่าย (interfaces): ไม่ทราบ (unknown)\n"
         "  เส้นทางหลัก (default route): ไม่ทราบ (unknown)\n",
         "สาเหตุ (cause): ยังไม่ทราบ กำลังตรวจสอบอยู่ (not known yet)\nต่อจาก (reached from): ไม่ทราบ (unknown)\n"},
    };
    for (const auto& c : cases) {
        const std::string text = FormatCheckReport(c.report);
        // Has to hold before going on, since the offsets below are counted from the header's end.
        ASSERT_TRUE(text.starts_with(header)) << c.name << "\n" << text;
        // The first newline after the header ends the time's line, so the lead starts one
        // character later.
        const std::size_t lead = text.find('\n', header.size()) + 1;
        EXPECT_EQ(text.substr(lead, c.lead.size()), c.lead) << c.name << "\n" << text;
        // The lead asked for by itself must be the same text as the one inside the full report.
        EXPECT_EQ(CheckReportLead(c.report), c.lead) << c.name;
        // Compared right where the lead ends, so nothing may stand between the two parts.
        EXPECT_EQ(text.substr(lead + c.lead.size(), c.computer.size()), c.computer) << c.name << "\n" << text;
        // The first verdict is the intranet's, as that server is listed first and the parts above
        // hold no such word.
        const std::size_t verdict = text.find("ผล: ");
        ASSERT_NE(verdict, std::string::npos) << c.name;
        const std::size_t after = text.find('\n', verdict) + 1;
        EXPECT_EQ(text.substr(after, c.intranet.size()), c.intranet) << c.name << "\n" << text;
    }
}

// The side that must win belongs to the internet, the second server, so taking simply the first
// server's would fail.
TEST(CheckReport, TheComputerIsWhatTheProbeThatEndedFirstLearnt)
{
    auto early = std::make_shared<ComputerSide>(), late = std::make_shared<ComputerSide>();
    early->interfacesKnown = late->interfacesKnown = true;
    early->interfaces = {{"eth0", {"192.0.2.10/24"}}};
    late->interfaces = {{"eth1", {"198.51.100.20/24"}}};
    ProbeRecord intranet = WithSide(Record("10.0.0.5", {Refused()}, true), late);
    ProbeRecord internet = WithSide(Record("203.0.113.7", {Refused()}, true), early);
    // Any fixed moment would do: what counts is that the intranet's probe ends 1 ms later.
    internet.endedAt = std::chrono::steady_clock::time_point(std::chrono::seconds(5));
    intranet.endedAt = internet.endedAt + 1ms;
    const std::string text = FormatCheckReport(Report(intranet, internet));
    EXPECT_NE(text.find("(interface) eth0: 192.0.2.10/24\n"), std::string::npos) << text;
    // The later side is dropped whole, not merged with the earlier one.
    EXPECT_EQ(text.find("eth1"), std::string::npos) << text;
}

// `checked` is left as it is by default, and the full text then has neither a time nor servers.
// The lead is the same note without the program's line.
TEST(CheckReport, BeforeAnyPressSaysThatNoCheckHasRun)
{
    CheckReport report;
    report.program = "pyloTools 1.0.0";
    EXPECT_EQ(FormatCheckReport(report), "pyloTools 1.0.0\nยังไม่ได้ตรวจสอบเครือข่าย (no check has run yet)\n");
    EXPECT_EQ(CheckReportLead(report), "ยังไม่ได้ตรวจสอบเครือข่าย (no check has run yet)\n");
}

TEST(CheckReport, TheTimeOfTheCheckIsLocalWithItsOffset)
{
    const char* const saved = std::getenv("TZ");
    // Copied, because the setenv calls below may change or free what the pointer refers to. After
    // them `saved` is good only for telling whether TZ was set.
    const std::string before = saved != nullptr ? saved : "";
    const auto when = std::chrono::sys_days(std::chrono::year(2027) / 1 / 3) + 9h + 5min + 7s;  // UTC
    // clang-format off
    const struct {
        // The sign is the reverse of ISO 8601's: POSIX gives what is added to local time to reach
        // UTC. "ICT-7" is thus +07:00, and 09:05:07 becomes 16:05:07; "NST3:30" is -03:30 and
        // gives 05:35:07.
        const char* zone;  // POSIX rules: no zone database needed
        const char* expected;
    } cases[] = {
        {"UTC0", "2027-01-03T09:05:07+00:00"},
        {"ICT-7", "2027-01-03T16:05:07+07:00"},
        {"IST-5:30", "2027-01-03T14:35:07+05:30"},
        {"EST5", "2027-01-03T04:05:07-05:00"},
        {"NST3:30", "2027-01-03T05:35:07-03:30"},
    };
    // clang-format on
    for (const auto& c : cases) {
        ::setenv("TZ", c.zone, 1);
        ::tzset();
        // An EXPECT, so that a failure still reaches the lines that restore the zone.
        EXPECT_EQ(IsoLocalTime(when), c.expected) << c.zone;
    }
    // TZ belongs to the whole process and later tests would inherit it. An unset TZ is removed
    // again rather than set to an empty string, which means UTC and not the system's zone.
    if (saved != nullptr)
        ::setenv("TZ", before.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
}  // namespace pylo
