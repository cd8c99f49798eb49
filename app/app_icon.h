// The application icon in all its sizes, for title bars, task bars and the About box: compiled-in
// PNGs on GTK (app_icon_gtk.cpp), the resources' icon group on Windows (app_icon_msw.cpp).
#pragma once

#include <wx/iconbndl.h>

namespace pylo {

wxIconBundle LoadAppIcons();

}  // namespace pylo
