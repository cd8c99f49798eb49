#include "result_presentation.h"

namespace pylo {

namespace {

constexpr char kSchemePrefix[] = "http:\\\\";
constexpr char kDirectoryPiece[] = "\\inventory-services\\dorv_agents\\";

constexpr char kInstruction[] = "กรุณาดาวน์โหลดและติดตั้งไฟล์ตามลำดับ";
constexpr char kFailureMessage[] =
    "ไฟล์ติดตั้งไม่สามารถให้บริการได้เนื่องจากไม่สามารถใช้เครือข่ายคอมพิวเตอร์";
constexpr char kNoNetworkLabel[] = "ไม่สามารถเชื่อมต่อเครือข่าย ";
constexpr char kIntranetLabel[] = "เครือข่ายภายใน ";
constexpr char kInternetLabel[] = "เครือข่ายภายนอก ";

// A link as it differs per server: the file it offers and the tooltip naming that file.
struct LinkSpec {
    const char* intranetFile;
    const char* internetFile;
    const char* text;
    const char* tooltipPrefix;  // followed by the file name
};

constexpr LinkSpec kLinks[kLinkCount] = {
    {"Intranet-OCS-NG-Windows-Agent-Setup.exe", "Internet-OCS-NG-Windows-Agent-Setup.exe",
     "โปรแกรม pylo agent", "กรุณาติดตั้งเป็นลำดับแรก "},
    {"dorv_pylo.exe", "dorv_pylo.exe", "โปรแกรม dorv's pylo interface",
     "กรุณาติดตั้งเป็นลำดับที่สอง "},
    {"dorv_pylo_installation_manual.pdf", "dorv_pylo_installation_manual.pdf",
     "คู่มือการติดตั้งและใช้งาน", "กรุณาอ่านคู่มือก่อนติดตั้ง "},
};

enum class Server { Intranet, Internet };

ServerFill FillFor(Server server, const char* host)
{
    ServerFill fill;
    for (int i = 0; i < kLinkCount; ++i) {
        const LinkSpec& spec = kLinks[i];
        const char* file = server == Server::Intranet ? spec.intranetFile : spec.internetFile;
        fill.links[i] = {DownloadUrl(host, file), std::string(spec.tooltipPrefix) + file, spec.text};
    }
    fill.labelColor = server == Server::Intranet ? colors::kIntranet : colors::kInternet;
    fill.labelText = server == Server::Intranet ? kIntranetLabel : kInternetLabel;
    return fill;
}

void AppendLatin1AsUtf8(std::string& out, const char* text)
{
    for (; *text != '\0'; ++text) {
        const auto c = static_cast<unsigned char>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

}  // namespace

std::string DownloadUrl(const char* host, const char* file)
{
    std::string url = kSchemePrefix;
    AppendLatin1AsUtf8(url, host);
    url += kDirectoryPiece;
    url += file;
    return url;
}

ProbePresentation PresentProbeResults(std::int32_t intranetStatus, std::int32_t internetStatus,
                                      const char* intranetHost, const char* internetHost,
                                      const char* contactLine)
{
    ProbePresentation p{};
    p.failed = intranetStatus == 0 && internetStatus == 0;
    p.instruction = kInstruction;
    p.failureMessage = kFailureMessage;
    p.contactLine = contactLine;
    p.failureLabelColor = colors::kNoNetwork;
    p.failureLabelText = kNoNetworkLabel;
    if (p.failed) return p;
    if (intranetStatus != 0) p.fills.push_back(FillFor(Server::Intranet, intranetHost));
    if (internetStatus != 0) p.fills.push_back(FillFor(Server::Internet, internetHost));
    return p;
}

}  // namespace pylo
