#include "desktop_look.h"

namespace pylo {

// Windows draws a button's focus itself, as thick as the user set it in the system's settings.
void ShowButtonFocusMarks() {}

}  // namespace pylo
