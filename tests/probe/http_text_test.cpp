/*
 * Pins the exact bytes of the HEAD request and the way a status code is read from a response head,
 * with no network involved. Request tests go through Compose, which turns a refusal into a marker
 * text, so that both outcomes compare as plain strings. The parser is called directly with a
 * pointer and a length, which lets the tests cut a head short at a chosen byte.
 */
#include "http_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace pylo {
namespace {

std::string Compose(const std::string& target, bool viaProxy)
{
    char buffer[kRequestCapacity];
    // The length comes back separately, and an empty result means that the request was refused.
    const auto length = ComposeHeadRequest(buffer, target.c_str(), viaProxy);
    return length ? std::string(buffer, *length) : std::string("<does not fit>");
}

TEST(HeadRequest, DirectFormHasTwoSlashesAndAHostLine)
{
    EXPECT_EQ(Compose("127.80.0.1", false), "HEAD // HTTP/1.1\r\n"
                                            "Host: 127.80.0.1\r\n"
                                            "Connection: close\r\n"
                                            "User-Agent: sondix.exe (https://pylotools.example.org/)\r\n"
                                            "\r\n");
}

TEST(HeadRequest, ProxyFormNamesTheTargetAndHasNoHostLine)
{
    EXPECT_EQ(Compose("10.1.2.3", true), "HEAD http://10.1.2.3// HTTP/1.1\r\n"
                                         "Connection: close\r\n"
                                         "User-Agent: sondix.exe (https://pylotools.example.org/)\r\n"
                                         "\r\n");
}

TEST(HeadRequest, RefusesATargetThatWouldNotFit)
{
    // The direct form contains the target once, so the request for an empty target is exactly what
    // surrounds it, and each further byte of target adds one to the size.
    const std::size_t overhead = Compose("", false).size();
    // The longest target that still fits: the finished request may fill the buffer up to one byte
    // short of its capacity. One more "a" must be refused as a whole, not cut off.
    const std::string longest(kRequestCapacity - 1 - overhead, 'a');
    EXPECT_EQ(Compose(longest, false).size(), kRequestCapacity - 1);
    EXPECT_EQ(Compose(longest + "a", false), "<does not fit>");
    EXPECT_EQ(Compose(std::string(5000, 'a'), true), "<does not fit>");
}

TEST(StatusCode, IsReadFromTheFirstSpaceLikeAtoi)
{
    // clang-format off
    const struct {
        std::string head;
        // nullopt means that there was no space to read from. A space without digits behind it
        // gives 0 instead, and callers can tell the two apart.
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\n\r\n", 200},
        {"HTTP/1.1 404 Not Found\r\n", 404},
        {"HTTP/1.1 200", 200},                      // ends with the stored bytes
        {"HTTP/1.1 200\r\nServer: x\r\n", 200},       // digits end at the first non-digit
        {"HTTP/1.1  200 OK", 0},                    // two spaces: empty status text
        {"HTTP/1.1 OK 200", 0},                     // no digits
        {"HTTP/1.1 \t+301 Moved", 301},             // white space and sign, as atoi
        {"HTTP/1.1 -5 x", -5},
        {"HTTP/1.1 99999999999999999999 x", INT_MAX},  // saturates like the C runtime's atoi
        {"HTTP/1.1 -99999999999999999999 x", INT_MIN},
        {"HTTP/1.1 2147483647 x", INT_MAX},
        {"HTTP/1.1 2147483648 x", INT_MAX},
        {"HTTP/1.1 -2147483648 x", INT_MIN},
        {"HTTP/1.1 ", 0},
        {"no-space-at-all", std::nullopt},
        {"", std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ParseStatusCode(c.head.data(), c.head.size()), c.expected) << '"' << c.head << '"';
}

TEST(StatusCode, LooksOnlyAtTheGivenBytes)
{
    const std::string head = "HTTP/1.1 200 OK";
    EXPECT_EQ(ParseStatusCode(head.data(), 8), std::nullopt);  // the space lies beyond them
    // Eleven bytes end inside the number, at "HTTP/1.1 20", so the result is 20 although a further
    // 0 follows in memory.
    EXPECT_EQ(ParseStatusCode(head.data(), 11), 20);
}

}  // namespace
}  // namespace pylo
