// For a command whose standard output carries one document (pylo-probe --json): the standard output
// is kept aside for the document, and standard error takes its place, so that everything else the
// program writes there (the drain's notes, the break messages, their line ends), through the C
// library or straight to the descriptor or handle, goes to standard error. Process-wide: made once,
// by the program's main, before anything else writes.
// document_output_posix.cpp and document_output_win32.cpp implement it.
#pragma once

#include <string_view>

namespace pylo {

class DocumentOutput {
public:
    DocumentOutput();
    ~DocumentOutput();
    DocumentOutput(const DocumentOutput&) = delete;
    DocumentOutput& operator=(const DocumentOutput&) = delete;

    // Writes `document` to the kept standard output. False when not all of it could be written (a
    // closed pipe, no standard output at all): the document is then lost.
    bool Write(std::string_view document);

private:
    int m_kept = -1;  // a descriptor of the kept standard output
};

}  // namespace pylo
