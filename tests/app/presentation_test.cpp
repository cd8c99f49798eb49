// What the dialog shows for every kind of outcome, worked out without a window.
#include "result_presentation.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace pylo {
namespace {

constexpr char kIntranet[] = "10.1.2.3";
constexpr char kInternet[] = "203.0.113.77";
constexpr char kContact[] = "ผู้ดูแล <admin@example.org>";

const std::string kDir = "\\inventory-services\\dorv_agents\\";

// The three URLs of one server, composed by hand from the scheme, host, directory and file.
std::array<std::string, 3> UrlsOf(const std::string& host, const std::string& agentFile)
{
    return {"http:\\\\" + host + kDir + agentFile, "http:\\\\" + host + kDir + "dorv_pylo.exe",
            "http:\\\\" + host + kDir + "dorv_pylo_installation_manual.pdf"};
}

const auto kIntranetUrls = UrlsOf(kIntranet, "Intranet-OCS-NG-Windows-Agent-Setup.exe");
const auto kInternetUrls = UrlsOf(kInternet, "Internet-OCS-NG-Windows-Agent-Setup.exe");

enum class Shown { Failure, IntranetLinks, InternetLinks };

TEST(Presentation, ChoosesTheLayoutFromTheTwoStatuses)
{
    const struct {
        const char* name;
        std::int32_t intranet, internet;
        Shown shown;
        std::size_t fills;  // servers whose links are filled, in order
    } cases[] = {
        {"intranet only", 200, 0, Shown::IntranetLinks, 1},
        {"internet only", 0, 200, Shown::InternetLinks, 1},
        {"both: internet wins", 200, 200, Shown::InternetLinks, 2},
        {"404 counts as an answer", 404, 0, Shown::IntranetLinks, 1},
        {"500 on the internet", 0, 500, Shown::InternetLinks, 1},
        {"neither", 0, 0, Shown::Failure, 0},
        // A malformed status line gives a negative status: still an answer, never a cancellation.
        {"5 and -5: both answered", 5, -5, Shown::InternetLinks, 2},
        {"-200 on the intranet, 200 on the internet", -200, 200, Shown::InternetLinks, 2},
        {"-200 on the intranet only", -200, 0, Shown::IntranetLinks, 1},
        {"two statuses whose sum wraps to 0", INT32_MIN, INT32_MIN, Shown::InternetLinks, 2},
        {"a sum that wraps but not to 0", INT32_MAX, 2, Shown::InternetLinks, 2},
    };
    for (const auto& c : cases) {
        const ProbePresentation p = PresentProbeResults(c.intranet, c.internet, kIntranet, kInternet, kContact);
        EXPECT_EQ(p.failed, c.shown == Shown::Failure) << c.name;
        ASSERT_EQ(p.fills.size(), c.fills) << c.name;
        if (c.shown == Shown::Failure) continue;
        EXPECT_EQ(p.spoken, p.instruction) << c.name;
        // The last fill applied is what stays on the screen.
        const ServerFill& last = p.fills.back();
        const bool internet = c.shown == Shown::InternetLinks;
        const auto& urls = internet ? kInternetUrls : kIntranetUrls;
        for (int i = 0; i < kLinkCount; ++i) EXPECT_EQ(last.links[i].url, urls[i]) << c.name << " link " << i;
        EXPECT_EQ(last.labelColor, internet ? 0x7F0000u : 0x7F00u) << c.name;
        EXPECT_EQ(last.labelText, internet ? "เครือข่ายภายนอก " : "เครือข่ายภายใน ") << c.name;
        if (c.fills == 2) {
            EXPECT_EQ(p.fills.front().links[kLinkAgent].url, kIntranetUrls[0]) << c.name;
        }
    }
}

TEST(Presentation, FailureShowsTheMessageTheContactLineAndADarkRedLabel)
{
    const ProbePresentation p = PresentProbeResults(0, 0, kIntranet, kInternet, kContact);
    EXPECT_TRUE(p.failed);
    EXPECT_EQ(p.failureMessage, "ไฟล์ติดตั้งไม่สามารถให้บริการได้เนื่องจากไม่สามารถใช้เครือข่ายคอมพิวเตอร์");
    EXPECT_EQ(p.contactLine, kContact);
    EXPECT_EQ(p.failureLabelColor, 0x7Fu);
    EXPECT_EQ(p.failureLabelText, "ไม่สามารถเชื่อมต่อเครือข่าย ");
    EXPECT_EQ(p.spoken, p.failureMessage + " " + kContact) << "a reader hears whom to contact, last";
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
        const auto& links = p.fills.back().links;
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
    for (const auto& [intranet, internet] : {std::pair{0, 0}, std::pair{200, 0}, std::pair{0, 200}}) {
        const ProbePresentation p = PresentProbeResults(intranet, internet, kIntranet, kInternet, kContact);
        const std::string& text = p.failed ? p.failureLabelText : p.fills.back().labelText;
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), ' ') << text;
    }
}

TEST(DownloadUrl, WidensEachHostByteToTheCharacterOfTheSameValue)
{
    EXPECT_EQ(DownloadUrl("127.80.0.1", "a.exe"), "http:\\\\127.80.0.1\\inventory-services\\dorv_agents\\a.exe");
    EXPECT_EQ(DownloadUrl("h\xE9", "f"), "http:\\\\h\xC3\xA9\\inventory-services\\dorv_agents\\f");  // é
}

}  // namespace
}  // namespace pylo
