// Cost of one frame of the busy and of the normal bar at the size the dialog gives it (306 x 7
// dialog units, 535 x 12 pixels on GTK at 96 dpi), against the 25 ms between two frames; the
// *_scale2 figures are the same frame on a screen of scale 2, painted at 1070 x 24 pixels.
//  - Painter/...: the painter plus wrapping its pixels in a wxImage, as OnPaint does (no display).
//  - Bitmap/...: that plus the wxBitmap made from the image, which needs a display ($DISPLAY);
//    the copy of that bitmap to the window is the X server's work and not measured.
// Google Benchmark prints inverted rates with an "s" unit: pct_of_25ms and us_per_frame are
// plain numbers.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/init.h>

#include "bar_painter.h"
#include "palette.h"

namespace {

using namespace pylo;

constexpr int kWidth = 535;
constexpr int kHeight = 12;
constexpr double kFramePeriodSeconds = 0.025;

bool g_haveDisplay = false;

BarState Frame(bool busy)
{
    BarState state;
    state.busy = busy;
    state.stripePhase = 7;
    state.pos = 60;  // a normal frame with a bar to draw; the dialog's own is empty (position 0)
    return state;
}

wxImage PaintFrame(const BarState& state, const BarShades& shades, PixelSurface& surface)
{
    PaintProgressFrame(surface, state, shades, MakeColor(240, 240, 240));
    return wxImage(surface.Width(), surface.Height(), const_cast<unsigned char*>(surface.Data()), true);
}

void ReportPerFrame(benchmark::State& state)
{
    using benchmark::Counter;
    state.counters["us_per_frame"] = Counter(1e-6, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["pct_of_25ms"] =
        Counter(kFramePeriodSeconds / 100, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void Painter(benchmark::State& state, bool busy, int scale)
{
    const BarShades shades = DeriveShades(palette::kBar, MakeColor(105, 105, 105), MakeColor(160, 160, 160));
    for (auto _ : state) {
        PixelSurface surface(kWidth * scale, kHeight * scale);
        wxImage image = PaintFrame(Frame(busy), shades, surface);
        benchmark::DoNotOptimize(image.GetData());
    }
    ReportPerFrame(state);
}

void Bitmap(benchmark::State& state, bool busy, int scale)
{
    if (!g_haveDisplay) {
        state.SkipWithError("no display: set $DISPLAY to measure the bitmap");
        return;
    }
    const BarShades shades = DeriveShades(palette::kBar, MakeColor(105, 105, 105), MakeColor(160, 160, 160));
    for (auto _ : state) {
        PixelSurface surface(kWidth * scale, kHeight * scale);
        const wxBitmap bitmap(PaintFrame(Frame(busy), shades, surface), wxBITMAP_SCREEN_DEPTH, scale);
        benchmark::DoNotOptimize(bitmap.IsOk());
    }
    ReportPerFrame(state);
}

BENCHMARK_CAPTURE(Painter, busy, true, 1);
BENCHMARK_CAPTURE(Painter, normal, false, 1);
BENCHMARK_CAPTURE(Painter, busy_scale2, true, 2);
BENCHMARK_CAPTURE(Bitmap, busy, true, 1);
BENCHMARK_CAPTURE(Bitmap, normal, false, 1);
BENCHMARK_CAPTURE(Bitmap, busy_scale2, true, 2);

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_haveDisplay = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    std::printf("frame %d x %d pixels, frame period 25 ms, goal under 250 us (1 %%)%s\n", kWidth, kHeight,
                g_haveDisplay ? "" : "; no display, bitmap not measured");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_haveDisplay) wxEntryCleanup();
    return 0;
}
