/*
 * Starts a private Xvfb and watches or drives an X display over a single Xlib connection. An
 * OwnXvfb has to be constructed before the XSession that is to use it, because it sets the DISPLAY
 * that the session opens. All events arrive in one queue per connection: WaitForMap and
 * CountDamage both take events from it and drop those they do not look for, so neither can find
 * later what the other has consumed. Forget empties that queue, so that an earlier window is not
 * mistaken for one of the program started next.
 */
#include "x_session.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

// Xlib's macros (None, Status, Bool ...) collide with other headers: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

namespace pylo::bench {

namespace {

using namespace std::chrono_literals;

Display* D(void* display) { return static_cast<Display*>(display); }

// Drawing requests of one frame reach the server within a millisecond or two; frames of an
// animation are at least 16 ms apart.
constexpr Time kFrameGapMs = 5;
// Display numbers other people's virtual displays use on the shared machines; never ours.
constexpr int kFirstDisplay = 20;
constexpr int kTakenDisplays[] = {55, 99};
constexpr char kGtkGlVisuals[] = "GDK_VISUALS";

bool DisplayIsFree(int n)
{
    for (int taken : kTakenDisplays)
        if (n == taken) return false;
    // Either file is enough to rule a number out: the lock file or the socket alone marks it as in
    // use.
    return ::access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) != 0 &&
           ::access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) != 0;
}

// Waits for an event on the connection until `deadline`; true when one is queued.
bool WaitForEvent(Display* display, Clock::time_point deadline)
{
    // XPending also flushes pending requests and reads what has arrived. Polling without it could
    // sleep although events already sit in Xlib's own queue, where the socket no longer shows
    // them.
    while (XPending(display) == 0) {
        // Rounded down to whole milliseconds, so with 0.6 ms left the wait is over.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd entry{ConnectionNumber(display), POLLIN, 0};
        ::poll(&entry, 1, static_cast<int>(std::min<long>(left.count(), 50)));
    }
    return true;
}

std::string InstanceOf(Display* display, Window window)
{
    // A window that is gone by now makes the request fail: no reason to end the tool.
    auto* previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XClassHint hint{};
    std::string instance;
    if (XGetClassHint(display, window, &hint) != 0) {
        if (hint.res_name != nullptr) instance = hint.res_name;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    // Errors arrive asynchronously; the sync brings in those of the requests above while the
    // ignoring handler is still installed. The handler is global to the process, hence the
    // restoring afterwards.
    XSync(display, False);
    XSetErrorHandler(previous);
    return instance;
}

void PressKey(Display* display, const char* keysymName)
{
    // XTEST takes keycodes, so the key's name goes through the server's current keyboard mapping.
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

}  // namespace

OwnXvfb::OwnXvfb()
{
    int n = kFirstDisplay;
    while (!DisplayIsFree(n)) ++n;
    const std::string name = ":" + std::to_string(n);
    m_server = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    const auto deadline = Clock::now() + 10s;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    // The socket's appearance is the sign that the server is up. A server that ends early is
    // reported at once with its error output, without waiting out the 10 seconds.
    while (::access(socket.c_str(), F_OK) != 0) {
        if (m_server->HasEnded() || Clock::now() > deadline)
            throw std::runtime_error("Xvfb " + name + " did not start: " + m_server->Errors());
        std::this_thread::sleep_for(20ms);
    }
    ::setenv("DISPLAY", name.c_str(), 1);
}

OwnXvfb::~OwnXvfb()
{
    m_server->Terminate(5000ms);  // so that it removes its lock file and socket
    ::unsetenv("DISPLAY");
}

XSession::XSession() : m_display(XOpenDisplay(nullptr))
{
    if (m_display == nullptr) throw std::runtime_error("cannot open the display named by $DISPLAY");
    Display* display = D(m_display);
    int damageError = 0, xtest[4];
    // The server assigns extension event numbers at run time; CountDamage needs this base to
    // recognise its notifications.
    if (!XDamageQueryExtension(display, &m_damageEvent, &damageError))
        throw std::runtime_error("the X server has no DAMAGE extension");
    if (!XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3]))
        throw std::runtime_error("the X server has no XTEST extension");
    // Top-level windows are children of the root: their mapping is the root's substructure.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // Once this returns, the server has processed the selection, so a program started afterwards
    // cannot map a window unnoticed.
    XSync(display, False);
}

XSession::~XSession() { XCloseDisplay(D(m_display)); }

void XSession::Forget()
{
    Display* display = D(m_display);
    // Brings events still under way into the queue first; the loop alone could finish before they
    // arrive.
    XSync(display, False);
    XEvent event;
    while (XPending(display) > 0) XNextEvent(display, &event);
}

void XSession::ForgetGtkGlVisuals()
{
    Display* display = D(m_display);
    XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, kGtkGlVisuals, False));
    XSync(display, False);
}

bool XSession::HasGtkGlVisuals()
{
    Display* display = D(m_display);
    int count = 0;
    // With no properties at all the result is null and count stays 0, so the search covers an
    // empty range and finds nothing.
    Atom* atoms = XListProperties(display, DefaultRootWindow(display), &count);
    const Atom visuals = XInternAtom(display, kGtkGlVisuals, False);
    const bool found = std::find(atoms, atoms + count, visuals) != atoms + count;
    if (atoms != nullptr) XFree(atoms);
    return found;
}

std::optional<Mapped> XSession::WaitForMap(const std::string& instance, Child& program, Clock::duration limit)
{
    Display* display = D(m_display);
    const auto deadline = Clock::now() + limit;
    while (!program.HasEnded()) {
        // Waits in slices of at most 100 ms, so that the program's end is noticed even when no
        // event comes.
        if (!WaitForEvent(display, std::min(deadline, Clock::now() + 100ms))) {
            if (Clock::now() >= deadline) return std::nullopt;
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        // Taken before InstanceOf, whose round trips to the server would otherwise be added to the
        // measured time.
        const auto at = Clock::now();
        // Override-redirect windows, such as menus and tooltips, are left out. The instance is
        // compared last, so the server is asked only about windows that pass the other tests.
        if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display) &&
            !event.xmap.override_redirect && InstanceOf(display, event.xmap.window) == instance)
            return Mapped{event.xmap.window, at};
    }
    return std::nullopt;
}

void XSession::PressTabThenSpace(unsigned long window)
{
    Display* display = D(m_display);
    // The window must be viewable by now: X answers a focus request for any other with a BadMatch
    // error.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(300ms);  // GTK takes the focus on its next turn
    PressKey(display, "Tab");
    PressKey(display, "space");
}

Damage XSession::CountDamage(unsigned long window, Clock::duration duration)
{
    Display* display = D(m_display);
    const auto end = Clock::now() + duration;
    // Raw rectangles are reported for every drawing request, even where the area is already
    // damaged, so the damage need not be subtracted between frames and overlapping areas count
    // each time.
    const ::Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    Damage counted;
    Time lastRequest = 0;
    while (Clock::now() < end && WaitForEvent(display, end)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != m_damageEvent + XDamageNotify) continue;
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        // The gap is measured from the previous request, not from the start of the burst, and in
        // server time, so delays in reading events do not split a frame. Requests at 100, 101, 103
        // and 120 ms make two frames, as only the last gap, 17 ms, reaches the limit of 5.
        if (counted.requests == 0 || notify.timestamp - lastRequest >= kFrameGapMs) ++counted.frames;
        lastRequest = notify.timestamp;
        ++counted.requests;
        counted.pixels += static_cast<double>(notify.area.width) * notify.area.height;
    }
    XDamageDestroy(display, damage);
    XSync(display, False);
    return counted;
}

}  // namespace pylo::bench
