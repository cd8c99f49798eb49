// The dialog as users of other themes and screens see it, read back from the display: every
// text readable on what it is drawn on under the theme the program started with, the light look
// unchanged, a change of theme while it runs, and the busy bar in the screen's own pixels at the
// scale it started with. CTest runs this program once per theme ($GTK_THEME) and once at
// GDK_SCALE=2, which GTK reads when it starts; the probe runs meet real servers in the test's
// private network namespace. Screenshots are left in this build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "about_dlg.h"
#include "app_icon.h"
#include "bar_painter.h"
#include "demo_server.h"
#include "dialog_template.h"
#include "gui_events.h"
#include "mac_progress_ctrl.h"
#include "palette.h"
#include "pylotools_dlg.h"
#include "result_presentation.h"
#include "screen_grab.h"
#include "shows_frame.h"
#include "silent_peer.h"
#include "text_contrast.h"
#include "theme_switch.h"
#include "wx_colors.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

constexpr char kIntranet[] = "127.82.0.1";
constexpr char kInternet[] = "127.82.0.2";

std::string Hex(COLORREF color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
    return text;
}

COLORREF ColorOf(const wxColour& colour) { return static_cast<COLORREF>(colour.GetRGB()); }

// The theme GTK was started with; without $GTK_THEME and settings it is Adwaita.
std::string StartTheme()
{
    const char* theme = std::getenv("GTK_THEME");
    return theme != nullptr && *theme != '\0' ? theme : "Adwaita";
}

// The light themes, which must show the dialog's colours exactly as they are.
bool IsLightTheme(const std::string& theme) { return theme == "Adwaita" || theme == "HighContrast"; }

// What a text looks like on the screen: its ground is the colour most pixels of its box have,
// and its colour the pixel farthest in contrast from that ground. Glyph edges are blended into
// the ground; the farthest pixel is one that a glyph covers entirely.
struct Seen {
    COLORREF text = 0;
    COLORREF ground = 0;
    double ratio = 1;
};

Seen Look(const wxImage& image)
{
    std::map<COLORREF, int> counts;
    const unsigned char* p = image.GetData();
    const int pixels = image.GetWidth() * image.GetHeight();
    for (int i = 0; i < pixels; ++i) ++counts[MakeColor(p[3 * i], p[3 * i + 1], p[3 * i + 2])];
    Seen seen;
    int most = 0;
    for (const auto& [color, count] : counts)
        if (count > most) most = count, seen.ground = color;
    for (const auto& [color, count] : counts)
        if (const double ratio = ContrastRatio(color, seen.ground); ratio > seen.ratio) seen.ratio = ratio, seen.text = color;
    return seen;
}

// One dialog on the screen, with both server addresses made the test's own.
class DialogRun {
public:
    DialogRun() : m_dialog(new CpyloToolsDlg())
    {
        CopyHost(m_dialog->ProbeState().m_szIntranetHost, kIntranet);
        CopyHost(m_dialog->ProbeState().m_szInternetHost, kInternet);
        m_dialog->Show();
        RunEventsUntil([&] { return m_dialog->IsShownOnScreen(); }, 5s);
        RunEventsFor(300ms);
    }
    ~DialogRun()
    {
        m_dialog->Destroy();
        RunEventsFor(50ms);
    }
    DialogRun(const DialogRun&) = delete;
    DialogRun& operator=(const DialogRun&) = delete;

    CpyloToolsDlg& Dialog() { return *m_dialog; }
    wxWindow& Control(int id) { return *m_dialog->FindWindow(id); }
    wxHyperlinkCtrlBase& Link(int id) { return dynamic_cast<wxHyperlinkCtrlBase&>(Control(id)); }

    void PressShowFiles()
    {
        wxCommandEvent click(wxEVT_BUTTON, kIdShowFiles);
        click.SetEventObject(&Control(kIdShowFiles));
        Control(kIdShowFiles).ProcessWindowEvent(click);
    }
    bool Present()
    {
        PressShowFiles();
        if (!RunEventsUntil([&] { return m_dialog->IsPresented(); }, 30s)) return false;
        RunEventsFor(300ms);
        return true;
    }
    // Keeps the dialog's screenshot in the build folder; `name` tells the theme or scale.
    void Screenshot(const std::string& name)
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
        GrabWholeWindow(*m_dialog).SaveFile(std::string(PYLO_SCREENSHOT_DIR) + "/look-" + name + ".png",
                                            wxBITMAP_TYPE_PNG);
    }

private:
    CpyloToolsDlg* m_dialog;
};

std::string FileName(std::string text)
{
    for (char& c : text)
        if (c == ':' || c == ' ') c = '-';
    return text;
}

// Measures a text on the screen, prints it as a row of the contrast table and checks it: at least
// the minimum, and, for a text drawn on the dialog's face, on exactly that face.
Seen CheckText(const std::string& theme, const char* layout, const char* what, const wxWindow& control,
               bool onFace = true)
{
    const Seen seen = Look(GrabClientArea(control));
    std::printf("| %-19s | %-10s | %-17s | %s | %s | %5.2f |\n", theme.c_str(), layout, what, Hex(seen.text).c_str(),
                Hex(seen.ground).c_str(), seen.ratio);
    EXPECT_GE(seen.ratio, kMinTextContrast) << theme << ", " << layout << ": " << what;
    if (onFace) {
        EXPECT_EQ(Hex(seen.ground), Hex(SystemColor(wxSYS_COLOUR_BTNFACE))) << theme << ", " << layout << ": " << what;
    }
    return seen;
}

// The network label shows the outcome's colour, or its readable counterpart on a dark face; on
// a light theme exactly the dialog's own colour, on the control and on the screen.
void CheckLabelColor(const std::string& theme, const char* layout, wxWindow& label, COLORREF own, const Seen& seen)
{
    const COLORREF shown = ColorOf(label.GetForegroundColour());
    EXPECT_EQ(Hex(shown), Hex(ReadableTextColor(own, SystemColor(wxSYS_COLOUR_BTNFACE)))) << theme << ", " << layout;
    if (IsLightTheme(theme)) {
        EXPECT_EQ(Hex(shown), Hex(own)) << theme << ", " << layout;
        EXPECT_EQ(Hex(seen.text), Hex(own)) << theme << ", " << layout;
    }
}

void PrintTableHead()
{
    std::printf("| theme               | layout     | text              | colour  | ground  | ratio |\n");
}

// The idle dialog, then each outcome in a dialog of its own: the intranet's links (green label),
// the internet's (blue label) and the failure (red label).
TEST(Themed, EveryTextReadsOnTheFaceInEveryLayout)
{
    const std::string theme = StartTheme();
    PrintTableHead();
    const struct {
        const char* layout;
        std::vector<std::string> servers;
        COLORREF label;
    } runs[] = {
        {"intranet", {kIntranet}, palette::kIntranet},
        {"internet", {kIntranet, kInternet}, palette::kInternet},
        {"failure", {}, palette::kNoNetwork},
    };
    for (const auto& run : runs) {
        DialogRun dialog;
        if (&run == &runs[0]) {
            CheckText(theme, "idle", "introduction", dialog.Control(kIdEditIntro));
            CheckText(theme, "idle", "exit button", dialog.Control(kIdOk), false);
            CheckText(theme, "idle", "show-files button", dialog.Control(kIdShowFiles), false);
            dialog.Screenshot(FileName(theme) + "-idle");
        }
        std::unique_ptr<DemoServer> servers;
        if (!run.servers.empty()) servers = std::make_unique<DemoServer>(run.servers);
        ASSERT_TRUE(dialog.Present()) << run.layout;
        wxWindow& label = dialog.Control(kIdStaticNetwork);
        CheckLabelColor(theme, run.layout, label, run.label, CheckText(theme, run.layout, "network label", label));
        if (servers == nullptr) {
            CheckText(theme, run.layout, "failure message", dialog.Control(kIdEditIntro));
            CheckText(theme, run.layout, "contact line", dialog.Control(kIdStaticContact));
            dialog.Screenshot(FileName(theme) + "-failure");
            continue;
        }
        CheckText(theme, run.layout, "instruction", dialog.Control(kIdStaticInstruction));
        CheckText(theme, run.layout, "agent link", dialog.Control(kIdLinkAgent));
        CheckText(theme, run.layout, "interface link", dialog.Control(kIdLinkInterface));
        CheckText(theme, run.layout, "manual link", dialog.Control(kIdLinkManual));
        if (run.label == palette::kIntranet) dialog.Screenshot(FileName(theme) + "-presented");
    }
}

// The pointer on a link (hovered), then a click, with the browser kept out of it, and the
// pointer away (visited).
TEST(Themed, LinksReadOnTheFaceWhenHoveredAndVisited)
{
    const std::string theme = StartTheme();
    const COLORREF face = SystemColor(wxSYS_COLOUR_BTNFACE);
    PrintTableHead();
    DialogRun dialog;
    DemoServer servers({kIntranet});
    ASSERT_TRUE(dialog.Present());
    wxHyperlinkCtrlBase& link = dialog.Link(kIdLinkManual);
    bool clicked = false;
    link.Bind(wxEVT_HYPERLINK, [&](wxHyperlinkEvent&) { clicked = true; });
    wxUIActionSimulator mouse;
    mouse.MouseMove(link.GetScreenRect().GetLeftTop() + wxPoint(4, link.GetSize().y / 2));
    RunEventsFor(300ms);
    const Seen hovered = CheckText(theme, "presented", "hovered link", link);
    EXPECT_EQ(Hex(hovered.text), Hex(ReadableTextColor(palette::kLinks.hover, face)));
    mouse.MouseClick();
    ASSERT_TRUE(RunEventsUntil([&] { return clicked; }, 3s));
    mouse.MouseMove(dialog.Control(kIdOk).GetScreenRect().GetBottomRight() + wxPoint(2, 2));
    RunEventsFor(300ms);
    const Seen visited = CheckText(theme, "presented", "visited link", link);
    EXPECT_EQ(Hex(visited.text), Hex(ReadableTextColor(palette::kLinks.visited, face)));
    const Seen normal = Look(GrabClientArea(dialog.Control(kIdLinkAgent)));
    EXPECT_EQ(Hex(normal.text), Hex(ReadableTextColor(palette::kLinks.normal, face)));
    if (IsLightTheme(theme)) {
        EXPECT_EQ(Hex(visited.text), Hex(palette::kLinks.visited));
        EXPECT_EQ(Hex(normal.text), Hex(palette::kLinks.normal));
    }
}

// Started under one theme and switched to one of the other kind while the links are shown: the
// face, the label and the links follow, and the light look comes back exactly.
TEST(ThemeChange, TheDialogFollowsANewThemeWhileItRuns)
{
    DialogRun dialog;
    DemoServer servers({kIntranet});
    ASSERT_TRUE(dialog.Present());
    wxWindow& label = dialog.Control(kIdStaticNetwork);
    const auto checkAll = [&](const std::string& theme, const char* when) {
        const COLORREF face = SystemColor(wxSYS_COLOUR_BTNFACE);
        EXPECT_EQ(Hex(ColorOf(dialog.Dialog().GetBackgroundColour())), Hex(face)) << theme;
        CheckLabelColor(theme, when, label, palette::kIntranet, CheckText(theme, when, "network label", label));
        CheckText(theme, when, "instruction", dialog.Control(kIdStaticInstruction));
        const Seen link = CheckText(theme, when, "agent link", dialog.Control(kIdLinkAgent));
        EXPECT_EQ(Hex(link.text), Hex(ReadableTextColor(palette::kLinks.normal, face))) << theme;
    };
    PrintTableHead();
    const std::string start = StartTheme();
    checkAll(start, "at start");
    const COLORREF startFace = SystemColor(wxSYS_COLOUR_BTNFACE);
    {
        const std::string other = IsLightTheme(start) ? "Adwaita:dark" : "Adwaita";
        ThemeSwitch change(other);
        ASSERT_TRUE(RunEventsUntil([&] { return SystemColor(wxSYS_COLOUR_BTNFACE) != startFace; }, 3s));
        RunEventsFor(300ms);
        checkAll(other, "switched");
        dialog.Screenshot("switched-to-" + FileName(other));
    }
    ASSERT_TRUE(RunEventsUntil([&] { return SystemColor(wxSYS_COLOUR_BTNFACE) == startFace; }, 3s));
    RunEventsFor(300ms);
    checkAll(start, "back");
}

// The busy bar of a real probe run on the screen, against servers that drop connections (the
// run stays busy): every frame on the screen is the painter's frame in the screen's own pixels
// for the phase it shows, whether a tick drew it straight onto the window or the toolkit had it
// repainted. At GDK_SCALE=2 the bar is twice its logical size in each direction.
TEST(Scaled, TheBusyBarShowsThePaintersFramesInTheScreensPixels)
{
    DialogRun dialog;
    auto& bar = dynamic_cast<CMacProgressCtrl&>(dialog.Control(kIdProgress));
    const double scale = bar.GetContentScaleFactor();
    if (const char* asked = std::getenv("GDK_SCALE")) {
        ASSERT_EQ(scale, std::atof(asked)) << "the scale did not take";
    }
    const wxSize pixels = bar.ToPhys(bar.GetClientSize());
    const auto painted = [&](const BarState& state) {
        PixelSurface frame(pixels.x, pixels.y);
        PaintProgressFrame(frame, state,
                           DeriveShades(palette::kBar, SystemColor(wxSYS_COLOUR_3DDKSHADOW),
                                        SystemColor(wxSYS_COLOUR_BTNSHADOW)),
                           SystemColor(wxSYS_COLOUR_BTNFACE));
        return wxImage(pixels.x, pixels.y, const_cast<unsigned char*>(frame.Data()), true).Copy();
    };
    const auto busy = [](int phase) {
        BarState state;
        state.busy = true;
        state.stripePhase = phase;
        return state;
    };
    EXPECT_TRUE(ShowsFrame(GrabClientArea(bar), painted(BarState{}))) << "the still bar";

    SilentPeer intranet(kIntranet, 80);
    SilentPeer internet(kInternet, 80);
    int paints = 0;
    bar.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    dialog.PressShowFiles();
    ASSERT_TRUE(bar.IsBusy());
    int ticksAlone = 0;  // frames that a tick drew, with no repaint since the frame before
    for (int frame = 0; frame < 2 * kStripePeriod; ++frame) {
        const int phase = bar.GetStripePhase();
        const int paintsBefore = paints;
        ASSERT_TRUE(RunEventsUntil([&] { return bar.GetStripePhase() != phase; }, 2s));
        ASSERT_TRUE(ShowsFrame(GrabClientArea(bar), painted(busy(bar.GetStripePhase()))))
            << "phase " << bar.GetStripePhase();
        ticksAlone += paints == paintsBefore;
    }
    if (wxGetDisplayInfo().type == wxDisplayX11) {
        EXPECT_GT(ticksAlone, 0) << "every frame came from a repaint: the tick path went unchecked";
    }
    const int paintsBefore = paints;
    bar.Refresh();
    bar.Update();
    EXPECT_GT(paints, paintsBefore);
    EXPECT_TRUE(ShowsFrame(GrabClientArea(bar), painted(busy(bar.GetStripePhase())))) << "repainted";
    dialog.Screenshot("scale" + std::to_string(static_cast<int>(scale)) + "-busy");
}

// The About box's icon on the screen: the application icon drawn at the size the screen's
// scale asks for (64 pixels at 2), not a smaller one enlarged, laid over the box's ground.
TEST(Scaled, TheAboutIconIsDrawnAtTheScreensScale)
{
    DialogRun dialog;
    const int pixels = dialog.Dialog().ToPhys(32);
    wxImage shown;
    wxTimer watcher;
    watcher.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* about = dynamic_cast<CAboutDlg*>(window);
            if (about == nullptr || !about->IsShownOnScreen()) continue;
            for (wxWindow* child : about->GetChildren())
                if (dynamic_cast<wxStaticBitmap*>(child) != nullptr) shown = GrabClientArea(*child);
            about->EndModal(kIdOk);
        }
    });
    watcher.Start(300);
    dialog.Dialog().OnSysCommand(kIdmAboutBox);
    watcher.Stop();
    ASSERT_TRUE(shown.IsOk()) << "no About box with a picture";
    ASSERT_EQ(shown.GetSize(), wxSize(pixels, pixels));

    const wxIcon icon = LoadAppIcons().GetIcon(wxSize(pixels, pixels), wxIconBundle::FALLBACK_NONE);
    ASSERT_TRUE(icon.IsOk()) << "no icon of " << pixels << " pixels";
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    const wxImage image = bitmap.ConvertToImage();
    ASSERT_TRUE(image.HasAlpha());
    // The icon's rounded corner is clear: the box's ground shows there.
    const int ground[3] = {shown.GetRed(0, 0), shown.GetGreen(0, 0), shown.GetBlue(0, 0)};
    int worst = 0;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            const double alpha = image.GetAlpha(x, y) / 255.0;
            const int drawn[3] = {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
            const int screen[3] = {shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)};
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(screen[c] - static_cast<int>(std::lround(drawn[c] * alpha + ground[c] * (1 - alpha)))));
        }
    EXPECT_LE(worst, 2) << "the icon of " << pixels << " pixels is not what the screen shows";
}

}  // namespace
}  // namespace pylo::test
