// Controls whose colours come from the theme. A theme can change while the program runs; the
// window that holds such controls is the one place that hears of it, and it hands the change to
// every control below it through FollowThemeBelow, so a control added later cannot be forgotten.
// No control listens for the change itself.
#pragma once

#include <wx/window.h>

namespace pylo {

class ThemeFollower {
public:
    // Reads the system colours the control is drawn with anew and repaints.
    virtual void FollowTheme() = 0;

protected:
    ~ThemeFollower() = default;
};

// FollowTheme on every window below `top`, at any depth, that follows the theme.
void FollowThemeBelow(wxWindow& top);

}  // namespace pylo
