// The measuring tool's own connection to the X server: it sees top-level windows being mapped,
// presses keys through XTEST as a keyboard would, and counts a window's frames by the damage
// that drawing into it causes (the DAMAGE extension). A virtual display of its own when none is
// named.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "processes.h"

namespace pylo::bench {

// Xvfb on a free display number, named in $DISPLAY while it lives.
class OwnXvfb {
public:
    OwnXvfb();
    ~OwnXvfb();
    OwnXvfb(const OwnXvfb&) = delete;
    OwnXvfb& operator=(const OwnXvfb&) = delete;

private:
    std::unique_ptr<Child> m_server;
};

struct Mapped {
    unsigned long window;
    Clock::time_point at;  // when the MapNotify reached us
};

struct Damage {
    long frames = 0;    // bursts of drawing, each a frame of the window's own
    long requests = 0;  // drawing requests (rectangles) that damaged the window
    double pixels = 0;  // damaged area, all rectangles added up
};

class XSession {
public:
    XSession();  // the display named by $DISPLAY; it must have DAMAGE and XTEST
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Forgets what happened on the display so far; call it before starting a program.
    void Forget();
    // GTK keeps the GL visuals it found in a property of the root window and skips its GL probe
    // (which loads a GL stack) when that property is there. Removing it makes the next GTK
    // program start as the first one on a fresh display does.
    void ForgetGtkGlVisuals();
    bool HasGtkGlVisuals();
    // The next top-level window mapped whose WM_CLASS instance is `instance`; nullopt when
    // `program` ends first or `limit` passes.
    std::optional<Mapped> WaitForMap(const std::string& instance, Child& program, Clock::duration limit);
    // Gives `window` the keyboard focus, then Tab and Space: from a dialog's first button to
    // the next, pressed.
    void PressTabThenSpace(unsigned long window);
    // The damage to `window` (and the windows inside it) over `duration` from now.
    Damage CountDamage(unsigned long window, Clock::duration duration);

private:
    void* m_display;  // Display*: Xlib's macros stay out of this header
    int m_damageEvent = 0;
};

}  // namespace pylo::bench
