#include "desktop_look.h"

#include <utility>

namespace pylo {

// Windows draws a button's focus itself, as thick as the user set it in the system's settings, and
// sends WM_SYSCOLORCHANGE on every change of theme or colours, which wx turns into
// wxEVT_SYS_COLOUR_CHANGED.
void FollowDesktopLook() {}

// The program is DPI-aware for the whole system (its manifest): Windows keeps its DPI until the
// user signs in again, scaling its pixels meanwhile, and the text-size setting enlarges the
// system's fonts, not the dialogs' own 8-point one. No change reaches a running dialog.
TextSizeWatch::TextSizeWatch(wxWindow& window, std::function<void()> changed)
    : m_window(window), m_changed(std::move(changed))
{
}

TextSizeWatch::~TextSizeWatch() = default;

}  // namespace pylo
