// Controls that follow the desktop while the program runs: colours that come from the theme, and
// what a control keeps at its size in pixels. The desktop watch (app/desktop_watch.h) is the one
// place that hears of a change; it tells each open dialog, and the dialog hands the change to
// every control below it through FollowThemeBelow and FollowTextSizeBelow, so a control added
// later cannot be forgotten. No control listens for a change itself.
#pragma once

#include <wx/window.h>

namespace pylo {

class DesktopFollower {
public:
    // Reads the system colours the control is drawn with anew and repaints.
    virtual void FollowTheme() = 0;
    // After the dialog has laid the control out again for a new text size or DPI: drops what it
    // kept at its old size in pixels. Most controls keep nothing.
    virtual void FollowTextSize() {}

protected:
    ~DesktopFollower() = default;
};

// FollowTheme, or FollowTextSize, on every window below `top`, at any depth, that follows the
// desktop.
void FollowThemeBelow(wxWindow& top);
void FollowTextSizeBelow(wxWindow& top);

}  // namespace pylo
