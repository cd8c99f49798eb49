/*
 * Turns a probe record into one line of JSON ended by a newline. ProbeRecordJson appends the
 * members in a fixed order, while the helpers return complete JSON values, null included, so that
 * it only has to join them. Text taken from the record goes through JsonString, which keeps the
 * line valid whatever bytes a name or message holds. Nothing is kept between calls.
 */
#include "probe_record_json.h"

#include <cstdint>
#include <cstdio>

#include "check_cause.h"
#include "computer_side.h"

namespace pylo {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` (Unicode's table of
// well-formed byte sequences: no overlong forms, no surrogates, nothing above U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view text)
{
    // Unsigned, because a plain char may be signed and bytes from 0x80 up would then compare as
    // negative. Byte 0 is read unchecked, so `text` must not be empty.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 A0 80 is U+0800, the first code point that needs three bytes; a lower second byte
        // would be an overlong form.
        if (lead == 0xE0) low = 0xA0;
        // ED A0 80 would be U+D800, the first surrogate.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 90 80 80 is U+10000, the first code point that needs four bytes.
        if (lead == 0xF0) low = 0x90;
        // F4 8F BF BF is U+10FFFF, the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else
        return 0;
    // The size test comes first, so that a sequence cut off at the end of the text is refused
    // before its missing bytes are read.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// Three decimals keep whole microseconds: 12.3456 becomes 12.346.
std::string Milliseconds(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

// An empty text means there is nothing to tell and becomes null, not ""; the local address and
// interface use this too.
std::string ErrorValue(const std::string& word) { return word.empty() ? "null" : JsonString(word); }

// Where the probe's connections would leave from: null when the computer's own routing gives no
// way to the address (nor when there is none: an unresolved host).
std::string LocalValue(const ProbeRecord& record)
{
    // `side` may be null. The result is then an object with two null members, which says "not
    // known", while a bare null says there is no way out.
    const ComputerSide* side = record.computer.get();
    if (record.unresolved || (side != nullptr && side->route == Known::No)) return "null";
    const std::string address = side != nullptr ? side->localAddress : "";
    const std::string interface = side != nullptr ? side->localInterface : "";
    return std::string("{\"address\":") + ErrorValue(address) + ",\"interface\":" + ErrorValue(interface) + "}";
}

// Keeps "unknown" apart from "none": default_route is true, false or null, and interfaces is null
// when they are not known but [] when there are none.
std::string NetworkValue(const ProbeRecord& record)
{
    const ComputerSide* side = record.computer.get();
    const Known defaultRoute = side != nullptr ? side->defaultRoute : Known::Unknown;
    std::string json = std::string("{\"default_route\":") +
                       (defaultRoute == Known::Yes  ? "true"
                        : defaultRoute == Known::No ? "false"
                                                    : "null") +
                       ",\"interfaces\":";
    if (side == nullptr || !side->interfacesKnown) return json + "null}";
    json += "[";
    // Empty before the first element and a comma from then on, so no comma trails; `between` does
    // the same for the addresses.
    const char* separator = "";
    for (const NetworkInterface& network : side->interfaces) {
        json += std::string(separator) + "{\"name\":" + JsonString(network.name) + ",\"addresses\":[";
        separator = ",";
        const char* between = "";
        for (const std::string& address : network.addresses) {
            json += between;  // (not between + text: GCC 12 warns about that one, wrongly, with -Wrestrict)
            json += JsonString(address);
            between = ",";
        }
        json += "]}";
    }
    return json + "]}";
}

}  // namespace

std::string JsonString(std::string_view text)
{
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                json += "\\ufffd";
                // Skips one byte only, so that valid text right after a bad byte survives: a
                // cut-off E2 82 followed by "x" gives two replacements and then x.
                ++i;
            } else {
                json.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                json += escaped;
            } else {
                json += static_cast<char>(c);
            }
        }
    }
    return json + "\"";
}

std::string ProbeRecordJson(const ProbeRecord& record)
{
    std::string json = "{\"host\":" + JsonString(record.host) + ",\"proxy\":" + JsonString(record.proxy) +
                       ",\"port\":" + std::to_string(record.port);
    // An unresolved host has no address member at all, so a reader must not count on finding it.
    if (!record.unresolved) json += ",\"address\":" + JsonString(record.address);
    json += ",\"result\":" + std::to_string(record.result) + ",\"status\":" + std::to_string(record.status);
    // The top-level error covers name resolution only; failed connections show in their own
    // attempt, with this one still null.
    if (record.unresolved)
        json += ",\"error\":\"unresolved\",\"detail\":" + JsonString(record.resolverMessage);
    else
        json += ",\"error\":null";
    json += ",\"attempts\":[";
    const char* separator = "";
    for (const AttemptRecord& attempt : record.Attempts()) {
        json += separator;
        separator = ",";
        // exchange_ms is null without a connection, since no exchange took place and 0.000 would
        // read as a measured time.
        json += std::string("{\"connected\":") + (attempt.connected ? "true" : "false") +
                ",\"connect_ms\":" + Milliseconds(attempt.connectMs) +
                ",\"error\":" + ErrorValue(AttemptErrorText(attempt)) +
                ",\"status\":" + std::to_string(attempt.status) +
                ",\"exchange_ms\":" + (attempt.connected ? Milliseconds(attempt.exchangeMs) : "null") + "}";
    }
    json += "],\"cause\":" + JsonString(CauseWord(ServerCause(record)));
    return json + ",\"local\":" + LocalValue(record) + ",\"network\":" + NetworkValue(record) + "}\n";
}

}  // namespace pylo
