// What the desktop changes while the program runs, and the marks it draws, as the dialogs need
// them; per toolkit, desktop_look_gtk.cpp and desktop_look_msw.cpp.
#pragma once

#include <functional>

#include <wx/window.h>

namespace pylo {

// Before the first dialog shows; once per program, later calls do nothing:
// - a focus mark on every button that a keyboard user finds under any theme: a solid line in the
//   colour of the button's text, which the theme makes readable on the button's face;
// - every change of the theme reaching the windows as wxEVT_SYS_COLOUR_CHANGED, with wx's system
//   colours read anew, also where the toolkit loads another theme under the same name.
void FollowDesktopLook();

// Calls `changed` after each change of the desktop's text size (on Windows, of the dialog's DPI)
// while it lives, as soon as `window`, a dialog, measures its font at the new size: the size in
// pixels of its dialog units has changed.
class TextSizeWatch {
public:
    TextSizeWatch(wxWindow& window, std::function<void()> changed);
    ~TextSizeWatch();
    TextSizeWatch(const TextSizeWatch&) = delete;
    TextSizeWatch& operator=(const TextSizeWatch&) = delete;

private:
    wxWindow& m_window;
    std::function<void()> m_changed;
    double m_resolution = 0;  // the screen's, in dots per inch, as the window last measured with
    unsigned long m_handler = 0;
};

}  // namespace pylo
