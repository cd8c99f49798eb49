#include "text_contrast.h"

#include <algorithm>
#include <cmath>

namespace pylo {

namespace {

// Hue (0 .. 6, in sixths of the circle), saturation and lightness (0 .. 1).
struct Hsl {
    double hue;
    double saturation;
    double lightness;
};

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Hsl ToHsl(COLORREF color)
{
    const double r = RedOf(color) / 255.0;
    const double g = GreenOf(color) / 255.0;
    const double b = BlueOf(color) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double lightness = (high + low) / 2;
    const double chroma = high - low;
    if (chroma == 0) return {0, 0, lightness};
    const double saturation = chroma / (1 - std::abs(2 * lightness - 1));
    double hue = high == r ? (g - b) / chroma : high == g ? (b - r) / chroma + 2 : (r - g) / chroma + 4;
    if (hue < 0) hue += 6;
    return {hue, saturation, lightness};
}

COLORREF FromHsl(const Hsl& hsl)
{
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double x = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    const double m = hsl.lightness - chroma / 2;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hsl.hue) % 6) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    default:
        r = chroma, b = x;
        break;
    }
    const auto channel = [m](double c) { return static_cast<int>(std::lround(std::clamp(c + m, 0.0, 1.0) * 255)); };
    return MakeColor(channel(r), channel(g), channel(b));
}

}  // namespace

double RelativeLuminance(COLORREF color)
{
    return 0.2126 * Linear(RedOf(color)) + 0.7152 * Linear(GreenOf(color)) + 0.0722 * Linear(BlueOf(color));
}

double ContrastRatio(COLORREF a, COLORREF b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// With hue and saturation fixed, every channel grows with the lightness, and so does the
// luminance: the lightness that just reaches the target is found by bisection, judged on the
// rounded colour that is actually shown. White or black, the end of the search, always reaches
// the minimum: no background is closer than 4.58 to both.
COLORREF ReadableTextColor(COLORREF text, COLORREF background)
{
    if (ContrastRatio(text, background) >= kMinTextContrast) return text;
    const double ground = RelativeLuminance(background);
    const double whiteContrast = ContrastRatio(colors::kWhite, background);
    const double blackContrast = ContrastRatio(colors::kBlack, background);
    const bool lighten = whiteContrast >= blackContrast;
    const double target =
        std::max(whiteContrast, blackContrast) >= kCounterpartContrast ? kCounterpartContrast : kMinTextContrast;
    const auto readable = [&](COLORREF color) {
        const bool onItsSide = lighten ? RelativeLuminance(color) > ground : RelativeLuminance(color) < ground;
        return onItsSide && ContrastRatio(color, background) >= target;
    };
    Hsl hsl = ToHsl(text);
    double fails = hsl.lightness;
    double reaches = lighten ? 1.0 : 0.0;
    for (int step = 0; step < 32; ++step) {
        hsl.lightness = (fails + reaches) / 2;
        (readable(FromHsl(hsl)) ? reaches : fails) = hsl.lightness;
    }
    hsl.lightness = reaches;
    return FromHsl(hsl);
}

}  // namespace pylo
