#include "document_output.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace pylo {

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
