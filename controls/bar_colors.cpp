#include "bar_colors.h"

namespace pylo {

namespace {

constexpr int kColorStep = 51;  // five steps span a channel's 0 .. 255

template <class ChannelStep>
COLORREF PerChannel(COLORREF color, ChannelStep step)
{
    return MakeColor(step(RedOf(color)), step(GreenOf(color)), step(BlueOf(color)));
}

template <class ChannelMix>
COLORREF PerChannel(COLORREF a, COLORREF b, ChannelMix mix)
{
    return MakeColor(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)));
}

}  // namespace

COLORREF LightenStep(COLORREF color)
{
    return PerChannel(color, [](int c) { return c <= 255 - kColorStep ? c + kColorStep : c; });
}

COLORREF DarkenStep(COLORREF color)
{
    return PerChannel(color, [](int c) { return c >= kColorStep ? c - kColorStep : c; });
}

BarShades DeriveShades(COLORREF bar, COLORREF edgeDeep, COLORREF edge)
{
    BarShades s{};
    s.bar = bar;
    // Each shade starts from the one before: a channel of 120 gives 171, 222, then 222 again.
    s.light1 = LightenStep(bar);
    s.light2 = LightenStep(s.light1);
    s.light3 = LightenStep(s.light2);
    s.dark1 = DarkenStep(bar);
    s.dark2 = DarkenStep(s.dark1);
    s.edgeDeep = edgeDeep;
    s.edge = edge;
    // An arithmetic shift halves toward minus infinity: 160 + (-55 >> 1) = 132.
    s.edgeMid = PerChannel(edge, edgeDeep, [](int e, int deep) { return e + ((deep - e) >> 1); });
    return s;
}

}  // namespace pylo
