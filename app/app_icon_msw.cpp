#include "app_icon.h"

#include <wx/msw/private.h>

namespace pylo {

// Icon group 128 of the executable's resources: every size and depth the shell may ask for.
wxIconBundle LoadAppIcons() { return wxIconBundle("#128", wxGetInstance()); }

}  // namespace pylo
