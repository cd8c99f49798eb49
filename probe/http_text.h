// The probe's HTTP texts, free of any I/O: the HEAD request it sends and the status code
// it reads back from a response head.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace pylo {

inline constexpr std::size_t kRequestCapacity = 1024;  // request and its terminator
inline constexpr std::size_t kTargetCapacity = 2048;   // host text copy and its terminator

// Product token and a web address of ours, as servers see it in their logs.
inline constexpr const char kUserAgent[] = "sondix.exe (https://pylotools.example.org/)";

// Writes the HEAD request for `target` into `buffer`: the direct form, with a Host line and the
// request target "//", or the proxy form "http://<target>//" without a Host line. Returns its
// length, or nullopt when it would not fit (nothing usable is written then).
std::optional<std::size_t> ComposeHeadRequest(char (&buffer)[kRequestCapacity], const char* target, bool viaProxy);

// The status code of a response head: the text after the first space, up to the next space,
// read as atoi reads (white space, sign, digits; 0 without digits; saturated at the 32-bit
// range). nullopt when the head has no space, in which case the caller keeps its old status.
std::optional<std::int32_t> ParseStatusCode(const char* head, std::size_t length);

}  // namespace pylo
