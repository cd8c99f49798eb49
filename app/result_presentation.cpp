/*
 * Turns the two probe statuses into plain data for the dialog. PresentProbeResults picks the case:
 * LinksOf fills the links and label of one server, or a failure message is put together in place.
 * LinksOf gets each address from DownloadUrl, which re-encodes the host as UTF-8. Nothing is kept
 * between calls, and the strings in the result are copies, so the caller's pointers need to last
 * only for the call.
 */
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

// Rows follow LinkIndex, since LinksOf copies row i to links[i]. A missing row would still compile
// but hold null pointers, which std::string must not be built from.
constexpr LinkSpec kLinks[kLinkCount] = {
    {"Intranet-OCS-NG-Windows-Agent-Setup.exe", "Internet-OCS-NG-Windows-Agent-Setup.exe", texts::kAgentLink,
     texts::kAgentTooltip},
    {"dorv_pylo.exe", "dorv_pylo.exe", texts::kInterfaceLink, texts::kInterfaceTooltip},
    {"dorv_pylo_installation_manual.pdf", "dorv_pylo_installation_manual.pdf", texts::kManualLink,
     texts::kManualTooltip},
};

enum class Server { Intranet, Internet };

ServerLinks LinksOf(Server server, const char* host)
{
    ServerLinks shown;
    for (int i = 0; i < kLinkCount; ++i) {
        const LinkSpec& spec = kLinks[i];
        const char* file = server == Server::Intranet ? spec.intranetFile : spec.internetFile;
        shown.links[i] = {DownloadUrl(host, file), std::string(spec.tooltipPrefix) + file, spec.text};
    }
    shown.labelColor = server == Server::Intranet ? palette::kIntranet : palette::kInternet;
    shown.labelText = server == Server::Intranet ? texts::kIntranetLabel : texts::kInternetLabel;
    shown.instruction = texts::kInstruction;
    // Copied from the line above, so the instruction has to be set first.
    shown.spoken = shown.instruction;
    return shown;
}

void AppendLatin1AsUtf8(std::string& out, const char* text)
{
    for (; *text != '\0'; ++text) {
        // Where char is signed, a byte such as 0xE9 would be negative and pass the ASCII test
        // below without this cast.
        const auto c = static_cast<unsigned char>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Two bytes are enough up to 0xFF: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
            // 0xA9.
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
    // Appended byte for byte, unlike the host, so a file name outside ASCII has to be UTF-8
    // already.
    url += file;
    return url;
}

ProbePresentation PresentProbeResults(std::int32_t intranetStatus, std::int32_t internetStatus,
                                      const char* intranetHost, const char* internetHost, const char* contactLine)
{
    // The internet server's links win when both answered.
    if (internetStatus != 0) return LinksOf(Server::Internet, internetHost);
    if (intranetStatus != 0) return LinksOf(Server::Intranet, intranetHost);
    ProbeFailure failure;
    failure.message = texts::kFailureMessage;
    // Must not be null; it is taken unconverted.
    failure.contactLine = contactLine;
    failure.labelColor = palette::kNoNetwork;
    failure.labelText = texts::kNoNetworkLabel;
    // A blank between the two, as Thai ends a sentence.
    failure.spoken = failure.message + " " + failure.contactLine;
    return failure;
}

}  // namespace pylo
