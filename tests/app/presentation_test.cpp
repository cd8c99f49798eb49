// What the dialog shows for every kind of outcome, worked out without a window.
#include "result_presentation.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>

namespace pylo {
namespace {

// The hosts and the contact line are arguments of PresentProbeResults, so the expected values
// below rest on these three constants alone, not on the addresses built into the program.
constexpr char kIntranet[] = "10.1.2.3";
constexpr char kInternet[] = "203.0.113.77";
constexpr char kContact[] = "ผู้ดูแล <admin@example.org>";

// Each doubled backslash in the source is one character. The directory begins and ends with a
// separator, so host, directory and file can be joined with nothing between them.
const std::string kDir = "\\inventory-services\\dorv_agents\\";

// The three URLs of one server, composed by hand from the scheme, host, directory and file.
std::array<std::string, 3> UrlsOf(const std::string& host, const std::string& agentFile)
{
    // The order must match the link indices, since the layout test compares element i with
    // links[i]. Only the first file differs between the servers.
    return {"http:\\\\" + host + kDir + agentFile, "http:\\\\" + host + kDir + "dorv_pylo.exe",
            "http:\\\\" + host + kDir + "dorv_pylo_installation_manual.pdf"};
}

// These are built at start-up from kDir, so they must stay below it: within one source file such
// constants are initialized in the order of their definitions.
const auto kIntranetUrls = UrlsOf(kIntranet, "Intranet-OCS-NG-Windows-Agent-Setup.exe");
const auto kInternetUrls = UrlsOf(kInternet, "Internet-OCS-NG-Windows-Agent-Setup.exe");

enum class Shown { Failure, IntranetLinks, InternetLinks };

TEST(Presentation, ChoosesTheLayoutFromTheTwoStatuses)
{
    const struct {
        const char* name;
        // Zero alone means no answer, and each status has to be compared with it separately. A
        // test of the sum would take 5 and -5 for a failure, and also INT32_MIN twice, since -2^32
        // is 0 in 32 bits.
        std::int32_t intranet, internet;
        Shown shown;
    } cases[] = {
        {"intranet only", 200, 0, Shown::IntranetLinks},
        {"internet only", 0, 200, Shown::InternetLinks},
        {"both: internet wins", 200, 200, Shown::InternetLinks},
        {"404 counts as an answer", 404, 0, Shown::IntranetLinks},
        {"500 on the internet", 0, 500, Shown::InternetLinks},
        {"neither", 0, 0, Shown::Failure},
        // A malformed status line gives a negative status: still an answer, never a cancellation.
        {"5 and -5: both answered", 5, -5, Shown::InternetLinks},
        {"-200 on the intranet, 200 on the internet", -200, 200, Shown::InternetLinks},
        {"-200 on the intranet only", -200, 0, Shown::IntranetLinks},
        {"two statuses whose sum wraps to 0", INT32_MIN, INT32_MIN, Shown::InternetLinks},
        {"a sum that wraps but not to 0", INT32_MAX, 2, Shown::InternetLinks},
    };
    for (const auto& c : cases) {
        const ProbePresentation p = PresentProbeResults(c.intranet, c.internet, kIntranet, kInternet, kContact);
        // Stops the test on the wrong alternative, where the std::get below would throw and lose
        // the case's name.
        ASSERT_EQ(std::holds_alternative<ProbeFailure>(p), c.shown == Shown::Failure) << c.name;
        if (c.shown == Shown::Failure) continue;
        const ServerLinks& shown = std::get<ServerLinks>(p);
        EXPECT_EQ(shown.instruction, "กรุณาดาวน์โหลดและติดตั้งไฟล์ตามลำดับ") << c.name;
        EXPECT_EQ(shown.spoken, shown.instruction) << c.name;
        // One server's links: no URL of the other server remains when both answered.
        const bool internet = c.shown == Shown::InternetLinks;
        const auto& urls = internet ? kInternetUrls : kIntranetUrls;
        for (int i = 0; i < kLinkCount; ++i) EXPECT_EQ(shown.links[i].url, urls[i]) << c.name << " link " << i;
        // Red is in the lowest byte, as the failure's dark red 0x7F shows, so 0x7F0000 is a dark
        // blue and 0x7F00 a dark green.
        EXPECT_EQ(shown.labelColor, internet ? 0x7F0000u : 0x7F00u) << c.name;
        EXPECT_EQ(shown.labelText, internet ? "เครือข่ายภายนอก " : "เครือข่ายภายใน ") << c.name;
    }
}

TEST(Presentation, FailureShowsTheMessageTheContactLineAndADarkRedLabel)
{
    const ProbePresentation p = PresentProbeResults(0, 0, kIntranet, kInternet, kContact);
    ASSERT_TRUE(std::holds_alternative<ProbeFailure>(p));
    const ProbeFailure& failure = std::get<ProbeFailure>(p);
    EXPECT_EQ(failure.message, "ไฟล์ติดตั้งไม่สามารถให้บริการได้เนื่องจากไม่สามารถใช้เครือข่ายคอมพิวเตอร์");
    EXPECT_EQ(failure.contactLine, kContact);
    EXPECT_EQ(failure.labelColor, 0x7Fu);
    EXPECT_EQ(failure.labelText, "ไม่สามารถเชื่อมต่อเครือข่าย ");
    // The spoken text is the message, one blank and the contact line; the label's text is not part
    // of it.
    EXPECT_EQ(failure.spoken, failure.message + " " + kContact) << "a reader hears whom to contact, last";
}

TEST(Presentation, EachLinkHasItsTextAndATooltipNamingItsFile)
{
    const struct {
        std::int32_t intranet, internet;
        const char* agentTooltip;
    } servers[] = {
        {200, 0, "กรุณาติดตั้งเป็นลำดับแรก Intranet-OCS-NG-Windows-Agent-Setup.exe"},
        {0, 200, "กรุณาติดตั้งเป็นลำดับแรก Internet-OCS-NG-Windows-Agent-Setup.exe"},
    };
    for (const auto& server : servers) {
        const ProbePresentation p =
            PresentProbeResults(server.intranet, server.internet, kIntranet, kInternet, kContact);
        ASSERT_TRUE(std::holds_alternative<ServerLinks>(p)) << server.agentTooltip;
        // A reference into p, which therefore has to live until the last check of the loop.
        const auto& links = std::get<ServerLinks>(p).links;
        EXPECT_EQ(links[kLinkAgent].tooltip, server.agentTooltip);
        EXPECT_EQ(links[kLinkAgent].text, "โปรแกรม pylo agent");
        EXPECT_EQ(links[kLinkInterface].tooltip, "กรุณาติดตั้งเป็นลำดับที่สอง dorv_pylo.exe");
        EXPECT_EQ(links[kLinkInterface].text, "โปรแกรม dorv's pylo interface");
        EXPECT_EQ(links[kLinkManual].tooltip, "กรุณาอ่านคู่มือก่อนติดตั้ง dorv_pylo_installation_manual.pdf");
        EXPECT_EQ(links[kLinkManual].text, "คู่มือการติดตั้งและใช้งาน");
    }
}

TEST(Presentation, EveryLabelTextEndsInABlank)
{
    // The three pairs reach each label text: the failure's, the intranet's and the internet's.
    for (const auto& [intranet, internet] : {std::pair{0, 0}, std::pair{200, 0}, std::pair{0, 200}}) {
        const ProbePresentation p = PresentProbeResults(intranet, internet, kIntranet, kInternet, kContact);
        // One generic lambda serves both alternatives because each has a labelText member of the
        // same type; std::visit needs one return type.
        const std::string text = std::visit([](const auto& outcome) { return outcome.labelText; }, p);
        // Must come before back(), which is undefined on an empty string.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), ' ') << text;
    }
}

TEST(DownloadUrl, WidensEachHostByteToTheCharacterOfTheSameValue)
{
    EXPECT_EQ(DownloadUrl("127.80.0.1", "a.exe"), "http:\\\\127.80.0.1\\inventory-services\\dorv_agents\\a.exe");
    // The byte E9 alone is not valid UTF-8. Taken as the character U+00E9, it comes out as the two
    // bytes C3 A9.
    EXPECT_EQ(DownloadUrl("h\xE9", "f"), "http:\\\\h\xC3\xA9\\inventory-services\\dorv_agents\\f");  // é
}

}  // namespace
}  // namespace pylo
