// What a screen reader learns of the busy bar: a progress bar named by the bar's label, busy while
// its stripes move. The toolkit's own accessibility layer is reached in bar_accessibility_gtk.cpp
// (ATK, read over AT-SPI) and bar_accessibility_msw.cpp (MSAA and UI Automation through
// wxAccessible); the painter knows nothing of it.
#pragma once

#include <wx/window.h>

namespace pylo {

// Once, as soon as the bar's window exists.
void ExposeAsProgressBar(wxWindow& bar);
// After each change of the bar's label.
void ExposeName(wxWindow& bar);
// After each change of the busy state; a reader that listens is told.
void ExposeBusy(wxWindow& bar, bool busy);

}  // namespace pylo
