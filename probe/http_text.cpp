/*
 * Formats a HEAD request into the caller's fixed buffer and picks the status number out of a
 * response head. Neither function keeps state, and both report failure as nullopt. The head is
 * handled by pointer and length, so it needs no terminator.
 */
#include "http_text.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <limits>

namespace pylo {

#define PYLO_REQUEST_TAIL "Connection: close\r\nUser-Agent: %s\r\n\r\n"

std::optional<std::size_t> ComposeHeadRequest(char (&buffer)[kRequestCapacity], const char* target, bool viaProxy)
{
    // kUserAgent fills the %s inside the shared tail, so it comes last in both argument lists.
    const int length = viaProxy
                           ? std::snprintf(buffer, sizeof buffer, "%s http://%s/%s HTTP/1.1\r\n" PYLO_REQUEST_TAIL,
                                           "HEAD", target, "/", kUserAgent)
                           : std::snprintf(buffer, sizeof buffer, "%s /%s HTTP/1.1\r\nHost: %s\r\n" PYLO_REQUEST_TAIL,
                                           "HEAD", "/", target, kUserAgent);
    // snprintf returns the length it wanted, without the terminator: 1023 still fits, 1024 means
    // the text was cut.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
    return static_cast<std::size_t>(length);
}

#undef PYLO_REQUEST_TAIL

namespace {

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// atoi over [begin, end), saturating instead of overflowing.
std::int32_t ReadLikeAtoi(const char* begin, const char* end)
{
    while (begin != end && IsCSpace(*begin)) ++begin;
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) negative = *begin++ == '-';
    // One above the largest int32, so that -2147483648 can be reached; a positive value is lowered
    // by one at the end.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    // Clamping at each digit keeps value * 10 within 64 bits however many digits come.
    for (; begin != end && IsDigit(*begin); ++begin) value = std::min(value * 10 + (*begin - '0'), kLimit);
    if (negative) return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min(value, kLimit - 1));
}

}  // namespace

std::optional<std::int32_t> ParseStatusCode(const char* head, std::size_t length)
{
    const char* end = head + length;
    const char* space = static_cast<const char*>(std::memchr(head, ' ', length));
    if (space == nullptr) return std::nullopt;
    // When the space is the last byte, begin equals end and the result is 0, not nullopt.
    const char* begin = space + 1;
    const char* next = static_cast<const char*>(std::memchr(begin, ' ', static_cast<std::size_t>(end - begin)));
    return ReadLikeAtoi(begin, next != nullptr ? next : end);
}

}  // namespace pylo
