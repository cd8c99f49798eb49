#include "result_presentation.h"

#include "palette.h"
#include "texts.h"

namespace pylo {

namespace {

constexpr char kSchemePrefix[] = "http:\\\\";
constexpr char kDirectoryPiece[] = "\\inventory-services\\dorv_agents\\";

// A link as it differs per server: the file it offers and the tooltip naming that file.
struct LinkSpec {
    const char* intranetFile;
    const char* internetFile;
    const char* text;
    const char* tooltipPrefix;  // followed by the file name
};

constexpr LinkSpec kLinks[kLinkCount] = {
    {"Intranet-OCS-NG-Windows-Agent-Setup.exe", "Internet-OCS-NG-Windows-Agent-Setup.exe", texts::kAgentLink,
     texts::kAgentTooltip},
    {"dorv_pylo.exe", "dorv_pylo.exe", texts::kInterfaceLink, texts::kInterfaceTooltip},
    {"dorv_pylo_installation_manual.pdf", "dorv_pylo_installation_manual.pdf", texts::kManualLink,
     texts::kManualTooltip},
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
    fill.labelColor = server == Server::Intranet ? palette::kIntranet : palette::kInternet;
    fill.labelText = server == Server::Intranet ? texts::kIntranetLabel : texts::kInternetLabel;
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
                                      const char* intranetHost, const char* internetHost, const char* contactLine)
{
    ProbePresentation p{};
    p.failed = intranetStatus == 0 && internetStatus == 0;
    p.instruction = texts::kInstruction;
    p.failureMessage = texts::kFailureMessage;
    p.contactLine = contactLine;
    p.failureLabelColor = palette::kNoNetwork;
    p.failureLabelText = texts::kNoNetworkLabel;
    // A blank between the two, as Thai ends a sentence.
    p.spoken = p.failed ? p.failureMessage + " " + p.contactLine : p.instruction;
    if (p.failed) return p;
    if (intranetStatus != 0) p.fills.push_back(FillFor(Server::Intranet, intranetHost));
    if (internetStatus != 0) p.fills.push_back(FillFor(Server::Internet, internetHost));
    return p;
}

}  // namespace pylo
