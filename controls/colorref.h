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

// The fixed colours the controls are given by their users.
namespace colors {
constexpr COLORREF kBlack = MakeColor(0, 0, 0);
constexpr COLORREF kWhite = MakeColor(255, 255, 255);
constexpr COLORREF kPureBlue = MakeColor(0, 0, 255);  // the dialog's bar colour, 0xFF0000
// The download links' colours on a light theme, as a link control draws them by default.
constexpr COLORREF kLinkNormal = MakeColor(0, 0, 255);
constexpr COLORREF kLinkVisited = MakeColor(0x55, 0x1A, 0x8B);
constexpr COLORREF kLinkHover = MakeColor(255, 0, 0);
}  // namespace colors

}  // namespace pylo
