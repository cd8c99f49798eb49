// Reads back what the X server shows: the pixels a person sees, after everything drawn so far.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/window.h>

namespace pylo::test {

wxImage GrabScreen(const wxRect& rect);
wxImage GrabClientArea(const wxWindow& window);
wxImage GrabWholeWindow(const wxWindow& window);

}  // namespace pylo::test
