/*
 * Acts as a second X client beside the program under test: it finds the program's window, sends it
 * input through the XTest extension, and reads its place and pixels back from the server. One
 * connection, opened in the constructor and closed in the destructor, serves the methods that talk
 * to the server directly. Requests that change something end with XSync, so the server has
 * processed them when the method returns; the program may still need time to react.
 */
#include "x11_client.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace pylo::test {

namespace {

Display* D(void* display) { return static_cast<Display*>(display); }

// Empty when the window has no such property, or has it with a type other than UTF8_STRING.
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
    // The length is counted in units of 32 bits, so at most 4096 bytes of the title are read.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data != nullptr)
        title.assign(reinterpret_cast<char*>(data), items);
    if (data != nullptr) XFree(data);
    return title;
}

}  // namespace

namespace {
// A busy server can turn a connection away for a moment; try again for a few seconds.
Display* OpenDisplay()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Display* display = XOpenDisplay(nullptr);
    // The first attempt is made at once; after that one every 100 ms. Null comes back if the last
    // one fails too, and the constructor turns that into an exception.
    while (display == nullptr && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display = XOpenDisplay(nullptr);
    }
    return display;
}
}  // namespace

X11Client::X11Client() : m_display(OpenDisplay())
{
    if (m_display == nullptr) throw std::runtime_error("cannot open the display named by $DISPLAY");
    // Windows of the program come and go while we look at them: a request about one that has
    // just gone fails, and that must not end the test as Xlib's default handler would.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

X11Client::~X11Client() { XCloseDisplay(D(m_display)); }

// `instance` must equal the first part of WM_CLASS, while `title` need only occur somewhere in the
// window's title, so an empty one fits any. Only direct children of the root window are searched,
// not windows that a window manager has put inside a frame. The search runs at least once, even
// with a limit of zero.
std::optional<unsigned long> X11Client::WaitForWindow(const std::string& instance, const std::string& title,
                                                      std::chrono::milliseconds limit)
{
    Display* display = D(m_display);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                XClassHint hint{};
                XWindowAttributes attributes{};
                // The tests run from left to right and stop at the first that fails, so attributes
                // and title are only asked for when the instance fits. A window that vanishes in
                // between just fails a test.
                const bool matches = XGetClassHint(display, children[i], &hint) && hint.res_name != nullptr &&
                                     instance == hint.res_name &&
                                     XGetWindowAttributes(display, children[i], &attributes) &&
                                     attributes.map_state == IsViewable &&
                                     Title(display, children[i]).find(title) != std::string::npos;
                // Xlib allocates both strings, and they are freed whether or not the window
                // matched.
                if (hint.res_name) XFree(hint.res_name);
                if (hint.res_class) XFree(hint.res_class);
                if (matches) {
                    // Copied out before the array that holds it is freed.
                    const Window found = children[i];
                    XFree(children);
                    return found;
                }
            }
            if (children) XFree(children);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// Viewable means that the window and all its ancestors are mapped. A window that no longer exists
// gives false, because the error handler set in the constructor lets the failed request return.
bool X11Client::IsMapped(unsigned long window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(D(m_display), window, &attributes) && attributes.map_state == IsViewable;
}

void X11Client::Focus(unsigned long window)
{
    XSetInputFocus(D(m_display), window, RevertToParent, CurrentTime);
    XSync(D(m_display), False);
}

// Takes an X keysym name such as "Return" or "Tab". The server is sent the physical key that
// carries the symbol, pressed and released without modifiers, and delivers it to whichever window
// has the focus, so call Focus first.
void X11Client::PressKey(const std::string& keysymName)
{
    Display* display = D(m_display);
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysymName.c_str()));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

// Coordinates are those of the root window, as GeometryOf returns them. The click goes to whatever
// window lies on top there.
void X11Client::ClickAt(int x, int y, unsigned button)
{
    Display* display = D(m_display);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    // Gives the program time to handle the pointer's arrival, such as highlighting a button,
    // before the press comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

void X11Client::MovePointer(int x, int y)
{
    XTestFakeMotionEvent(D(m_display), -1, x, y, CurrentTime);
    XSync(D(m_display), False);
}

// Asks as a window manager's close button does: the program gets a WM_DELETE_WINDOW message and
// decides itself what to do, so the window may still be there on return.
void X11Client::RequestClose(unsigned long window)
{
    Display* display = D(m_display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes the server treat the data as five long items, the `l` member filled in
    // below.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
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
    // The position in the attributes is relative to the parent window, so the window's own corner
    // (0, 0) is translated to root coordinates instead.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// Reads from the root window, so anything lying over the area is in the picture too. The result
// holds three bytes per pixel in the order red, green, blue, row by row from the top.
X11Client::Pixels X11Client::Grab(const Geometry& where)
{
    Display* display = D(m_display);
    Pixels picture;
    XImage* image = XGetImage(display, DefaultRootWindow(display), where.x, where.y,
                              static_cast<unsigned>(where.width), static_cast<unsigned>(where.height), AllPlanes,
                              ZPixmap);
    // The server refuses an area that reaches beyond the screen; the picture is then returned
    // without pixels.
    if (image == nullptr) return picture;
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++shift;
        // Scales a channel of any width to 0..255. With the mask 0xF800 the shift is 11 and the
        // mask becomes 31, so a value of 31 gives 255 and 16 gives 16 * 255 / 31 = 131. An 8-bit
        // channel stays as it is, and an empty mask gives 0 without dividing by zero.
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

// Leaves the work to ImageMagick's import program, which opens its own connection to the display.
// False when it is not installed or exits with an error; its messages are dropped.
bool X11Client::SaveScreenshot(const std::string& path, unsigned long window)
{
    const std::string command = "import -window " + std::to_string(window) + " '" + path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

}  // namespace pylo::test
