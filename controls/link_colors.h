// The colours of a download link, readable on the background it is drawn on.
#pragma once

#include <wx/hyperlink.h>

#include "colorref.h"

namespace pylo {

// Gives `link` the link colours (normal, visited, hovered) of a light theme wherever they read
// well on `background`, and readable counterparts of the same hue where they do not. Works on
// wx's generic link control and on the native one; call it again when the background changes.
void ShowReadableLinkColours(wxHyperlinkCtrlBase& link, COLORREF background);

}  // namespace pylo
