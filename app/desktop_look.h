// The marks the desktop draws that the dialogs need drawn otherwise; per toolkit,
// desktop_look_gtk.cpp and desktop_look_msw.cpp.
#pragma once

namespace pylo {

// Before the first dialog shows; once per program, later calls do nothing: a focus mark on every
// button that a keyboard user finds under any theme, a solid line in the colour of the button's
// text, which the theme makes readable on the button's face.
void ShowButtonFocusMarks();

}  // namespace pylo
