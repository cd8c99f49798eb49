// A focus mark for a control whose own is too faint to find: a multi-line text box shows its
// focus only by its caret, one pixel wide and blinking. While such a control has the focus, its
// parent draws a one-pixel frame around it, one pixel clear of its edge, in the colour the parent's
// texts take on its face (FaceTextColor), so the frame reads as well as a text does.
#pragma once

#include <wx/window.h>

namespace pylo {

// Gives `control` the frame for as long as it lives. Its parent, a dialog, paints nothing else.
void AddFocusFrame(wxWindow& control);

}  // namespace pylo
