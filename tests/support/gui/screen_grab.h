// Reads back what the X server shows: the pixels a person sees, after everything drawn so far.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/window.h>

namespace pylo::test {

// `rect` in the screen's own pixels.
wxImage GrabScreen(const wxRect& rect);
// A window's client area or the whole window, in the screen's own pixels: at a scale of 2 the
// image is twice the window's size in wx's logical pixels.
wxImage GrabClientArea(const wxWindow& window);
wxImage GrabWholeWindow(const wxWindow& window);

}  // namespace pylo::test
