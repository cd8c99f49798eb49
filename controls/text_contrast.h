// Contrast of text against the background it is drawn on, by WCAG 2's measure, and the colour a
// control shows its text in so that it stays readable under any theme.
#pragma once

#include "colorref.h"

namespace pylo {

// WCAG 2's minimum for body text (level AA); every text of the dialogs is body text.
inline constexpr double kMinTextContrast = 4.5;
// What a counterpart aims for where the face allows it (level AAA): a theme chosen for its
// contrast gets text that reads nearly as well as its own, not text just past the minimum.
inline constexpr double kCounterpartContrast = 7.0;

// The relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(COLORREF color);

// (lighter + 0.05) / (darker + 0.05) of the two luminances: 1 for equal colours, 21 for black
// on white; the order of the arguments does not matter.
double ContrastRatio(COLORREF a, COLORREF b);

// `text` itself when it reaches kMinTextContrast on `background`, so a light theme shows the
// colours unchanged. Otherwise a counterpart of the same hue and saturation, made lighter (on a
// dark background) or darker (on a light one) just as far as it takes to reach
// kCounterpartContrast, or on a mid-grey face where nothing reaches that, the minimum: dark red
// stays a red, dark green a green, black becomes a light grey.
COLORREF ReadableTextColor(COLORREF text, COLORREF background);

}  // namespace pylo
