#include "dialog_units.h"

namespace pylo {

// TLWG's Tahoma-like sans sets Thai and Latin in one face with the proportions the layout was made
// for; a generic sans would set the Latin words in much wider glyphs and clip the text.
const char kDialogFace[] = "Loma";

}  // namespace pylo
