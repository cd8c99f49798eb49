#include "dialog_units.h"

namespace pylo {

// The face Windows maps to its own dialog font, the one the layout was made in.
const char kDialogFace[] = "MS Shell Dlg";

}  // namespace pylo
