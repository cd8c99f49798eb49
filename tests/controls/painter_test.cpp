// Pixel-exact checks of the painter: the drawing rules, the colour steps and every frame the
// bar's drawing tables describe.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bar_painter.h"
#include "painter_support.h"

namespace pylo::test {
namespace {

using Rows = std::vector<std::string>;

// The painter gets the same shades and face that Picture is later given, so a pixel in any other
// colour shows up as ? in the comparison.
PixelSurface PaintFrame(int width, int height, const BarState& state)
{
    PixelSurface surface(width, height);
    PaintProgressFrame(surface, state, BlueShades(), kFace);
    return surface;
}

// Tests that need an exact length set upper to the client size: 0..12 at 5 in a client 12 wide
// gives 5 * 12 / 12 = 5 pixels, with no rounding.
BarState Normal(int lower, int upper, int pos, bool vertical = false)
{
    BarState state;
    state.lower = lower;
    state.upper = upper;
    state.pos = pos;
    state.vertical = vertical;
    return state;
}

BarState Busy(int phase, bool vertical = false)
{
    BarState state;
    state.busy = true;
    state.stripePhase = phase;
    state.vertical = vertical;
    return state;
}

TEST(PixelSurface, DrawingRules)
{
    const COLORREF c = BlueShades().bar;
    // clang-format off
    const struct {
        // A draw step takes the surface by reference and the expected rows show all of it, so a
        // pixel too many fails a case just as one too few does.
        const char* name;
        std::function<void(PixelSurface&)> draw;
        Rows expected;
    } cases[] = {
        {"line to the right stops before its end", [&](auto& s) { s.Line({0, 1}, {3, 1}, c); },
         {".....", "CCC..", ".....", "....."}},
        {"line to the left stops before its end", [&](auto& s) { s.Line({3, 1}, {0, 1}, c); },
         {".....", ".CCC.", ".....", "....."}},
        {"vertical line", [&](auto& s) { s.Line({1, 3}, {1, 0}, c); },
         {".....", ".C...", ".C...", ".C..."}},
        {"45 degree line", [&](auto& s) { s.Line({3, 3}, {0, 0}, c); },
         {".....", ".C...", "..C..", "...C."}},
        {"polyline paints its corners but not its last point",
         [&](auto& s) { s.Polyline({{0, 0}, {2, 0}, {2, 2}, {4, 2}}, c); },
         {"CCC..", "..C..", "..CC.", "....."}},
        {"single pixel", [&](auto& s) { s.SetPixel(4, 3, c); },
         {".....", ".....", ".....", "....C"}},
        {"fill leaves out the right column and the bottom row",
         [&](auto& s) { s.FillRect({1, 1, 4, 3}, c); }, {".....", ".CCC.", ".CCC.", "....."}},
        {"rectangle: outline with the pen, inside with the brush",
         [&](auto& s) { s.Rectangle({0, 0, 5, 4}, BlueShades().dark1, c); },
         {"ddddd", "dCCCd", "dCCCd", "ddddd"}},
        {"everything outside is clipped",
         [&](auto& s) {
             // Only (0,0) to (3,3) of this line lies on the 5 by 4 surface, and only (3,0) and
             // (4,0) of the rectangle below. The two dark pixels lie one step off row 0: an
             // unchecked index of y * 5 + x would put (5,0) at the start of row 1, where the
             // picture expects face.
             s.Line({-2, -2}, {9, 9}, c);
             s.FillRect({3, -5, 9, 1}, c);
             s.SetPixel(-1, 0, BlueShades().dark1);
             s.SetPixel(5, 0, BlueShades().dark1);
         },
         {"C..CC", ".C...", "..C..", "...C."}},
    };
    // clang-format on
    for (const auto& tc : cases) {
        // Each case starts from a new surface filled with face, so pixels the drawing leaves alone
        // read as a dot and no case sees the marks of another.
        PixelSurface surface(5, 4);
        surface.FillRect({0, 0, 5, 4}, kFace);
        tc.draw(surface);
        EXPECT_EQ(Picture(surface, BlueShades()), tc.expected) << tc.name;
    }
}

TEST(BarColors, ChannelStepsStopAtTheEndsInsteadOfClamping)
{
    // A step is 51, and a channel that has no room for all of it stays as it is. So 204 rises to
    // 255 but 205 stays 205, and 51 falls to 0 but 50 stays 50. The channels are independent: one
    // may move while its neighbour stays.
    const struct {
        COLORREF color, lighter, darker;
    } cases[] = {
        {MakeColor(204, 205, 230), MakeColor(255, 205, 230), MakeColor(153, 154, 179)},
        {MakeColor(50, 51, 0), MakeColor(101, 102, 51), MakeColor(50, 0, 0)},
        {MakeColor(255, 0, 52), MakeColor(255, 51, 103), MakeColor(204, 0, 1)},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(LightenStep(tc.color), tc.lighter) << std::hex << tc.color;
        EXPECT_EQ(DarkenStep(tc.color), tc.darker) << std::hex << tc.color;
    }
}

TEST(BarColors, ShadesOfPureBlue)
{
    const BarShades s = BlueShades();
    // The literal pins the byte order as well: blue is the high byte of a COLORREF. Blue is full
    // already, so the light shades raise red and green only, and the dark ones lower blue by 51 a
    // step.
    EXPECT_EQ(s.bar, 0xFF0000u);
    EXPECT_EQ(s.light1, MakeColor(51, 51, 255));
    EXPECT_EQ(s.light2, MakeColor(102, 102, 255));
    EXPECT_EQ(s.light3, MakeColor(153, 153, 255));
    EXPECT_EQ(s.dark1, MakeColor(0, 0, 204));
    EXPECT_EQ(s.dark2, MakeColor(0, 0, 153));
}

TEST(BarColors, BrightChannelIsTheSameInEveryLightShade)
{
    // 230 + 51 is over 255, so red never moves; clamping would give 255 instead. The shadow
    // colours play no part here and are passed as 0.
    const BarShades s = DeriveShades(MakeColor(230, 0, 0), 0, 0);
    EXPECT_EQ(RedOf(s.light1), 230);
    EXPECT_EQ(RedOf(s.light2), 230);
    EXPECT_EQ(RedOf(s.light3), 230);
}

TEST(BarColors, EdgeMidIsHalfWayRoundedDown)
{
    // Each channel is the mean of its own two values: (105 + 160) / 2 = 132.5 gives 132. The
    // swapped pair must give the same, so rounding may not depend on which colour is the brighter
    // one.
    const struct {
        COLORREF edgeDeep, edge, edgeMid;
    } cases[] = {
        {MakeColor(105, 105, 105), MakeColor(160, 160, 160), MakeColor(132, 132, 132)},
        {MakeColor(160, 160, 160), MakeColor(105, 105, 105), MakeColor(132, 132, 132)},
        {MakeColor(0, 255, 10), MakeColor(255, 0, 10), MakeColor(127, 127, 10)},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(DeriveShades(0, tc.edgeDeep, tc.edge).edgeMid, tc.edgeMid)
            << std::hex << tc.edgeDeep << " " << tc.edge;
}

TEST(BarPainter, ExtentIsTruncatedAndComputedWithoutOverflow)
{
    // clang-format off
    const struct {
        // The expected extent is (pos - lower) * size / (upper - lower), cut to a whole number:
        // -50..50 at 0 in 12 pixels is 50 * 12 / 100 = 6. With 50..50 the divisor would be 0, so
        // that range needs its own answer.
        int lower, upper, pos, size, extent;
    } cases[] = {
        {0, 100, 33, 535, 176},  // 176.55
        {0, 3, 2, 10, 6},        // 6.67
        {-50, 50, 0, 12, 6},
        {0, 2'000'000'000, 1'000'000'000, 535, 267},  // 267.5; the product overflows 32 bits
        {0, 100, 100, 535, 535},
        {50, 50, 50, 10, 0},  // an empty range shows an empty bar
    };
    // clang-format on
    for (const auto& tc : cases)
        EXPECT_EQ(BarExtent(Normal(tc.lower, tc.upper, tc.pos), tc.size), tc.extent)
            << tc.lower << ".." << tc.upper << " at " << tc.pos;
}

TEST(BarPainter, NothingButFaceWithoutLength)
{
    // At length zero the two shadow columns must be missing too, although a bar of length one
    // already has them.
    const struct {
        const char* name;
        BarState state;
    } cases[] = {
        {"horizontal at the start of the range", Normal(0, 100, 0)},
        {"vertical at the start of the range", Normal(0, 100, 0, true)},
        {"empty range", Normal(50, 50, 50)},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(Picture(PaintFrame(20, 10, tc.state), BlueShades()), Rows(10, std::string(20, '.'))) << tc.name;
}

// The row table of a horizontal bar at least 5 wide and 8 high, columns L, L+1, L+2 .. R-4,
// rows T, T+1, T+2, T+3, T+4 .. B-6, B-5, B-4, B-3, B-2, B-1.
Rows HorizontalRowTable(int width, int height, int clientWidth)
{
    // In a row string, characters 0 and 1 are the left columns, 2 is repeated through the middle
    // and 3 to 5 are the last three columns. Row 4 is repeated in the same way down the bar.
    static const char* const kRows[] = {"CCdddd", "C1CCCD", "C211dD", "C322dD", "C332dD",
                                        "C322dD", "C211dD", "C1CCdD", "CCdddD", "CdDDDD"};
    // The top four rows count from the top and the last five from the bottom: at height 13, rows 4
    // to 7 are class 4 and rows 8 to 12 are classes 5 to 9. At height 8, row 3 belongs to both
    // ends, which works because classes 3 and 5 are the same string.
    const auto rowClass = [&](int y) {
        if (y <= 3) return y;
        return y >= height - 5 ? 9 - (height - 1 - y) : 4;
    };
    const auto column = [&](const char* row, int x) {
        if (x <= 1) return row[x];
        if (x < width) return x >= width - 3 ? row[5 - (width - 1 - x)] : row[2];
        // Right of the bar come one edgeMid and one edge column, then face. The caller's loop ends
        // at clientWidth, which cuts these columns off when the bar is full.
        return x == width ? 'M' : x == width + 1 ? 'E' : '.';
    };
    Rows rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < clientWidth; ++x) row += column(kRows[rowClass(y)], x);
        rows.push_back(row);
    }
    return rows;
}

TEST(BarPainter, HorizontalBarFollowsTheRowTable)
{
    // clang-format off
    const struct {
        int width, height, clientWidth;
    } cases[] = {
        {5, 8, 12}, {12, 8, 20}, {9, 13, 14},
        {20, 9, 20},  // full: the shadow columns fall outside
        {20, 9, 21},  // only EdgeMid fits
    };
    // clang-format on
    for (const auto& tc : cases) {
        const auto frame = PaintFrame(tc.clientWidth, tc.height, Normal(0, tc.clientWidth, tc.width));
        EXPECT_EQ(Picture(frame, BlueShades()), HorizontalRowTable(tc.width, tc.height, tc.clientWidth))
            << tc.width << " x " << tc.height << " in " << tc.clientWidth;
    }
}

TEST(BarPainter, HorizontalBarOfLengthOne)
{
    // Too short for the row table: a single column, bar colour on top and dark2 below, still
    // followed by both shadow columns.
    const auto frame = PaintFrame(6, 8, Normal(0, 6, 1));
    Rows expected(8, "DME...");
    expected[0] = "CME...";
    EXPECT_EQ(Picture(frame, BlueShades()), expected);
}

// The column table of a vertical bar at least 8 wide and 4 high: columns L, L+1, L+2, L+3,
// L+4 ..; rows T, T+1, T+2 .. B-3, B-2, B-1. Above: face.
Rows VerticalColumnTable(int width, int height, int clientHeight)
{
    static const char* const kRows[] = {"CCCCCCCCCC", "C1233321Cd", "dC12321CdD", "dCdddddddD", "dDDDDDDDDD"};
    const auto rowClass = [&](int y) {
        if (y <= 1) return y;
        return y == height - 1 ? 4 : y == height - 2 ? 3 : 2;
    };
    // The first four columns count from the left, the last five from the right, and character 4
    // fills between. At width 8 nothing is left between: column 4 takes character 9 - (7 - 4) = 6.
    const auto column = [&](const char* row, int x) {
        if (x <= 3) return row[x];
        return x >= width - 5 ? row[9 - (width - 1 - x)] : row[4];
    };
    // The face rows come first because the bar stands on the bottom edge. The height may not
    // exceed clientHeight, or the unsigned count would become huge.
    Rows rows(static_cast<std::size_t>(clientHeight - height), std::string(width, '.'));
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) row += column(kRows[rowClass(y)], x);
        rows.push_back(row);
    }
    return rows;
}

TEST(BarPainter, VerticalBarFollowsTheColumnTableAndGrowsUpward)
{
    const struct {
        int width, height, clientHeight;
    } cases[] = {{8, 4, 10}, {8, 9, 12}, {13, 6, 6}, {15, 12, 20}};
    for (const auto& tc : cases) {
        const auto frame = PaintFrame(tc.width, tc.clientHeight, Normal(0, tc.clientHeight, tc.height, true));
        EXPECT_EQ(Picture(frame, BlueShades()), VerticalColumnTable(tc.width, tc.height, tc.clientHeight))
            << tc.width << " x " << tc.height << " in " << tc.clientHeight;
    }
}

TEST(BarPainter, LowVerticalBarIsAnOutlinedRectangle)
{
    // Below height 4 the column table has too few rows to apply. At heights 1 and 2 the outline
    // takes up every row, so the bar colour first appears at 3.
    const struct {
        int height;
        Rows expected;
    } cases[] = {
        {1, {".....", ".....", ".....", "ddddd"}},
        {2, {".....", ".....", "ddddd", "ddddd"}},
        {3, {".....", "ddddd", "dCCCd", "ddddd"}},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(Picture(PaintFrame(5, 4, Normal(0, 4, tc.height, true)), BlueShades()), tc.expected)
            << "height " << tc.height;
}

TEST(BusyStripes, ThirtyByNineAtPhaseZero)
{
    const Rows expected = {
        "3DdC12321Cd3333333333DdC12321C", "33DdC12321Cd3333333333DdC12321", "333DdC12321Cd3333333333DdC1232",
        "3333DdC12321Cd3333333333DdC123", "33333DdC12321Cd3333333333DdC12", "333333DdC12321Cd3333333333DdC1",
        "3333333DdC12321Cd3333333333DdC", "33333333DdC12321Cd3333333333Dd", "333333333DdC12321Cd3333333333D",
    };
    EXPECT_EQ(Picture(PaintFrame(30, 9, Busy(0)), BlueShades()), expected);
}

// The colour of stripe line k, or light3 between the stripes.
char StripeSymbol(int s, int k, int stripes) { return s >= 0 && s < stripes && k <= 9 ? "DdC12321Cd"[k] : '3'; }

// Each pixel's colour by the closed rule, independent of how the lines are drawn.
Rows StripesByRule(int width, int height, int phase, bool vertical)
{
    // Division in C++ rounds towards zero, but pixels before the first stripe need rounding down:
    // -1 / 20 is 0, while floorDiv(-1, 20) is -1. That keeps the line number k within 0 to 19.
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    Rows rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            if (vertical) {
                // Stripes are counted upward from the bottom, hence the minus sign in s. In a 25
                // by 19 bar at phase 0, the top right pixel has v = -19 - 24 = -43 and s = 3; only
                // 19 / 20 + 2 = 2 stripes are drawn, so it stays light3.
                const int v = (y - height) + phase - x;
                const int s = -floorDiv(v, 20);
                row += StripeSymbol(s, v + 20 * s, height / 20 + 2);
            } else {
                // At phase 0, pixel (0,0) has v = 19, so s = 0 and k = 19, between stripes; (1,0)
                // has v = 20, so s = 1 and k = 0, the first line of the next stripe.
                const int v = x - y - phase + 19;
                const int s = floorDiv(v, 20);
                row += StripeSymbol(s, v - 20 * s, width / 20 + 2);
            }
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(BusyStripes, EveryPhaseAndSizeFollowsThePixelRule)
{
    const struct {
        int width, height;
        bool vertical;
    } cases[] = {
        {30, 9, false}, {45, 12, false}, {19, 25, false}, {60, 30, false}, {535, 12, false},
        {9, 30, true},  {12, 45, true},  {25, 19, true},  {30, 60, true},  {1, 1, true},
    };
    for (const auto& tc : cases)
        for (int phase = 0; phase < kStripePeriod; ++phase)
            EXPECT_EQ(Picture(PaintFrame(tc.width, tc.height, Busy(phase, tc.vertical)), BlueShades()),
                      StripesByRule(tc.width, tc.height, phase, tc.vertical))
                << tc.width << " x " << tc.height << (tc.vertical ? " vertical" : "") << " phase " << phase;
}

TEST(BusyStripes, TallBarKeepsLight3InItsLowerLeftCorner)
{
    // Phase 19 moves the stripes farthest to the right: v becomes x - y, so below the diagonal s
    // is -1, and no stripe is drawn there.
    const Rows rows = Picture(PaintFrame(30, 16, Busy(19)), BlueShades());
    EXPECT_EQ(rows[0].substr(0, 3), "DdC");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < y; ++x) EXPECT_EQ(rows[y][x], '3') << "x " << x << " y " << y;
}

TEST(BusyStripes, EachPhaseStepMovesThePatternOnePixelAndTwentyComeBack)
{
    for (const bool vertical : {false, true}) {
        const int width = vertical ? 9 : 40;
        const int height = vertical ? 40 : 9;
        for (int phase = 0; phase < kStripePeriod; ++phase) {
            int later = phase;
            for (int tick = 0; tick < kStripePeriod; ++tick) later = NextStripePhase(later);
            EXPECT_EQ(later, phase);

            const Rows now = Picture(PaintFrame(width, height, Busy(phase, vertical)), BlueShades());
            const Rows next = Picture(PaintFrame(width, height, Busy(NextStripePhase(phase), vertical)), BlueShades());
            // Row 0 and column 0 are left out because one side of the comparison reads the pixel
            // above or to the left. Horizontal patterns move right, vertical ones move up.
            for (int y = 1; y < height; ++y)
                for (int x = 1; x < width; ++x) {
                    const char moved = vertical ? next[y - 1][x] : next[y][x];
                    const char before = vertical ? now[y][x] : now[y][x - 1];
                    ASSERT_EQ(moved, before)
                        << (vertical ? "vertical" : "horizontal") << " phase " << phase << " x " << x << " y " << y;
                }
        }
    }
}

}  // namespace
}  // namespace pylo::test
