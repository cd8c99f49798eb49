// A second X client for tests of the real program: it finds the program's window on the
// display, focuses it, presses keys through XTEST (as a keyboard would), asks the window to
// close as a window manager's close box does, and reads back the pixels of the screen.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pylo::test {

class X11Client {
public:
    X11Client();  // connects to $DISPLAY; throws when it cannot
    ~X11Client();
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    // The first mapped top-level window whose WM_CLASS instance is `instance` and whose title
    // contains `title`, once it appears within `limit`.
    std::optional<unsigned long> WaitForWindow(const std::string& instance, const std::string& title,
                                               std::chrono::milliseconds limit);
    // True when `window` is still on the display and mapped.
    bool IsMapped(unsigned long window);

    void Focus(unsigned long window);
    // Presses and releases the key of an X keysym name ("Return", "Escape", "Tab", "space").
    void PressKey(const std::string& keysymName);
    // Moves the pointer to a point of the screen and clicks a button there.
    void ClickAt(int x, int y, unsigned button = 1);
    // Moves the pointer to a point of the screen, out of the way of a hover look.
    void MovePointer(int x, int y);
    // Sends WM_DELETE_WINDOW, what the close box in a window's title bar does.
    void RequestClose(unsigned long window);
    // The window's place on the screen: x, y, width, height.
    struct Geometry {
        int x, y, width, height;
    };
    Geometry GeometryOf(unsigned long window);
    // A rectangle of the screen as a person sees it: 8-bit red, green, blue per pixel, row by row.
    struct Pixels {
        int width = 0, height = 0;
        std::vector<unsigned char> rgb;
        const unsigned char* At(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
    };
    Pixels Grab(const Geometry& where);
    // Saves the screen rectangle as a PNG through ImageMagick's import; true when it worked.
    static bool SaveScreenshot(const std::string& path, unsigned long window);

private:
    void* m_display;  // Display*, kept out of this header: Xlib's macros collide with others
};

}  // namespace pylo::test
