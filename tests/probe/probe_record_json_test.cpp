// The record as JSON, read back by a JSON parser of its own (nlohmann's), which rejects anything
// that is not valid JSON in valid UTF-8.
#include "probe_record_json.h"

#include "computer_side.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <memory>
#include <set>

#include "http_probe.h"

namespace pylo {
namespace {

using nlohmann::json;

// Returned as a set, so that comparing it fails on a missing key and on an extra one, while the
// order of the keys in the text does not matter.
std::set<std::string> Keys(const json& object)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

TEST(ProbeRecordJson, AnyHostTextGivesValidJsonThatReadsBackAsTheText)
{
    // clang-format off
    const struct {
        const char* name;
        // Some literals are split after \xff because a hex escape takes in every hex digit that
        // follows, and "b" is one.
        std::string host;
        // The replacement goes byte by byte, not once per broken sequence: the two bytes of the
        // cut Thai character give two U+FFFD, and the four bytes past U+10FFFF give four.
        std::string readBack;  // what a parser reads: the text, with U+FFFD for each stray byte
    } cases[] = {
        {"plain", "127.80.0.1", "127.80.0.1"},
        {"quote and backslash", "a\"b\\c", "a\"b\\c"},
        {"line ends and a tab", "a\nb\rc\td", "a\nb\rc\td"},
        {"other control characters", std::string("\x01\x1f\x7f", 3), std::string("\x01\x1f\x7f", 3)},
        {"Thai", "เซิร์ฟเวอร์.example", "เซิร์ฟเวอร์.example"},
        {"four-byte character", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"a stray byte", "a\xff" "b", "a\xef\xbf\xbd" "b"},
        {"a cut sequence", "\xe0\xb8", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"an overlong slash", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"a surrogate", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The same text goes into both members, so host and proxy must be escaped alike.
        ProbeRecord record;
        record.host = c.host;
        record.proxy = c.host;
        const std::string text = ProbeRecordJson(record);
        EXPECT_TRUE(text.ends_with("}\n")) << c.name;
        // The first line end must be the last byte. A line end inside the host therefore has to be
        // written as an escape, which lets a reader take one line as one object.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << c.name << ": one line";
        json object;
        ASSERT_NO_THROW(object = json::parse(text)) << c.name << ": " << text;
        EXPECT_EQ(object["host"], c.readBack) << c.name;
        EXPECT_EQ(object["proxy"], c.readBack) << c.name;
    }
}

// This computer's side as the record holds it: the way to the address, and the network.
TEST(ProbeRecordJson, TellsThisComputersSideAndTheCause)
{
    // Builds one state of the computer's side for the table below. When the interfaces are not
    // known the list stays empty, and the output must then say null, not an empty array.
    const auto side = [](Known route, std::string address, std::string interface, bool interfacesKnown,
                         Known defaultRoute) {
        auto computer = std::make_shared<ComputerSide>();
        computer->route = route;
        computer->localAddress = std::move(address);
        computer->localInterface = std::move(interface);
        computer->interfacesKnown = interfacesKnown;
        // The second interface has no address on purpose: it must be listed with an empty array,
        // not left out.
        if (interfacesKnown) computer->interfaces = {{"eth0", {"192.0.2.10/24", "fe80::1/64"}}, {"wlan0", {}}};
        computer->defaultRoute = defaultRoute;
        return computer;
    };
    // Both sides are parsed before they are compared, so spacing and the order of members within
    // an object do not matter, but the order of the interfaces does.
    const char* const interfaces =
        R"([{"name":"eth0","addresses":["192.0.2.10/24","fe80::1/64"]},{"name":"wlan0","addresses":[]}])";
    const struct {
        const char* name;
        // May be null. Such a record must read exactly like one whose computer side has learnt
        // nothing.
        std::shared_ptr<const ComputerSide> computer;
        bool unresolved;
        // Two kinds of nothing: null says that there is no local address to name, because there is
        // no route or no server address, while an object with null members says that it is not
        // known.
        const char* local;
        std::string network;
        const char* cause;
    } cases[] = {
        {"a way", side(Known::Yes, "192.0.2.10", "eth0", true, Known::Yes), false,
         R"({"address":"192.0.2.10","interface":"eth0"})",
         std::string(R"({"default_route":true,"interfaces":)") + interfaces + "}", "refused"},
        {"no way", side(Known::No, "", "", true, Known::No), false, "null",
         std::string(R"({"default_route":false,"interfaces":)") + interfaces + "}", "no-route"},
        {"nothing learnt", side(Known::Unknown, "", "", false, Known::Unknown), false,
         R"({"address":null,"interface":null})", R"({"default_route":null,"interfaces":null})", "refused"},
        {"no record of it", nullptr, false, R"({"address":null,"interface":null})",
         R"({"default_route":null,"interfaces":null})", "refused"},
        {"unresolved", side(Known::Unknown, "", "", true, Known::No), true, "null",
         std::string(R"({"default_route":false,"interfaces":)") + interfaces + "}", "unresolved"},
    };
    for (const auto& c : cases) {
        ProbeRecord record;
        record.unresolved = c.unresolved;
        if (!c.unresolved) {
            // Each resolved case gets the same refused connect, so the difference in cause comes
            // from the computer's side alone. In "no way" the missing route outweighs the refusal,
            // and the cause is "no-route".
            record.attempt[0] = FailedConnectAttempt(0.125, ECONNREFUSED);
            record.attemptCount = 1;
        }
        record.ended = true;
        record.computer = c.computer;
        const json object = json::parse(ProbeRecordJson(record));
        EXPECT_EQ(object["cause"], c.cause) << c.name;
        EXPECT_EQ(object["local"], json::parse(c.local)) << c.name;
        EXPECT_EQ(object["network"], json::parse(c.network)) << c.name;
    }
}

TEST(ProbeRecordJson, HoldsTheKeysAndTypesScriptsRelyOn)
{
    ProbeRecord record;
    record.host = "10.1.2.3";
    record.proxy = "127.80.0.3";
    record.port = 3128;
    record.address = "127.80.0.3";
    // Scripts see the number, so the check below compares with a plain 2 and would fail if the
    // constant changed.
    record.result = kProbeSomeConnected;
    record.status = 404;
    // The times are sums of powers of two (0.5, 2.25 and 0.125), so they have exact binary and
    // decimal forms and are not blurred by rounding on the way through the text.
    record.attempt[0] = ExchangedAttempt(0.5, 2.25, ExchangeEnding::Closed, 0, 404);
    // A failed connect with error number 0. Its "error" must still be a string, because null there
    // stands for an attempt without an error.
    record.attempt[1] = FailedConnectAttempt(0.125, 0);
    // Tells how many entries of the array are filled; the object must list these two and nothing
    // after them.
    record.attemptCount = 2;
    const json object = json::parse(ProbeRecordJson(record));
    // The last three keys are there although this record was given no computer side, so a script
    // can rely on finding them.
    EXPECT_EQ(Keys(object), (std::set<std::string>{"host", "proxy", "port", "address", "result", "status", "error",
                                                   "attempts", "cause", "local", "network"}));
    EXPECT_EQ(object["port"], 3128);
    EXPECT_EQ(object["address"], "127.80.0.3");
    EXPECT_EQ(object["result"], 2);
    EXPECT_EQ(object["status"], 404);
    EXPECT_TRUE(object["error"].is_null());
    ASSERT_EQ(object["attempts"].size(), 2u);
    const json& answered = object["attempts"][0];
    EXPECT_EQ(Keys(answered), (std::set<std::string>{"connected", "connect_ms", "error", "status", "exchange_ms"}));
    EXPECT_EQ(answered["connected"], true);
    EXPECT_DOUBLE_EQ(answered["connect_ms"].get<double>(), 0.5);
    EXPECT_TRUE(answered["error"].is_null());
    EXPECT_EQ(answered["status"], 404);
    EXPECT_DOUBLE_EQ(answered["exchange_ms"].get<double>(), 2.25);
    const json& failed = object["attempts"][1];
    EXPECT_EQ(failed["connected"], false);
    EXPECT_DOUBLE_EQ(failed["connect_ms"].get<double>(), 0.125);
    EXPECT_TRUE(failed["error"].is_string());
    EXPECT_EQ(failed["status"], 0);
    // Null, not 0, because no exchange took place; the status of such an attempt is a plain 0.
    EXPECT_TRUE(failed["exchange_ms"].is_null());
}

TEST(ProbeRecordJson, AnUnresolvedHostHasNoAddressAndTheResolversMessage)
{
    ProbeRecord record;
    record.host = "no-such-host.invalid";
    record.port = 80;
    record.unresolved = true;
    record.resolverMessage = "Name or service not known";
    record.result = kProbeUnresolved;
    const json object = json::parse(ProbeRecordJson(record));
    // The key is left out altogether rather than set to null, so a script has to test whether it
    // is there.
    EXPECT_FALSE(object.contains("address"));
    EXPECT_EQ(object["error"], "unresolved");
    EXPECT_EQ(object["detail"], "Name or service not known");
    EXPECT_EQ(object["result"], 3);
    EXPECT_TRUE(object["attempts"].is_array());
    // Still an array when no attempt was made, so a script can loop over it without a special
    // case.
    EXPECT_TRUE(object["attempts"].empty());
}

}  // namespace
}  // namespace pylo
