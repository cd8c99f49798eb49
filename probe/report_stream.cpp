#include "report_stream.h"

#include <cstdarg>
#include <cstdio>

#include "standard_output.h"

namespace pylo {

namespace {
constexpr std::size_t kReportCapacity = 256;  // 255 characters and the terminator

void Emit(ReportStream& stream, const char* text)
{
    PrintToStandardOutput(text);
    if (stream.m_nFileOutput == 1) {
        stream.file << text;
        stream.file.flush();
    }
}
}  // namespace

ReportStream::~ReportStream()
{
    if (m_nFileOutput != 0) file.close();
    m_nFileOutput = 0;
}

void ReportPrintf(ReportStream& stream, const char* format, ...)
{
    if (!stream.m_bEnabled) return;
    char text[kReportCapacity];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Emit(stream, text);
}

void ReportLineEnd(ReportStream& stream)
{
    if (stream.m_bEnabled) Emit(stream, "\n");
}

}  // namespace pylo
