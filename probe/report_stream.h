// The probe's report sink: each report goes to standard output and, when `copy` is set, into that
// stream too.
#pragma once

#include <iosfwd>

namespace pylo {

struct ReportStream {
    bool m_bEnabled = true;        // false: reports are discarded unformatted
    std::ostream* copy = nullptr;  // also receives every report, flushed at once
};

// Formats at most 255 characters (longer reports are cut), writes them to standard output and to
// the copy, and flushes both. Adds no line end.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void ReportPrintf(ReportStream& stream, const char* format, ...);

// Ends a report line under the same flags as ReportPrintf, without the length limit.
void ReportLineEnd(ReportStream& stream);

}  // namespace pylo
