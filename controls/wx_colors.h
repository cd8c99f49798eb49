// COLORREF and wxColour share the 0x00BBGGRR layout; these two keep the conversions in one place.
#pragma once

#include <wx/colour.h>
#include <wx/settings.h>

#include "colorref.h"

namespace pylo {

inline wxColour ToWxColour(COLORREF color) { return wxColour(static_cast<unsigned long>(color)); }

// Read anew on every call, so a change of the desktop theme shows at the next read.
inline COLORREF SystemColor(wxSystemColour index)
{
    return static_cast<COLORREF>(wxSystemSettings::GetColour(index).GetRGB());
}

}  // namespace pylo
