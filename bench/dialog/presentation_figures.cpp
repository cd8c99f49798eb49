// How long a press of "show the installation files" takes until the download links are on the
// screen, over the probe's own ideal (three one-second waits less the connect times, plus the
// four attempts), with real servers in a private network namespace; and, with --silent, how
// long the failure layout takes when both servers drop every connection.
// Run it through tests/support/netns-run, on a display.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <wx/app.h>

#include "attempt_timing.h"
#include "demo_server.h"
#include "dialog_run.h"
#include "dialog_template.h"
#include "gui_events.h"
#include "screen_grab.h"
#include "silent_peer.h"
#include "wx_colors.h"
#include "wx_session.h"

namespace {

using namespace std::chrono_literals;

constexpr char kIntranet[] = "127.82.0.1";
constexpr char kInternet[] = "127.82.0.2";
constexpr int kRuns = 5;

// True once some pixel of the window differs from the dialog's face: its text is drawn.
bool ShowsText(const wxWindow& window)
{
    const wxImage shown = pylo::test::GrabClientArea(window);
    const pylo::COLORREF face = pylo::SystemColor(wxSYS_COLOUR_BTNFACE);
    const unsigned char* p = shown.GetData();
    for (int i = 0; i < shown.GetWidth() * shown.GetHeight(); ++i, p += 3)
        if (pylo::MakeColor(p[0], p[1], p[2]) != face) return true;
    return false;
}

// Milliseconds from the press until the label under the bar shows its text on the screen.
double PressToScreen(std::chrono::seconds limit)
{
    pylo::test::DialogRun run({kIntranet, kInternet});
    wxWindow& label = run.Control(pylo::kIdStaticNetwork);
    run.Press();
    const double seconds = run.WaitForOutcome(limit, [&] { return ShowsText(label); });
    run.Close();
    pylo::test::RunEventsFor(50ms);
    return seconds < 0 ? -1 : seconds * 1000;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void AnsweringServer(const char* name, bool otherDrops)
{
    std::vector<double> ratios, measured;
    for (int run = 0; run < kRuns; ++run) {
        pylo::test::DemoServer internet({kInternet});
        std::unique_ptr<pylo::test::SilentPeer> intranet;
        if (otherDrops) intranet = std::make_unique<pylo::test::SilentPeer>(kIntranet, 80);
        const double ideal = pylo::bench::IdealProbeMilliseconds(pylo::bench::TimeOneAttempt(kInternet));
        const double ms = PressToScreen(10s);
        measured.push_back(ms);
        ratios.push_back(ms / ideal);
    }
    std::printf("%-52s press to links on the screen %7.1f ms, over the probe's ideal %.4f (median of %d)\n", name,
                Median(measured), Median(ratios), kRuns);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool silent = argc > 1 && std::strcmp(argv[1], "--silent") == 0;
    const pylo::test::WxSession wx(argc, argv);
    if (!wx.Started()) return 1;
    AnsweringServer("the internet server answers, the intranet refuses:", false);
    AnsweringServer("the internet server answers, the intranet drops:", true);
    if (silent) {
        pylo::test::SilentPeer intranet(kIntranet, 80);
        pylo::test::SilentPeer internet(kInternet, 80);
        std::printf("both servers drop every connection: failure layout after %.1f s\n", PressToScreen(200s) / 1000);
    }
    return 0;
}
