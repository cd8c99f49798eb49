// Standard output in binary mode from before main, in the test programs of the Windows build: the
// C runtime's text mode would end GoogleTest's lines with CR LF, and CTest's discovery of the
// tests reads lines that end with LF.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {
const int kStdoutMode = _setmode(_fileno(stdout), _O_BINARY);
}  // namespace
