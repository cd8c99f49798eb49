#include "standard_output.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace pylo {

void ReserveStandardStreams() {}

DocumentOutput::DocumentOutput()
{
    std::fflush(stdout);
    m_kept = ::_dup(1);
    // The C runtime's descriptor for the C library's writes, the process's handle for the break
    // messages, which go to the handle directly. Without a standard error, the null device.
    if (::_dup2(2, 1) != 0) {
        const int null = ::_open("NUL", _O_WRONLY);
        if (null >= 0) {
            (void)::_dup2(null, 1);
            ::_close(null);
        }
    }
    (void)::SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(::_get_osfhandle(1)));
}

DocumentOutput::~DocumentOutput()
{
    if (m_kept >= 0) ::_close(m_kept);
}

bool DocumentOutput::Write(std::string_view document)
{
    if (m_kept < 0) return false;
    // In the text mode of the standard output it was made from: its lines end in CR LF like those
    // of the result line.
    while (!document.empty()) {
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(document.size(), 1u << 16));
        const int n = ::_write(m_kept, document.data(), chunk);
        if (n <= 0) return false;
        document.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace pylo

namespace pylo::platform {

namespace {
// Standard output is in the C runtime's text mode, which writes every LF of the printed reports
// as CR LF: a direct write does the same, so that the lines of standard output end alike.
std::string WithCrLfLineEnds(const char* text, std::size_t length)
{
    std::string bytes;
    bytes.reserve(length + length / 16 + 2);
    for (const char c : std::string_view(text, length)) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}
}  // namespace

BrokenPipeShield::BrokenPipeShield() = default;
BrokenPipeShield::~BrokenPipeShield() = default;

bool WriteStandardOutputWithin(const char* text, std::size_t length, std::chrono::milliseconds limit)
{
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return false;
    // WriteFile to a pipe nobody reads blocks with no time-out of its own: write on a thread of
    // its own and wait for it no longer than `limit`. A writer left blocked ends with the process.
    auto written = std::make_shared<std::promise<bool>>();
    auto done = written->get_future();
    std::thread([out, bytes = WithCrLfLineEnds(text, length), written] {
        DWORD count = 0;
        written->set_value(::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
                           count == bytes.size());
    }).detach();
    return done.wait_for(limit) == std::future_status::ready && done.get();
}

}  // namespace pylo::platform
