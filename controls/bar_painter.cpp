#include "bar_painter.h"

namespace pylo {

namespace {

// The lines of one busy stripe, in the order their colours are taken; offsets 5 and 10 .. 19
// of each period are left light3.
struct StripeLine {
    COLORREF BarShades::*color;
    int offset;
};
constexpr StripeLine kStripeLines[] = {
    {&BarShades::dark2, 0},  {&BarShades::dark1, 1},  {&BarShades::dark1, 9},
    {&BarShades::bar, 2},    {&BarShades::bar, 8},    {&BarShades::light1, 3},
    {&BarShades::light1, 7}, {&BarShades::light2, 4}, {&BarShades::light2, 6},
};

// Stripes lean down to the right and move right with the phase. Exactly W / 20 + 2 stripes
// are drawn: in a bar taller than 11 pixels the lower-left corner keeps some light3.
void PaintHorizontalStripes(PixelSurface& dc, const Rect& bar, const BarShades& c, int phase)
{
    const int height = bar.bottom - bar.top;
    const int stripes = (bar.right - bar.left) / kStripePeriod + 2;
    for (const StripeLine& line : kStripeLines) {
        for (int s = 0; s < stripes; ++s) {
            const Point from{bar.left + phase - (kStripePeriod - 1) + kStripePeriod * s + line.offset, bar.top};
            dc.Line(from, {from.x + height, from.y + height}, c.*line.color);
        }
    }
}

// Stripes lean down to the right and move up with the phase; each line runs one column past
// the bar, where it is clipped.
void PaintVerticalStripes(PixelSurface& dc, const Rect& bar, const BarShades& c, int phase)
{
    const int width = bar.right - bar.left;
    const int stripes = (bar.bottom - bar.top) / kStripePeriod + 2;
    for (const StripeLine& line : kStripeLines) {
        for (int s = 0; s < stripes; ++s) {
            const Point from{bar.left, bar.bottom - phase - kStripePeriod * s + line.offset};
            dc.Line(from, {from.x + width + 1, from.y + width + 1}, c.*line.color);
        }
    }
}

// Later strokes overwrite earlier ones; every bar length goes through the same strokes.
void PaintHorizontalBar(PixelSurface& dc, const Rect& bar, const BarShades& c, bool busy, int stripePhase)
{
    if (busy) {
        PaintHorizontalStripes(dc, bar, c, stripePhase);
        return;
    }
    const auto [L, T, R, B] = bar;
    if (R - L <= 0) return;
    dc.Line({L + 2, B - 4}, {R - 2, B - 4}, c.light1);
    dc.Line({L + 2, T + 2}, {R - 2, T + 2}, c.light1);
    dc.SetPixel(L + 1, B - 3, c.light1);
    dc.SetPixel(L + 1, T + 1, c.light1);
    dc.Polyline({{L + 2, B - 5}, {R - 3, B - 5}, {R - 3, T + 3}, {L + 1, T + 3}}, c.light2);
    dc.SetPixel(L + 1, B - 4, c.light2);
    dc.SetPixel(L + 1, T + 2, c.light2);
    dc.Polyline({{L, B - 1}, {L, T}, {L + 2, T}}, c.bar);
    dc.SetPixel(L + 1, B - 2, c.bar);
    dc.Line({L + 2, B - 3}, {R - 2, B - 3}, c.bar);
    dc.Line({L + 2, T + 1}, {R - 1, T + 1}, c.bar);
    dc.Polyline({{L + 2, B - 2}, {R - 2, B - 2}, {R - 2, T + 1}}, c.dark1);
    dc.Line({L + 2, T}, {R, T}, c.dark1);
    dc.SetPixel(L + 1, B - 1, c.dark1);
    dc.Polyline({{L + 2, B - 1}, {R - 1, B - 1}, {R - 1, T}}, c.dark2);
    // The soft shadow after the end: on the Face ground, or clipped when the bar is full.
    dc.Line({R, T}, {R, B}, c.edgeMid);
    dc.Line({R + 1, T}, {R + 1, B}, c.edge);
}

void PaintVerticalBar(PixelSurface& dc, const Rect& bar, const BarShades& c, bool busy, int stripePhase)
{
    if (busy) {
        PaintVerticalStripes(dc, bar, c, stripePhase);
        return;
    }
    const auto [L, T, R, B] = bar;
    const int height = B - T;
    if (height <= 0) return;
    if (height <= 3) {  // too low for the shading
        dc.Rectangle(bar, c.dark1, c.bar);
        return;
    }
    dc.Polyline({{L, T + 1}, {L, T}, {R, T}}, c.bar);
    dc.Line({L + 1, B - 2}, {L + 1, T + 1}, c.bar);
    dc.Line({R - 3, B - 3}, {R - 3, T + 1}, c.bar);
    dc.SetPixel(R - 2, T + 1, c.bar);
    dc.Line({L + 2, B - 3}, {L + 2, T + 1}, c.light1);
    dc.Line({R - 4, B - 3}, {R - 4, T + 1}, c.light1);
    dc.SetPixel(L + 1, T + 1, c.light1);
    dc.SetPixel(R - 3, T + 1, c.light1);
    dc.Line({L + 3, B - 3}, {L + 3, T + 1}, c.light2);
    dc.Line({R - 5, B - 3}, {R - 5, T + 1}, c.light2);
    dc.SetPixel(L + 2, T + 1, c.light2);
    dc.SetPixel(R - 4, T + 1, c.light2);
    dc.Line({L, B - 1}, {L, T + 1}, c.dark1);
    dc.Polyline({{L + 2, B - 2}, {R - 2, B - 2}, {R - 2, T + 1}}, c.dark1);
    dc.SetPixel(R - 1, T + 1, c.dark1);
    dc.Polyline({{L + 1, B - 1}, {R - 1, B - 1}, {R - 1, T + 1}}, c.dark2);
}

}  // namespace

int BarExtent(const BarState& state, int size)
{
    if (state.upper == state.lower) return 0;
    const double done = static_cast<double>(state.pos) - state.lower;
    return static_cast<int>(done * size / (static_cast<double>(state.upper) - state.lower));
}

int NextStripePhase(int phase) { return phase + 1 >= kStripePeriod ? 0 : phase + 1; }

void PaintProgressFrame(PixelSurface& surface, const BarState& state, const BarShades& shades, COLORREF face)
{
    const Rect client{0, 0, surface.Width(), surface.Height()};
    Rect bar = client;
    surface.FillRect(client, face);
    if (!state.busy) {
        if (state.vertical)
            bar.top = client.bottom - BarExtent(state, client.bottom - client.top);
        else
            bar.right = client.left + BarExtent(state, client.right - client.left);
    }
    surface.FillRect(bar, shades.light3);
    if (state.vertical)
        PaintVerticalBar(surface, bar, shades, state.busy, state.stripePhase);
    else
        PaintHorizontalBar(surface, bar, shades, state.busy, state.stripePhase);
}

}  // namespace pylo
