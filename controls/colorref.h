// Colour values of the controls: 0x00BBGGRR, red in the low byte, the layout that
// wxColour(unsigned long) and wxColour::GetRGB() also use, so no conversion table is needed.
#pragma once

#include <cstdint>

namespace pylo {

using COLORREF = std::uint32_t;

constexpr COLORREF MakeColor(int red, int green, int blue)
{
    return static_cast<COLORREF>(red & 0xFF) | static_cast<COLORREF>(green & 0xFF) << 8 |
           static_cast<COLORREF>(blue & 0xFF) << 16;
}

constexpr int RedOf(COLORREF color) { return static_cast<int>(color & 0xFF); }
constexpr int GreenOf(COLORREF color) { return static_cast<int>(color >> 8 & 0xFF); }
constexpr int BlueOf(COLORREF color) { return static_cast<int>(color >> 16 & 0xFF); }

// The two ends of every channel. The colours of a dialog are its own: a control is given them.
namespace colors {
constexpr COLORREF kBlack = MakeColor(0, 0, 0);
constexpr COLORREF kWhite = MakeColor(255, 255, 255);
}  // namespace colors

// What a link is drawn in: before it is opened, once it has been opened, under the pointer.
struct LinkColors {
    COLORREF normal;
    COLORREF visited;
    COLORREF hover;
};

}  // namespace pylo
