/*
 * Drives and observes windows of other programs over one Xlib connection, opened with retries in
 * the constructor and closed in the destructor. Window searches poll the tree below the root,
 * matching on WM_CLASS instance and title, while WaitForMap and CountDamage read the connection's
 * event queue instead. Both of those consume events that are not theirs, so they share one queue
 * and cannot be interleaved. Requests that change something end in XSync, so the server has
 * processed them when the method returns, though the program concerned may not have reacted yet.
 */
#include "x11_client.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

// Xlib's macros (None, Status, Bool ...) collide with other headers: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

namespace pylo::test {

namespace {

using namespace std::chrono_literals;
using Clock = X11Client::Clock;

// Drawing requests of one frame reach the server within a millisecond or two; frames of an
// animation are at least 16 ms apart.
constexpr Time kFrameGapMs = 5;

Display* D(void* display) { return static_cast<Display*>(display); }

// Empty when the property is missing, has another type than UTF8_STRING, or the window is gone.
std::string Title(Display* display, Window window)
{
    // GTK sets the UTF-8 title in _NET_WM_NAME; WM_NAME may hold a lossy copy.
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so 1024 reads at most 4096 bytes of title.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data != nullptr)
        title.assign(reinterpret_cast<char*>(data), items);
    if (data != nullptr) XFree(data);
    return title;
}

// The WM_CLASS instance of `window`; empty when it has none or is gone.
std::string InstanceOf(Display* display, Window window)
{
    XClassHint hint{};
    std::string instance;
    // Xlib allocates both strings, so the name is copied out before they are freed.
    if (XGetClassHint(display, window, &hint) != 0) {
        if (hint.res_name != nullptr) instance = hint.res_name;
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    return instance;
}

// The first mapped window below `parent`, `depth` levels deep at most, for which `matches` holds.
std::optional<Window> FindMapped(Display* display, Window parent, int depth,
                                 const std::function<bool(Window, const XWindowAttributes&)>& matches)
{
    Window root = 0, itsParent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (!XQueryTree(display, parent, &root, &itsParent, &children, &count)) return found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        // A child can vanish between the tree query and this one, and is then skipped. IsViewable
        // also demands mapped ancestors, so nothing below an unmapped window needs a look.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        // A window is tested before its own children, and its subtree is searched before the next
        // sibling. With depth 2 from the root, that covers the root's children and grandchildren
        // and nothing deeper.
        if (matches(children[i], attributes))
            found = children[i];
        else if (depth > 1)
            found = FindMapped(display, children[i], depth - 1, matches);
    }
    if (children) XFree(children);
    return found;
}

// The first mapped top-level window for which `matches` holds, looked for until `limit` passes. A
// window manager puts each top-level window into a frame of its own: the frame's children count.
std::optional<Window> WaitForTopLevel(Display* display,
                                      const std::function<bool(Window, const XWindowAttributes&)>& matches,
                                      std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    // The tree is searched once before the clock is read, so even a limit of zero finds a window
    // that is already there.
    do {
        if (const auto found = FindMapped(display, DefaultRootWindow(display), 2, matches)) return found;
        std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline);
    return std::nullopt;
}

// Waits for an event on the connection until `deadline`; true when one is queued.
bool WaitForEvent(Display* display, Clock::time_point deadline)
{
    // XPending also flushes requests and reads what has arrived into Xlib's queue. Polling the
    // socket alone would miss events Xlib has already read.
    while (XPending(display) == 0) {
        // Rounded down to whole milliseconds, so this can report a timeout with a fraction of a
        // millisecond left. Callers that must know check the clock themselves.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd entry{ConnectionNumber(display), POLLIN, 0};
        ::poll(&entry, 1, static_cast<int>(std::min<long>(left.count(), 50)));
    }
    return true;
}

// A busy server can turn a connection away for a moment; try again for a few seconds.
Display* OpenDisplay()
{
    const auto deadline = Clock::now() + 5s;
    Display* display = XOpenDisplay(nullptr);
    while (display == nullptr && Clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        display = XOpenDisplay(nullptr);
    }
    // Still null when every attempt failed; the constructor turns that into an exception.
    return display;
}

}  // namespace

// The error handler set here is Xlib's single one for the whole process, so it covers other
// connections too and stays after this object is destroyed. With it, failed requests show up only
// in the return values of the calls.
X11Client::X11Client() : m_display(OpenDisplay())
{
    if (m_display == nullptr) throw std::runtime_error("cannot open the display named by $DISPLAY");
    // Windows of the program come and go while we look at them: a request about one that has
    // just gone fails, and that must not end the test as Xlib's default handler would.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

X11Client::~X11Client() { XCloseDisplay(D(m_display)); }

bool X11Client::HasExtension(const std::string& name)
{
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(D(m_display), name.c_str(), &opcode, &event, &error);
}

std::optional<unsigned long> X11Client::WaitForWindow(const std::string& instance, const std::string& title,
                                                      std::chrono::milliseconds limit)
{
    Display* display = D(m_display);
    return WaitForTopLevel(
        display,
        [&](Window window, const XWindowAttributes&) {
            // The instance must match exactly, the title only in part; an empty `title` accepts
            // any.
            return InstanceOf(display, window) == instance && Title(display, window).find(title) != std::string::npos;
        },
        limit);
}

std::optional<X11Client::Popup> X11Client::WaitForPopup(const std::string& instance, std::chrono::milliseconds limit)
{
    Display* display = D(m_display);
    Geometry place{};
    const auto window = WaitForTopLevel(
        display,
        [&](Window candidate, const XWindowAttributes& attributes) {
            // Overwritten for each candidate. The search stops at the first match, so what remains
            // belongs to the window returned.
            place = {attributes.x, attributes.y, attributes.width, attributes.height};
            return attributes.override_redirect && InstanceOf(display, candidate) == instance;
        },
        limit);
    if (!window) return std::nullopt;
    return Popup{*window, place};
}

bool X11Client::IsMapped(unsigned long window)
{
    XWindowAttributes attributes{};
    // For a window that is gone the query returns 0, which reads as not mapped.
    return XGetWindowAttributes(D(m_display), window, &attributes) && attributes.map_state == IsViewable;
}

void X11Client::StartWatchingMaps()
{
    Display* display = D(m_display);
    // Top-level windows are children of the root: their mapping is the root's substructure.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // After this round trip the selection is in force and earlier events are in the queue, where
    // the loop below discards them.
    XSync(display, False);
    XEvent event;
    while (XPending(display) > 0) XNextEvent(display, &event);
}

std::optional<X11Client::Mapped> X11Client::WaitForMap(const std::string& instance, const std::function<bool()>& gaveUp,
                                                       Clock::duration limit)
{
    Display* display = D(m_display);
    const auto deadline = Clock::now() + limit;
    while (!gaveUp()) {
        // Waits in slices of at most 100 ms, so that `gaveUp` is asked again even when no event
        // arrives.
        if (!WaitForEvent(display, std::min(deadline, Clock::now() + 100ms))) {
            if (Clock::now() >= deadline) return std::nullopt;
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        // Taken before InstanceOf, whose round trip to the server would otherwise be added to the
        // measured time.
        const auto at = Clock::now();
        // Only reports made through the root's selection count, and override-redirect windows such
        // as menus are passed over. Events that do not match are dropped, not kept for a later
        // call.
        if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display) &&
            !event.xmap.override_redirect && InstanceOf(display, event.xmap.window) == instance)
            return Mapped{event.xmap.window, at};
    }
    return std::nullopt;
}

void X11Client::Focus(unsigned long window)
{
    XSetInputFocus(D(m_display), window, RevertToParent, CurrentTime);
    XSync(D(m_display), False);
}

void X11Client::PressKey(const std::string& keysymName)
{
    Display* display = D(m_display);
    // The keysym only selects a physical key and no Shift is added: "A" and "a" press the same
    // key.
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysymName.c_str()));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

void X11Client::PressKeyWith(const std::string& modifierName, const std::string& keysymName)
{
    Display* display = D(m_display);
    const KeyCode modifier = XKeysymToKeycode(display, XStringToKeysym(modifierName.c_str()));
    XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    // PressKey sends the press and release between the modifier's own two events on the same
    // connection, so the server sees them nested.
    PressKey(keysymName);
    XTestFakeKeyEvent(display, modifier, False, CurrentTime);
    XSync(display, False);
}

void X11Client::ClickAt(int x, int y, unsigned button)
{
    Display* display = D(m_display);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    // Gives the program time to handle the pointer's arrival before the button goes down.
    std::this_thread::sleep_for(50ms);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

void X11Client::MovePointer(int x, int y)
{
    XTestFakeMotionEvent(D(m_display), -1, x, y, CurrentTime);
    XSync(D(m_display), False);
}

// Returns once the message is sent. Whether and when the window closes is up to the program, so
// wait for it separately.
void X11Client::RequestClose(unsigned long window)
{
    Display* display = D(m_display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

X11Client::Geometry X11Client::GeometryOf(unsigned long window)
{
    Display* display = D(m_display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    // The attributes' x and y are relative to the parent, which may be a window manager's frame.
    // Translating the window's origin gives screen coordinates: at (4, 24) inside a frame at (100,
    // 50), it is (104, 74).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

X11Client::Pixels X11Client::Grab(const Geometry& where)
{
    Display* display = D(m_display);
    Pixels picture;
    // Read from the root, so windows lying over the rectangle are in the picture. A rectangle
    // reaching off the screen fails and gives an empty Pixels, on which At must not be called.
    XImage* image = XGetImage(display, DefaultRootWindow(display), where.x, where.y, static_cast<unsigned>(where.width),
                              static_cast<unsigned>(where.height), AllPlanes, ZPixmap);
    if (image == nullptr) return picture;
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++shift;
        // Scales a channel of any width to 0..255. With red mask 0xF800 the shift is 11 and the
        // mask becomes 0x1F, so pixel 0x8000 gives 16 * 255 / 31 = 131. An empty mask gives 0.
        return static_cast<unsigned char>((pixel >> shift & mask) * 255 / (mask != 0 ? mask : 1));
    };
    picture.width = where.width;
    picture.height = where.height;
    picture.rgb.reserve(3 * static_cast<std::size_t>(where.width) * where.height);
    for (int y = 0; y < where.height; ++y)
        for (int x = 0; x < where.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            for (unsigned long mask : {image->red_mask, image->green_mask, image->blue_mask})
                picture.rgb.push_back(channel(pixel, mask));
        }
    XDestroyImage(image);
    return picture;
}

bool X11Client::SaveScreenshot(const std::string& path, unsigned long window)
{
    const std::string command = "import -window " + std::to_string(window) + " '" + path + "' 2>/dev/null";
    // A missing import command and a failing one both give a non-zero status, hence false.
    return std::system(command.c_str()) == 0;
}

X11Client::Damage X11Client::CountDamage(unsigned long window, Clock::duration duration)
{
    Display* display = D(m_display);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        throw std::runtime_error("the X server has no DAMAGE extension");
    const auto end = Clock::now() + duration;
    // Raw rectangles report every drawing request, even over an area already damaged, so nothing
    // has to be subtracted between events. The `::` picks Xlib's type over the nested Damage.
    const ::Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    Damage counted;
    Time lastRequest = 0;
    while (Clock::now() < end && WaitForEvent(display, end)) {
        XEvent event;
        XNextEvent(display, &event);
        // The server assigns extension event numbers at run time, hence the offset from the
        // queried base.
        if (event.type != damageEvent + XDamageNotify) continue;
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        // The gap is measured from the previous request, not from the frame's start, in server
        // time, so late delivery does not matter. Requests at 100, 102, 104 and 120 ms make two
        // frames.
        if (counted.requests == 0 || notify.timestamp - lastRequest >= kFrameGapMs) ++counted.frames;
        lastRequest = notify.timestamp;
        ++counted.requests;
        // Overlapping rectangles count each time, so the sum can exceed the window's area.
        counted.pixels += static_cast<double>(notify.area.width) * notify.area.height;
    }
    XDamageDestroy(display, damage);
    XSync(display, False);
    return counted;
}

bool X11Client::HasSelectionOwner(const std::string& name)
{
    Display* display = D(m_display);
    return XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False)) != None;
}

bool X11Client::HasRootProperty(const std::string& name)
{
    Display* display = D(m_display);
    int count = 0;
    Atom* atoms = XListProperties(display, DefaultRootWindow(display), &count);
    // Interning creates an atom for a name the server did not know; it is then simply not in the
    // list.
    const Atom wanted = XInternAtom(display, name.c_str(), False);
    // Without properties the list is null and the count 0, an empty range in which nothing is
    // found.
    const bool found = std::find(atoms, atoms + count, wanted) != atoms + count;
    if (atoms != nullptr) XFree(atoms);
    return found;
}

void X11Client::DeleteRootProperty(const std::string& name)
{
    Display* display = D(m_display);
    XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, name.c_str(), False));
    XSync(display, False);
}

}  // namespace pylo::test
