// The real dialog program on the X display, for the tests that drive it from outside as a person
// would: started as a user starts it, its dialog found by its windows' class and its title, given
// the keyboard focus, and the pointer moved out of the way of the links' hover look. No wx: the
// program of this build and the Windows build's under Wine are met the same way, and only how each
// starts differs (ProgramStart).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "x11_client.h"

namespace pylo::test {

// The titles the program's windows show, the same on every platform.
inline constexpr char kDialogTitle[] = "dorv pylo agent";
inline constexpr char kAboutTitle[] = "About pyloTools";

// How the program starts and how its windows are known.
struct ProgramStart {
    std::vector<std::string> command;
    std::string instance;                     // the WM_CLASS instance of its windows
    std::chrono::milliseconds appearsWithin;  // from its start until its dialog shows
    ChildProcess::Streams streams = ChildProcess::Streams::Piped;
    std::vector<int> closedStreams = {};  // standard descriptors (0, 1, 2) it starts without

    // The same start with other standard streams, e.g. Unread for a long run nobody reads.
    ProgramStart With(ChildProcess::Streams other) const;
    // The same start without the standard descriptors `descriptors`.
    ProgramStart Without(std::vector<int> descriptors) const;
};

// The dialog program of this build, at `path`.
ProgramStart BuiltProgram(const std::string& path);
// A Windows build's dialog program `exe` under Wine (`wine64`, on the display).
ProgramStart ProgramUnderWine(const std::string& wine64, const std::string& exe);

class ProgramOnDisplay {
public:
    // Starts the program and returns once its dialog is on the display with the keyboard focus.
    // Throws, with what the program wrote to standard error, when it ends first or its dialog does
    // not appear within the start's `appearsWithin`.
    explicit ProgramOnDisplay(const ProgramStart& start);
    ProgramOnDisplay(const ProgramOnDisplay&) = delete;
    ProgramOnDisplay& operator=(const ProgramOnDisplay&) = delete;

    ChildProcess& Process() { return m_process; }
    X11Client& X() { return m_x; }
    // The dialog's window, and its place on the screen.
    unsigned long Window() const { return m_window; }
    X11Client::Geometry Geometry() { return m_x.GeometryOf(m_window); }
    // The WM_CLASS instance of the program's windows, its menus' too.
    const std::string& Instance() const { return m_instance; }

    // Tab from the exit button, which has the focus at the start, to "show the installation
    // files", and press it with Space.
    void PressShowFiles();
    // The program's About box, once it is on the display within `limit`.
    std::optional<unsigned long> WaitForAboutBox(std::chrono::milliseconds limit);
    // Waits up to `limit` until `window` is no longer mapped; says whether it is gone.
    bool WaitUntilUnmapped(unsigned long window, std::chrono::milliseconds limit);

private:
    std::string m_instance;
    ChildProcess m_process;
    X11Client m_x;
    unsigned long m_window = 0;
};

}  // namespace pylo::test
