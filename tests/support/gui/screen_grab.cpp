#include "screen_grab.h"

#include <bit>

#include <wx/utils.h>

// Xlib's macros (None, Status, Bool ...) collide with other headers: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pylo::test {

namespace {

unsigned char Channel(unsigned long pixel, unsigned long mask)
{
    return static_cast<unsigned char>((pixel & mask) >> std::countr_zero(mask));
}

}  // namespace

// wxScreenDC on GTK 3 can hand back stale pixels; XGetImage on the connection GTK draws with
// is ordered after every drawing request made before it.
wxImage GrabScreen(const wxRect& rect)
{
    auto* display = static_cast<Display*>(wxGetDisplay());
    XSync(display, False);
    XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.width),
                             static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    wxImage image(rect.width, rect.height);
    if (!shot) return image;
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.SetRGB(x, y, Channel(pixel, shot->red_mask), Channel(pixel, shot->green_mask),
                         Channel(pixel, shot->blue_mask));
        }
    XDestroyImage(shot);
    return image;
}

namespace {

// wx places windows in logical pixels; at a scale of 2 GTK maps each to 2 x 2 of the screen's.
wxImage GrabOf(const wxWindow& window, const wxPoint& at, const wxSize& size)
{
    return GrabScreen(wxRect(window.ToPhys(at), window.ToPhys(size)));
}

}  // namespace

wxImage GrabClientArea(const wxWindow& window)
{
    return GrabOf(window, window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
}

wxImage GrabWholeWindow(const wxWindow& window) { return GrabOf(window, window.GetScreenPosition(), window.GetSize()); }

}  // namespace pylo::test
