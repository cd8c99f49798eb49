// What the dialog shows once a probe run has an outcome, worked out from the two statuses and
// the two server addresses alone: no window is involved, so every layout is testable as data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "colorref.h"

namespace pylo {

// One download link: where it leads, its tooltip and its text (UTF-8).
struct LinkContent {
    std::string url;
    std::string tooltip;
    std::string text;
};

// Order of the links as they are filled: agent (1001), interface (1005), manual (1006).
enum LinkIndex { kLinkAgent, kLinkInterface, kLinkManual, kLinkCount };

// A server answered: the links to its files and the label naming its network. When both
// answered, the internet server's: its links are the ones the dialog offers.
struct ServerLinks {
    std::array<LinkContent, kLinkCount> links;
    COLORREF labelColor;
    std::string labelText;
    std::string instruction;  // text of the instruction line above the links
    // What a screen reader is told after the network label: the instruction.
    std::string spoken;
};

// No server answered: a message replaces the introductory text, with whom to contact below it.
struct ProbeFailure {
    std::string message;
    std::string contactLine;
    COLORREF labelColor;
    std::string labelText;
    // What a screen reader is told after the network label: the message and then whom to
    // contact, the one step a failure leaves.
    std::string spoken;
};

// What the dialog shows once a run has an outcome: one of the two.
using ProbePresentation = std::variant<ServerLinks, ProbeFailure>;

// The outcome is a failure only when neither server answered: any non-zero status, even a
// malformed negative one, is an answer, and one server's answer never cancels the other's.
ProbePresentation PresentProbeResults(std::int32_t intranetStatus, std::int32_t internetStatus,
                                      const char* intranetHost, const char* internetHost, const char* contactLine);

// "http:\\" + host + "\inventory-services\dorv_agents\" + file, backslashes throughout. The
// 8-bit host is widened character by character (Latin-1), as a dotted address always is.
std::string DownloadUrl(const char* host, const char* file);

}  // namespace pylo
