// wx started for a test program or a benchmark, on GTK and on Windows, and cleaned up when this
// ends: with an application of its own that does nothing at its start and reads no command line
// (the rest of it is GoogleTest's or the program's own).
#pragma once

namespace pylo::test {

class WxSession {
public:
    WxSession(int& argc, char** argv);
    ~WxSession();
    WxSession(const WxSession&) = delete;
    WxSession& operator=(const WxSession&) = delete;

    // False when wx could not start, as with no display to open; it has said so on stderr.
    bool Started() const { return m_initialised; }

private:
    bool m_entered = false;
    bool m_initialised = false;
};

}  // namespace pylo::test
