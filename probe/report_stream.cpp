/*
 * Both report functions end in one emitter, which serves standard output first and then the
 * optional copy.
 */
#include "report_stream.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>

#include "standard_output.h"

namespace pylo {

namespace {
constexpr std::size_t kReportCapacity = 256;  // 255 characters and the terminator

void Emit(ReportStream& stream, const char* text)
{
    PrintToStandardOutput(text);
    if (stream.copy != nullptr) {
        *stream.copy << text;
        stream.copy->flush();
    }
}
}  // namespace

void ReportPrintf(ReportStream& stream, const char* format, ...)
{
    if (!stream.m_bEnabled) return;
    char text[kReportCapacity];
    va_list arguments;
    va_start(arguments, format);
    // Terminates within the given size: a 300-character report keeps its first 255.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Emit(stream, text);
}

void ReportLineEnd(ReportStream& stream)
{
    // Sent apart, so a cut report still ends its line.
    if (stream.m_bEnabled) Emit(stream, "\n");
}

}  // namespace pylo
