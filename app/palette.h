// Every colour the dialogs give their controls, each as it shows on a light theme. Under a dark
// or high-contrast theme, where one would read badly on the face, the controls show a readable
// counterpart of the same hue instead (ReadableTextColor), so no colour needs a twin per theme.
// The face itself, the shadows and the highlight are the theme's own.
#pragma once

#include "colorref.h"

namespace pylo::palette {

// The busy bar: a saturated blue that reads as activity on any face; its shades, three lighter
// and two darker, derive from it.
constexpr COLORREF kBar = MakeColor(0, 0, 255);

// The network label names the outcome in dark colours that read well on a light face and tell
// the three apart at a glance: red when no server answered, green for the intranet server,
// blue for the internet server.
constexpr COLORREF kNoNetwork = MakeColor(127, 0, 0);
constexpr COLORREF kIntranet = MakeColor(0, 127, 0);
constexpr COLORREF kInternet = MakeColor(0, 0, 127);

// The download links in the colours people know links by, as a link control draws them by
// default: blue, purple once opened, red under the pointer.
constexpr LinkColors kLinks{MakeColor(0, 0, 255), MakeColor(0x55, 0x1A, 0x8B), MakeColor(255, 0, 0)};

}  // namespace pylo::palette
