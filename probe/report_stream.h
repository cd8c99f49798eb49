// The probe's report sink: each report goes to standard output and, optionally, a file.
#pragma once

#include <cstdint>
#include <fstream>

namespace pylo {

struct ReportStream {
    std::ofstream file;           // the report file; opened only by callers that want a copy
    std::int32_t m_nFileOutput = 0;  // 1: copy every report into `file`; nonzero: close it at the end
    bool m_bEnabled = true;       // false: reports are discarded unformatted

    ReportStream() = default;
    ReportStream(const ReportStream&) = delete;
    ReportStream& operator=(const ReportStream&) = delete;
    ~ReportStream();
};

// Formats at most 255 characters (longer reports are cut), writes them to standard output,
// copies them to the file when m_nFileOutput is 1, and flushes. Adds no line end.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void ReportPrintf(ReportStream& stream, const char* format, ...);

// Ends a report line under the same flags as ReportPrintf, without the length limit.
void ReportLineEnd(ReportStream& stream);

}  // namespace pylo
