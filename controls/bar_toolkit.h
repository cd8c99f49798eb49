// What the busy bar does its toolkit's way, in bar_toolkit_gtk.cpp and bar_toolkit_msw.cpp:
// - what a screen reader learns of it: a progress bar named by the bar's label, busy while its
//   stripes move, through the toolkit's own accessibility layer (ATK, read over AT-SPI; MSAA and
//   UI Automation through wxAccessible); the painter knows nothing of it;
// - whether it may draw a frame outside a paint event.
#pragma once

#include <wx/window.h>

namespace pylo {

// Once, as soon as the bar's window exists.
void ExposeAsProgressBar(wxWindow& bar);
// After each change of the bar's label.
void ExposeName(wxWindow& bar);
// After each change of the busy state; a reader that listens is told.
void ExposeBusy(wxWindow& bar, bool busy);

// Whether a client DC outside a paint event reaches the screen: it does on X11 and Windows; on
// Wayland only the toolkit's own repaint can draw.
bool ClientDcReachesScreen();

}  // namespace pylo
