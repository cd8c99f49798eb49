// The shades of the progress bar: every colour of a frame derives from one bar colour and two
// system colours.
#pragma once

#include "colorref.h"

namespace pylo {

// The named colours a bar is drawn with (fields as in the bar's drawing tables).
struct BarShades {
    COLORREF bar;
    COLORREF light1;
    COLORREF light2;
    COLORREF light3;  // fill of the bar and ground of the busy stripes
    COLORREF dark1;
    COLORREF dark2;
    COLORREF edgeDeep;  // only an input of edgeMid
    COLORREF edgeMid;
    COLORREF edge;  // outer shadow column
};

// Per channel: +51 up to 204, a brighter channel is kept as it is (not clamped to 255).
COLORREF LightenStep(COLORREF color);
// Per channel: -51 from 51 on, a darker channel is kept as it is (not clamped to 0).
COLORREF DarkenStep(COLORREF color);

// Three lighter and two darker steps of `bar`, and edgeMid half-way from `edge` (the system
// button shadow) toward `edgeDeep` (the system 3D dark shadow), rounded toward `edgeDeep`'s
// lower side as an arithmetic shift does.
BarShades DeriveShades(COLORREF bar, COLORREF edgeDeep, COLORREF edge);

}  // namespace pylo
