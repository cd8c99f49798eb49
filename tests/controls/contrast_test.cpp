// The contrast measure and the readable text colour, against the backgrounds real themes give.
#include <gtest/gtest.h>

#include <cstdio>

#include "color_text.h"
#include "palette.h"
#include "text_contrast.h"

namespace pylo::test {
namespace {

// Every colour a text of the dialog is given: black text, the three label colours, the links.
const struct {
    const char* name;
    COLORREF color;
} kTextColors[] = {
    {"text", colors::kBlack},
    {"no network", palette::kNoNetwork},
    {"intranet", palette::kIntranet},
    {"internet", palette::kInternet},
    {"link", palette::kLinks.normal},
    {"visited link", palette::kLinks.visited},
    {"hovered link", palette::kLinks.hover},
};

TEST(Contrast, FollowsWcagTwo)
{
    // clang-format off
    const struct {
        COLORREF a, b;
        double ratio;
    } cases[] = {
        {colors::kBlack, colors::kWhite, 21.0},
        {colors::kWhite, colors::kBlack, 21.0},                     // either order
        {MakeColor(51, 51, 51), MakeColor(51, 51, 51), 1.0},
        {MakeColor(0x77, 0x77, 0x77), colors::kWhite, 4.48},        // WCAG's own example: just fails
        {MakeColor(0x76, 0x76, 0x76), colors::kWhite, 4.54},        // and one step darker passes
        {palette::kIntranet, MakeColor(0xF1, 0xF0, 0xEE), 4.57},     // Adwaita's face
        {MakeColor(0x35, 0x84, 0xE4), MakeColor(0x33, 0x33, 0x33), 3.35},  // GTK's link blue, Adwaita:dark
        {MakeColor(255, 0, 0), colors::kBlack, 5.25},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005) << Hex(c.a) << " on " << Hex(c.b);
    EXPECT_DOUBLE_EQ(RelativeLuminance(MakeColor(255, 0, 0)), 0.2126);
    EXPECT_DOUBLE_EQ(RelativeLuminance(MakeColor(0, 255, 0)), 0.7152);
    EXPECT_DOUBLE_EQ(RelativeLuminance(MakeColor(0, 0, 255)), 0.0722);
}

// The faces of light themes: Adwaita, HighContrast, Windows' classic and white.
const COLORREF kLightFaces[] = {MakeColor(0xF1, 0xF0, 0xEE), MakeColor(0xF8, 0xF7, 0xF6), MakeColor(0xF0, 0xF0, 0xF0),
                                colors::kWhite};

TEST(ReadableTextColor, KeepsEveryColourOfTheLightLookExactly)
{
    for (COLORREF face : kLightFaces)
        for (const auto& text : kTextColors) {
            if (text.color == palette::kLinks.hover) continue;  // below the minimum even there: next test
            EXPECT_EQ(Hex(ReadableTextColor(text.color, face)), Hex(text.color)) << text.name << " on " << Hex(face);
        }
}

// Pure red is 3.5:1 on Adwaita's face: a hovered link becomes a darker red, as far as the
// counterpart's aim and no further.
TEST(ReadableTextColor, DarkensAColourThatFailsOnALightFace)
{
    for (COLORREF face : kLightFaces) {
        const COLORREF shown = ReadableTextColor(palette::kLinks.hover, face);
        EXPECT_GE(ContrastRatio(shown, face), kCounterpartContrast) << Hex(face);
        EXPECT_LT(ContrastRatio(shown, face), kCounterpartContrast + 0.15) << Hex(face);
        EXPECT_EQ(GreenOf(shown), 0) << Hex(face);
        EXPECT_EQ(BlueOf(shown), 0) << Hex(face);
    }
}

// Faces of dark and high-contrast themes, and mid greys where both ways are close to the limit.
const COLORREF kOtherFaces[] = {
    MakeColor(0x33, 0x33, 0x33),  // Adwaita:dark
    MakeColor(0x2E, 0x2E, 0x2E),  // HighContrastInverse
    colors::kBlack,               // Windows' High Contrast Black
    MakeColor(0x20, 0x20, 0x20),  // Windows 11's dark
    MakeColor(0x00, 0x00, 0x80),  // a dark blue ground, the colour of the internet label
    MakeColor(0x75, 0x75, 0x75),  // the greys on either side of the turn from lighter to darker
    MakeColor(0x76, 0x76, 0x76),
    MakeColor(0x77, 0x77, 0x77),
};

// Which channel carries the meaning: red for no network, green for the intranet, blue for the
// internet and the links.
int DominantChannel(COLORREF color)
{
    const int r = RedOf(color), g = GreenOf(color), b = BlueOf(color);
    if (r > g && r > b) return 0;
    if (g > r && g > b) return 1;
    if (b > r && b > g) return 2;
    return -1;  // a grey, or two channels alike
}

TEST(ReadableTextColor, ReachesTheMinimumOnAnyFaceAndKeepsTheHue)
{
    for (COLORREF face : kOtherFaces)
        for (const auto& text : kTextColors) {
            const COLORREF shown = ReadableTextColor(text.color, face);
            const std::string what = std::string(text.name) + " " + Hex(shown) + " on " + Hex(face);
            EXPECT_GE(ContrastRatio(shown, face), kMinTextContrast) << what;
            EXPECT_EQ(DominantChannel(shown), DominantChannel(text.color)) << what;
            if (text.color == colors::kBlack) {
                EXPECT_TRUE(RedOf(shown) == GreenOf(shown) && GreenOf(shown) == BlueOf(shown)) << what;
            }
        }
}

// No further than needed: the counterpart is the nearest one that reaches its aim, not white or
// black; on a mid grey, where no colour reaches that aim, the minimum is enough.
TEST(ReadableTextColor, MovesNoFurtherThanItsAim)
{
    const struct {
        COLORREF face;
        double aim;
    } faces[] = {
        {MakeColor(0x33, 0x33, 0x33), kCounterpartContrast},
        {MakeColor(0x2E, 0x2E, 0x2E), kCounterpartContrast},
        {colors::kBlack, kCounterpartContrast},
        {MakeColor(0x76, 0x76, 0x76), kMinTextContrast},
    };
    for (const auto& f : faces)
        for (const auto& text : kTextColors) {
            if (ContrastRatio(text.color, f.face) >= kMinTextContrast) continue;  // kept as it is
            const COLORREF shown = ReadableTextColor(text.color, f.face);
            const std::string what = std::string(text.name) + " " + Hex(shown) + " on " + Hex(f.face);
            EXPECT_GE(ContrastRatio(shown, f.face), f.aim) << what;
            EXPECT_LT(ContrastRatio(shown, f.face), f.aim + 0.2) << what;
        }
}

}  // namespace
}  // namespace pylo::test
