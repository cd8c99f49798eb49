// What a download link shows beyond the native control's own look. GTK themes draw a link button
// the same whether it has been opened or not (Adwaita does), so the visited look that tells the
// user which files they have fetched would be lost; and they draw its focus as a faint dashed line
// (about 1.8:1 against the dialog under Adwaita) that a keyboard user cannot find. On GTK the link
// is styled here: visited in the theme's visited-link colour, and a solid focus line in the
// colour of its text, which stands out as the text does. On Windows the link keeps the system's
// own look and focus rectangle, as every link there.
#pragma once

#include <wx/hyperlink.h>

namespace pylo {

#ifdef __WXGTK__
void StyleLink(wxHyperlinkCtrl& link);
#else
inline void StyleLink(wxHyperlinkCtrl&) {}
#endif

}  // namespace pylo
