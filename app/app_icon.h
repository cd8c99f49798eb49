// The application icon in all its sizes, for title bars, task bars and the About box.
#pragma once

#include <wx/iconbndl.h>

namespace pylo {

wxIconBundle LoadAppIcons();

}  // namespace pylo
