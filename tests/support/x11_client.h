// A plain X client (no wx) for tests and measuring programs that meet the real program from
// outside: it finds the program's windows on the display, or watches them being mapped, focuses
// them, presses keys and clicks through XTEST (as a keyboard and a mouse would), asks a window to
// close as a window manager's close box does, reads back the pixels of the screen, and counts the
// frames a window draws by the damage they cause (the DAMAGE extension).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pylo::test {

class X11Client {
public:
    using Clock = std::chrono::steady_clock;

    X11Client();  // connects to $DISPLAY; throws when it cannot
    ~X11Client();
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    // Whether the X server has the named extension ("DAMAGE", "XTEST").
    bool HasExtension(const std::string& name);

    // The first mapped top-level window whose WM_CLASS instance is `instance` and whose title
    // contains `title`, once it appears within `limit`.
    std::optional<unsigned long> WaitForWindow(const std::string& instance, const std::string& title,
                                               std::chrono::milliseconds limit);
    // True when `window` is still on the display and mapped.
    bool IsMapped(unsigned long window);

    // The window's place on the screen: x, y, width, height.
    struct Geometry {
        int x, y, width, height;
    };
    Geometry GeometryOf(unsigned long window);

    // The first popup (a mapped override-redirect top-level window, as Wine shows a menu) whose
    // WM_CLASS instance is `instance`, once it appears within `limit`.
    struct Popup {
        unsigned long window;
        Geometry place;
    };
    std::optional<Popup> WaitForPopup(const std::string& instance, std::chrono::milliseconds limit);

    // From now on the client hears of top-level windows being mapped; what it heard of before is
    // forgotten. Call it before starting the program whose window WaitForMap is to see.
    void StartWatchingMaps();
    struct Mapped {
        unsigned long window;
        Clock::time_point at;  // when the X server's report reached us
    };
    // The next top-level window mapped whose WM_CLASS instance is `instance`; nullopt when
    // `gaveUp` says so (the program has ended) or `limit` passes.
    std::optional<Mapped> WaitForMap(const std::string& instance, const std::function<bool()>& gaveUp,
                                     Clock::duration limit);

    void Focus(unsigned long window);
    // Presses and releases the key of an X keysym name ("Return", "Escape", "Tab", "space").
    void PressKey(const std::string& keysymName);
    // The same while the key `modifierName` ("Alt_L") is held down.
    void PressKeyWith(const std::string& modifierName, const std::string& keysymName);
    // Moves the pointer to a point of the screen and clicks a button there.
    void ClickAt(int x, int y, unsigned button = 1);
    // Moves the pointer to a point of the screen, out of the way of a hover look.
    void MovePointer(int x, int y);
    // Sends WM_DELETE_WINDOW, what the close box in a window's title bar does.
    void RequestClose(unsigned long window);

    // A rectangle of the screen as a person sees it: 8-bit red, green, blue per pixel, row by row.
    struct Pixels {
        int width = 0, height = 0;
        std::vector<unsigned char> rgb;
        const unsigned char* At(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
    };
    Pixels Grab(const Geometry& where);
    // Saves the screen rectangle as a PNG through ImageMagick's import; true when it worked.
    static bool SaveScreenshot(const std::string& path, unsigned long window);

    // What drawing did to a window and the windows inside it.
    struct Damage {
        long frames = 0;    // bursts of drawing, each a frame of the window's own
        long requests = 0;  // drawing requests (rectangles) that damaged the window
        double pixels = 0;  // damaged area, all rectangles added up
    };
    // The damage to `window` over `duration` from now; throws without the DAMAGE extension.
    Damage CountDamage(unsigned long window, Clock::duration duration);

    // Whether a client owns the selection of that name ("CLIPBOARD_MANAGER").
    bool HasSelectionOwner(const std::string& name);

    // Properties of the root window, by name.
    bool HasRootProperty(const std::string& name);
    void DeleteRootProperty(const std::string& name);

private:
    void* m_display;  // Display*, kept out of this header: Xlib's macros collide with others
};

}  // namespace pylo::test
