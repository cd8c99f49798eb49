// The pixels of the shaded progress bar: a pure function of the client size, the colours, the
// range and position, the busy flag and the stripe phase, drawn on a PixelSurface.
#pragma once

#include "bar_colors.h"
#include "pixel_surface.h"

namespace pylo {

// Busy stripes: 10 pixels wide every 20, moving one pixel per phase step.
constexpr int kStripePeriod = 20;

// Returns the phase after `phase` (0 .. kStripePeriod-1): one more, 19 wraps to 0.
int NextStripePhase(int phase);

// What a frame depends on besides the colours and the client size.
struct BarState {
    int lower = 0;  // progress range and position, as a progress control keeps them
    int upper = 100;
    int pos = 0;
    bool vertical = false;
    bool busy = false;
    int stripePhase = 0;
};

// Length of the bar in pixels for range and position: in double precision, truncated toward
// zero, so that a wide range cannot overflow. An empty range has no length.
int BarExtent(const BarState& state, int size);

// The whole frame of a client rectangle of the surface's size: Face ground, the bar rectangle
// for range and position (or all of it when busy) filled with light3, then the bar drawn on it.
// An empty range draws an empty bar. The horizontal bar's two shadow columns fall right of the
// bar rectangle.
void PaintProgressFrame(PixelSurface& surface, const BarState& state, const BarShades& shades, COLORREF face);

}  // namespace pylo
