// The dialog as users of other themes and screens see it, read back from the display: every
// text readable on what it is drawn on under the theme the program started with, the light look
// unchanged, a focus mark a keyboard user finds, a change of theme or text size while it runs,
// and the busy bar in the screen's own pixels at the scale it started with. CTest runs this
// program once per theme ($GTK_THEME) and once at GDK_SCALE=2, which GTK reads when it starts;
// the probe runs meet real servers in the test's private network namespace. Screenshots are left
// in this build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "about_dlg.h"
#include "app_icon.h"
#include "check_details_dlg.h"
#include "bar_painter.h"
#include "color_text.h"
#include "demo_server.h"
#include "dialog_run.h"
#include "dialog_template.h"
#include "dialog_units.h"
#include "gui_events.h"
#include "layout_check.h"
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
#include "xsettings_manager.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

constexpr char kIntranet[] = "127.82.0.1";
constexpr char kInternet[] = "127.82.0.2";

COLORREF ColorOf(const wxColour& colour) { return static_cast<COLORREF>(colour.GetRGB()); }

// The theme GTK was started with; without $GTK_THEME and settings it is Adwaita.
std::string StartTheme()
{
    const char* theme = std::getenv("GTK_THEME");
    return theme != nullptr && *theme != '\0' ? theme : "Adwaita";
}

// The light themes, which must show the dialog's colours exactly as they are.
bool IsLightTheme(const std::string& theme) { return theme == "Adwaita" || theme == "HighContrast"; }

// What a text looks like on the screen. Its control's ground is the colour most pixels of the
// control have. What the text is drawn on is the commonest colour of the smallest rectangle that
// holds every pixel unlike that ground: the control's ground again, unless the text sits on bands
// of a colour of their own (as text in a box can keep the ground it was inserted with). The
// text's colour is the pixel of that rectangle farthest in contrast from what it is drawn on
// (glyph edges are blended into it; the farthest pixel is one that a glyph covers entirely), and
// it is measured against the control's ground, which a person reads it against.
struct Seen {
    COLORREF text = 0;
    COLORREF behind = 0;  // what the text is drawn on
    COLORREF ground = 0;  // the control's
    double ratio = 1;
};

COLORREF Commonest(const std::map<COLORREF, int>& counts)
{
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

COLORREF PixelAt(const wxImage& image, int x, int y)
{
    return MakeColor(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

COLORREF CommonestIn(const wxImage& image, const wxRect& rect)
{
    std::map<COLORREF, int> counts;
    for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
        for (int x = rect.x; x < rect.GetRight() + 1; ++x) ++counts[PixelAt(image, x, y)];
    return Commonest(counts);
}

Seen Look(const wxImage& image)
{
    Seen seen;
    const wxRect whole(image.GetSize());
    seen.ground = seen.behind = seen.text = CommonestIn(image, whole);
    wxRect ink;  // holds every pixel unlike the ground
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x)
            if (PixelAt(image, x, y) != seen.ground) ink.Union(wxRect(x, y, 1, 1));
    if (ink.IsEmpty()) return seen;
    seen.behind = CommonestIn(image, ink);
    double farthest = 1;
    for (int y = ink.y; y < ink.GetBottom() + 1; ++y)
        for (int x = ink.x; x < ink.GetRight() + 1; ++x)
            if (const double ratio = ContrastRatio(PixelAt(image, x, y), seen.behind); ratio > farthest)
                farthest = ratio, seen.text = PixelAt(image, x, y);
    seen.ratio = ContrastRatio(seen.text, seen.ground);
    return seen;
}

// Keeps a window's screenshot in the build folder as look-NAME.png.
void Screenshot(const wxWindow& window, const std::string& name)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    GrabWholeWindow(window).SaveFile(std::string(PYLO_SCREENSHOT_DIR) + "/look-" + name + ".png", wxBITMAP_TYPE_PNG);
}

// The dialogs of these tests have both server addresses made the test's own.
const DialogRun::Hosts kHosts{kIntranet, kInternet};

std::string FileName(std::string text)
{
    for (char& c : text)
        if (c == ':' || c == ' ') c = '-';
    return text;
}

// Measures a text on the screen, prints it as a row of the contrast table and checks it: drawn
// on its control's own ground, at least the minimum against it, and, for a text drawn on the
// dialog's face, on exactly that face.
Seen CheckText(const std::string& theme, const char* layout, const char* what, const wxWindow& control,
               bool onFace = true)
{
    const Seen seen = Look(GrabClientArea(control));
    std::printf("| %-19s | %-10s | %-17s | %s | %s | %s | %5.2f |\n", theme.c_str(), layout, what,
                Hex(seen.text).c_str(), Hex(seen.behind).c_str(), Hex(seen.ground).c_str(), seen.ratio);
    EXPECT_EQ(Hex(seen.behind), Hex(seen.ground))
        << theme << ", " << layout << ": " << what << " is drawn on bands unlike its control's ground";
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
    std::printf("| theme               | layout     | text              | colour  | behind  | ground  | ratio |\n");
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
        DialogRun dialog(kHosts);
        if (&run == &runs[0]) {
            CheckText(theme, "idle", "introduction", dialog.Control(kIdEditIntro));
            CheckText(theme, "idle", "exit button", dialog.Control(kIdOk), false);
            CheckText(theme, "idle", "show-files button", dialog.Control(kIdShowFiles), false);
            Screenshot(dialog.Dialog(), FileName(theme) + "-idle");
        }
        std::unique_ptr<DemoServer> servers;
        if (!run.servers.empty()) servers = std::make_unique<DemoServer>(run.servers);
        ASSERT_TRUE(dialog.Present()) << run.layout;
        wxWindow& label = dialog.Control(kIdStaticNetwork);
        CheckLabelColor(theme, run.layout, label, run.label, CheckText(theme, run.layout, "network label", label));
        if (servers == nullptr) {
            CheckText(theme, run.layout, "failure message", dialog.Control(kIdEditIntro));
            CheckText(theme, run.layout, "contact line", dialog.Control(kIdStaticContact));
            Screenshot(dialog.Dialog(), FileName(theme) + "-failure");
            continue;
        }
        CheckText(theme, run.layout, "instruction", dialog.Control(kIdStaticInstruction));
        CheckText(theme, run.layout, "agent link", dialog.Control(kIdLinkAgent));
        CheckText(theme, run.layout, "interface link", dialog.Control(kIdLinkInterface));
        CheckText(theme, run.layout, "manual link", dialog.Control(kIdLinkManual));
        if (run.label == palette::kIntranet) Screenshot(dialog.Dialog(), FileName(theme) + "-presented");
    }
}

// The pointer on a link (hovered), then a click, with the browser kept out of it, and the
// pointer away (visited).
TEST(Themed, LinksReadOnTheFaceWhenHoveredAndVisited)
{
    const std::string theme = StartTheme();
    const COLORREF face = SystemColor(wxSYS_COLOUR_BTNFACE);
    PrintTableHead();
    DialogRun dialog(kHosts);
    DemoServer servers({kIntranet});
    ASSERT_TRUE(dialog.Present());
    wxHyperlinkCtrlBase& link = dialog.Control<wxHyperlinkCtrlBase>(kIdLinkManual);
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

// What the presented outcomes show: the links of the intranet (green label) or the failure (red
// label), each in a dialog of its own, as the layouts a person meets after the press.
struct Outcome {
    const char* layout;
    std::vector<std::string> servers;
    COLORREF label;
};
const Outcome kOutcomes[] = {
    {"intranet", {kIntranet}, palette::kIntranet},
    {"failure", {}, palette::kNoNetwork},
};

// Every text of an outcome, measured and checked on the face of the theme of the moment: the
// network label, the plain line (the instruction or the contact line), and the links or the
// failure message.
void CheckOutcome(DialogRun& dialog, const Outcome& outcome, const std::string& theme, const char* when)
{
    const COLORREF face = SystemColor(wxSYS_COLOUR_BTNFACE);
    EXPECT_EQ(Hex(ColorOf(dialog.Dialog().GetBackgroundColour())), Hex(face)) << theme << ", " << when;
    wxWindow& label = dialog.Control(kIdStaticNetwork);
    CheckLabelColor(theme, when, label, outcome.label, CheckText(theme, when, "network label", label));
    if (outcome.servers.empty()) {
        CheckText(theme, when, "failure message", dialog.Control(kIdEditIntro));
        CheckText(theme, when, "contact line", dialog.Control(kIdStaticContact));
        return;
    }
    CheckText(theme, when, "instruction", dialog.Control(kIdStaticInstruction));
    const Seen link = CheckText(theme, when, "agent link", dialog.Control(kIdLinkAgent));
    EXPECT_EQ(Hex(link.text), Hex(ReadableTextColor(palette::kLinks.normal, face))) << theme << ", " << when;
}

// Started under a light theme and switched to a dark one while an outcome is shown, in each way
// a desktop switches: the theme's name from the desktop's settings manager, the theme's name in
// the program's own settings, and the dark preference alone, which leaves the name as it was.
// The face and every text on it follow, and the first look comes back exactly.
TEST(ThemeChange, TheDialogFollowsANewThemeWhileItRuns)
{
    const std::string start = StartTheme();
    ASSERT_TRUE(IsLightTheme(start)) << "runs under a light theme";
    // The manager runs from before the dialog, as a desktop's does. A setting the program makes
    // itself outranks it from then on: its way comes first.
    XSettingsManager desktop(
        {{"Net/ThemeName", XSettingsManager::Text(start)}, {"Xft/DPI", XSettingsManager::Dpi(96)}});
    ASSERT_TRUE(RunEventsUntil([] { return GtkXftDpi() == 96 * 1024; }, 5s)) << "no XSETTINGS manager";
    const struct {
        const char* way;
        std::string theme;                             // what the table calls the theme switched to
        std::function<std::shared_ptr<void>()> begin;  // switches; the switch back when released
    } ways[] = {
        {"desktop's theme name", "HighContrastInverse",
         [&] {
             desktop.Set("Net/ThemeName", XSettingsManager::Text("HighContrastInverse"));
             return std::shared_ptr<void>(nullptr,
                                          [&](void*) { desktop.Set("Net/ThemeName", XSettingsManager::Text(start)); });
         }},
        {"program's theme name", "Adwaita:dark", [] { return std::make_shared<ThemeSwitch>("Adwaita:dark"); }},
        {"dark preference", start + " dark preferred", [] { return std::make_shared<DarkPreference>(); }},
    };
    PrintTableHead();
    for (const auto& way : ways)
        for (const Outcome& outcome : kOutcomes) {
            SCOPED_TRACE(std::string(way.way) + ", " + outcome.layout);
            DialogRun dialog(kHosts);
            std::unique_ptr<DemoServer> servers;
            if (!outcome.servers.empty()) servers = std::make_unique<DemoServer>(outcome.servers);
            ASSERT_TRUE(dialog.Present());
            CheckOutcome(dialog, outcome, start, "at start");
            const COLORREF startFace = SystemColor(wxSYS_COLOUR_BTNFACE);
            {
                const auto change = way.begin();
                ASSERT_TRUE(RunEventsUntil([&] { return SystemColor(wxSYS_COLOUR_BTNFACE) != startFace; }, 3s));
                RunEventsFor(300ms);
                CheckOutcome(dialog, outcome, way.theme, "switched");
                Screenshot(dialog.Dialog(), "switched-" + FileName(way.theme) + "-" + outcome.layout);
            }
            ASSERT_TRUE(RunEventsUntil([&] { return SystemColor(wxSYS_COLOUR_BTNFACE) == startFace; }, 3s));
            RunEventsFor(300ms);
            CheckOutcome(dialog, outcome, start, "back");
        }
}

// A theme whose buttons are unlike its windows (tests/app/look-themes, found through
// $XDG_DATA_HOME: a dark blue button face under Adwaita's dark window text), chosen before the
// dialogs open. The dialog's face is the button face: every text the dialog colours reads on it,
// the plain lines included. The buttons' own labels are the theme's.
TEST(ButtonFace, EveryTextOfTheDialogReadsOnAFaceUnlikeTheWindow)
{
    const std::string theme = "PyloBlueButtons";
    const ThemeSwitch blue(theme);
    ASSERT_TRUE(RunEventsUntil([] { return Hex(SystemColor(wxSYS_COLOUR_BTNFACE)) == "#2A4D8F"; }, 3s))
        << "the test theme did not load: " << Hex(SystemColor(wxSYS_COLOUR_BTNFACE));
    PrintTableHead();
    for (const Outcome& outcome : kOutcomes) {
        DialogRun dialog(kHosts);
        std::unique_ptr<DemoServer> servers;
        if (!outcome.servers.empty()) servers = std::make_unique<DemoServer>(outcome.servers);
        if (&outcome == &kOutcomes[0]) CheckText(theme, "idle", "introduction", dialog.Control(kIdEditIntro));
        ASSERT_TRUE(dialog.Present()) << outcome.layout;
        CheckOutcome(dialog, outcome, theme, outcome.layout);
        Screenshot(dialog.Dialog(), FileName(theme) + "-" + outcome.layout);
    }
}

// A focus mark as a keyboard user sees it: the pixels around a control that change when the
// focus comes to it.
struct FocusMark {
    int changed = 0;      // pixels the focus changed
    int strong = 0;       // of those beside an unchanged pixel, the ones at 3:1 or more against each
    COLORREF mark = 0;    // the commonest colour of the mark's edge
    COLORREF ground = 0;  // the commonest unchanged colour beside it
};

// WCAG's minimum for a focus indicator and other non-text marks.
constexpr double kMinMarkContrast = 3.0;
constexpr int kMarkMargin = 4;  // a mark may lie just outside its control

wxImage GrabAround(const wxWindow& control)
{
    const wxPoint at = control.GetScreenPosition() - wxPoint(kMarkMargin, kMarkMargin);
    return GrabScreen(wxRect(control.ToPhys(at), control.ToPhys(control.GetSize() + wxSize(2, 2) * kMarkMargin)));
}

// Each changed pixel against the unchanged pixels around it in the focused image: a mark drawn
// in a faint colour, or with nothing left of the ground beside it, does not count.
FocusMark MeasureFocusMark(const wxImage& unfocused, const wxImage& focused)
{
    const auto at = [](const wxImage& image, int x, int y) {
        return MakeColor(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    const int width = focused.GetWidth(), height = focused.GetHeight();
    const auto changed = [&](int x, int y) { return at(focused, x, y) != at(unfocused, x, y); };
    FocusMark mark;
    std::map<COLORREF, int> edges, grounds;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!changed(x, y)) continue;
            ++mark.changed;
            double weakest = 21;
            bool besideGround = false;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
                    if (changed(nx, ny)) continue;
                    besideGround = true;
                    ++grounds[at(focused, nx, ny)];
                    weakest = std::min(weakest, ContrastRatio(at(focused, x, y), at(focused, nx, ny)));
                }
            if (!besideGround) continue;
            ++edges[at(focused, x, y)];
            mark.strong += weakest >= kMinMarkContrast;
        }
    if (!edges.empty()) mark.mark = Commonest(edges), mark.ground = Commonest(grounds);
    return mark;
}

// Prints the mark as a row of the focus table and checks it: at 3:1 or more along at least half
// the control's outline.
FocusMark CheckFocusMark(const std::string& theme, const std::string& what, const wxWindow& control,
                         const wxImage& unfocused, const wxImage& focused)
{
    const FocusMark mark = MeasureFocusMark(unfocused, focused);
    std::printf("| %-19s | %-22s | %7d | %6d | %s | %s | %5.2f |\n", theme.c_str(), what.c_str(), mark.changed,
                mark.strong, Hex(mark.mark).c_str(), Hex(mark.ground).c_str(), ContrastRatio(mark.mark, mark.ground));
    EXPECT_GE(mark.strong, control.GetSize().x + control.GetSize().y)
        << theme << ": " << what << ", " << mark.changed << " pixels changed";
    return mark;
}

void PrintFocusTableHead()
{
    std::printf("| theme               | control                | changed | strong | mark    | ground  | ratio |\n");
}

void PressKey(int key, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator keyboard;
    keyboard.Char(key, modifiers);
}

// Brings a dialog to the front with the keyboard's focus, as a click on it would.
bool Activate(wxTopLevelWindow& window)
{
    window.Raise();
    return RunEventsUntil([&] { return window.IsActive(); }, 3s);
}

// Every control that takes the keyboard's focus, reached with Tab and Shift+Tab as a keyboard user
// does, shows a mark that stands out from what is around it. A control's unfocused look is taken
// while the focus is on a control of another kind, so that a button's look as the default button
// does not count as its mark. The About box's OK button has the box's focus from the start: GTK
// shows no focus mark until a key is pressed in the window, and its look before is the unfocused
// one.
TEST(Themed, EveryControlThatTakesTheFocusShowsAMarkOfAtLeastThreeToOne)
{
    const std::string theme = StartTheme();
    PrintFocusTableHead();
    DialogRun dialog(kHosts);
    {
        CAboutDlg about(&dialog.Dialog());
        about.Show();
        ASSERT_TRUE(Activate(about));
        RunEventsFor(300ms);
        wxWindow& ok = *about.FindWindow(kIdOk);
        ASSERT_EQ(wxWindow::FindFocus(), &ok);
        const wxImage before = GrabAround(ok);
        PressKey(WXK_TAB);
        RunEventsFor(300ms);
        ASSERT_EQ(wxWindow::FindFocus(), &ok);
        CheckFocusMark(theme, "About box's OK", ok, before, GrabAround(ok));
        Screenshot(about, FileName(theme) + "-about-focus");
        about.Hide();
    }
    ASSERT_TRUE(Activate(dialog.Dialog()));
    const int focusable[] = {kIdOk, kIdShowFiles, kIdEditIntro};
    // What each control looks like while the focus is on each, as Tab, Tab, Shift+Tab, Shift+Tab
    // take it from the show-files button to the text box and back to the exit button.
    std::map<int, std::map<int, wxImage>> seen;
    const struct {
        int key, modifiers, to;
    } moves[] = {{WXK_TAB, wxMOD_NONE, kIdShowFiles},
                 {WXK_TAB, wxMOD_NONE, kIdEditIntro},
                 {WXK_TAB, wxMOD_SHIFT, kIdShowFiles},
                 {WXK_TAB, wxMOD_SHIFT, kIdOk}};
    for (const auto& move : moves) {
        PressKey(move.key, move.modifiers);
        ASSERT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == &dialog.Control(move.to); }, 3s))
            << "the focus did not reach " << move.to;
        RunEventsFor(300ms);
        for (int id : focusable) seen[move.to][id] = GrabAround(dialog.Control(id));
        if (move.to == kIdEditIntro) Screenshot(dialog.Dialog(), FileName(theme) + "-text-box-focus");
    }
    const struct {
        const char* what;
        int id;
        int focusElsewhere;  // where the focus is for the unfocused look
    } controls[] = {
        {"exit button", kIdOk, kIdEditIntro},
        {"show-files button", kIdShowFiles, kIdEditIntro},
        {"text box", kIdEditIntro, kIdOk},
    };
    for (const auto& c : controls)
        CheckFocusMark(theme, c.what, dialog.Control(c.id), seen[c.focusElsewhere][c.id], seen[c.id][c.id]);
}

// The details window after a failed run, beside the main dialog's rows in both tables: its report
// reads on the text's own ground, its buttons' labels on theirs, and each of the three controls
// shows a focus mark when Tab and Shift+Tab bring the focus to it. A control's unfocused look is
// taken while the focus is on one of another kind: a button's while the report has it, the
// report's while Copy has it.
TEST(Themed, TheDetailsWindowsTextsReadAndItsControlsShowAFocusMark)
{
    const std::string theme = StartTheme();
    DialogRun dialog;
    ASSERT_TRUE(dialog.Present());  // no server answers: a failure
    CCheckDetailsDlg details(&dialog.Dialog(), FormatCheckReport(dialog.Dialog().CheckDetails()), "");
    details.Show();
    ASSERT_TRUE(Activate(details));
    RunEventsFor(300ms);
    wxWindow& report = *details.FindWindow(kIdDetailsReport);
    ASSERT_EQ(wxWindow::FindFocus(), &report);
    PrintTableHead();
    CheckText(theme, "details", "report", report, false);
    CheckText(theme, "details", "copy button", *details.FindWindow(kIdDetailsCopy), false);
    CheckText(theme, "details", "close button", *details.FindWindow(kIdDetailsClose), false);
    Screenshot(details, FileName(theme) + "-details");

    const int focusable[] = {kIdDetailsReport, kIdDetailsCopy, kIdDetailsClose};
    std::map<int, std::map<int, wxImage>> seen;
    for (int id : focusable) seen[kIdDetailsReport][id] = GrabAround(*details.FindWindow(id));
    const struct {
        int modifiers, to;
    } moves[] = {{wxMOD_NONE, kIdDetailsCopy},
                 {wxMOD_NONE, kIdDetailsClose},
                 {wxMOD_SHIFT, kIdDetailsCopy},
                 {wxMOD_SHIFT, kIdDetailsReport}};
    for (const auto& move : moves) {
        PressKey(WXK_TAB, move.modifiers);
        ASSERT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == details.FindWindow(move.to); }, 3s))
            << "the focus did not reach " << move.to;
        RunEventsFor(300ms);
        for (int id : focusable) seen[move.to][id] = GrabAround(*details.FindWindow(id));
    }
    PrintFocusTableHead();
    const struct {
        const char* what;
        int id;
        int focusElsewhere;
    } controls[] = {
        {"details' report", kIdDetailsReport, kIdDetailsCopy},
        {"details' copy button", kIdDetailsCopy, kIdDetailsReport},
        {"details' close button", kIdDetailsClose, kIdDetailsReport},
    };
    for (const auto& c : controls)
        CheckFocusMark(theme, c.what, *details.FindWindow(c.id), seen[c.focusElsewhere][c.id], seen[c.id][c.id]);
    details.Hide();
}

// Presses Tab until `control` has the focus, at most once round the dialog; says whether it has.
bool TabTo(const wxWindow& control)
{
    for (size_t presses = 0; presses <= std::size(kMainDialogControls); ++presses) {
        if (wxWindow::FindFocus() == &control) return true;
        const wxWindow* before = wxWindow::FindFocus();
        PressKey(WXK_TAB);
        RunEventsUntil([&] { return wxWindow::FindFocus() != before; }, 3s);
    }
    return wxWindow::FindFocus() == &control;
}

// What is around a control once the theme's transitions have ended (a button's colours take
// 200 ms under Adwaita): the same twice in a row, a tenth of a second apart, within 3 s.
wxImage GrabSettledAround(const wxWindow& control)
{
    wxImage before = GrabAround(control);
    for (const auto end = std::chrono::steady_clock::now() + 3s; std::chrono::steady_clock::now() < end;) {
        RunEventsFor(100ms);
        wxImage now = GrabAround(control);
        if (std::equal(now.GetData(), now.GetData() + 3 * now.GetWidth() * now.GetHeight(), before.GetData()))
            return now;
        before = now;
    }
    ADD_FAILURE() << "what is around control " << control.GetId() << " still changes after 3 s";
    return before;
}

// Each link's focus line, reached with Tab, with the pointer away from the link and on it: at
// 3:1 or more along half its outline, and drawn in the colour the link's text shows at that
// moment. A link's unfocused look is taken while the focus is on the control before it. The links
// lose their tooltips here: the one that comes up under the pointer would count as a mark.
void CheckLinkFocusLines(const std::string& theme)
{
    const COLORREF face = SystemColor(wxSYS_COLOUR_BTNFACE);
    PrintFocusTableHead();
    DialogRun dialog(kHosts);
    DemoServer servers({kIntranet});
    ASSERT_TRUE(dialog.Present());
    ASSERT_TRUE(Activate(dialog.Dialog()));
    const struct {
        const char* what;
        int id;
        int before;  // in the tab order of the presented dialog, where the show-files button is disabled
    } links[] = {
        {"agent link", kIdLinkAgent, kIdOk},
        {"interface link", kIdLinkInterface, kIdLinkAgent},
        {"manual link", kIdLinkManual, kIdLinkInterface},
    };
    for (const bool hovered : {false, true})
        for (const auto& l : links) {
            wxWindow& link = dialog.Control(l.id);
            link.UnsetToolTip();
            const std::string what = std::string(hovered ? "hovered " : "") + l.what;
            wxUIActionSimulator().MouseMove(
                hovered ? link.GetScreenRect().GetLeftTop() + wxPoint(4, link.GetSize().y / 2) : wxPoint(0, 0));
            ASSERT_TRUE(TabTo(dialog.Control(l.before))) << what;
            const wxImage unfocused = GrabSettledAround(link);
            ASSERT_TRUE(TabTo(link)) << what;
            const FocusMark mark = CheckFocusMark(theme, what, link, unfocused, GrabSettledAround(link));
            const COLORREF text = ReadableTextColor(hovered ? palette::kLinks.hover : palette::kLinks.normal, face);
            EXPECT_EQ(Hex(mark.mark), Hex(text)) << theme << ": " << what << " has a focus line unlike its text";
            if (l.id == kIdLinkAgent) Screenshot(dialog.Dialog(), FileName(theme) + "-" + FileName(what) + "-focus");
        }
}

TEST(Themed, EveryLinkShowsAFocusLineInTheColourOfItsText) { CheckLinkFocusLines(StartTheme()); }

// A link opened with a click (the browser kept out of it) and reached again with Tab, the pointer
// away: its focus line is drawn in the visited colour its text shows now.
TEST(Themed, AnOpenedLinkShowsAFocusLineInItsVisitedColour)
{
    const std::string theme = StartTheme();
    PrintFocusTableHead();
    DialogRun dialog(kHosts);
    DemoServer servers({kIntranet});
    ASSERT_TRUE(dialog.Present());
    ASSERT_TRUE(Activate(dialog.Dialog()));
    wxWindow& link = dialog.Control(kIdLinkManual);
    link.UnsetToolTip();
    bool opened = false;
    link.Bind(wxEVT_HYPERLINK, [&](wxHyperlinkEvent&) { opened = true; });
    wxUIActionSimulator mouse;
    mouse.MouseMove(link.GetScreenRect().GetLeftTop() + wxPoint(4, link.GetSize().y / 2));
    RunEventsFor(300ms);
    mouse.MouseClick();
    ASSERT_TRUE(RunEventsUntil([&] { return opened; }, 3s));
    mouse.MouseMove(wxPoint(0, 0));
    ASSERT_TRUE(TabTo(dialog.Control(kIdLinkInterface)));
    const wxImage unfocused = GrabSettledAround(link);
    ASSERT_TRUE(TabTo(link));
    const FocusMark mark = CheckFocusMark(theme, "visited manual link", link, unfocused, GrabSettledAround(link));
    EXPECT_EQ(Hex(mark.mark), Hex(ReadableTextColor(palette::kLinks.visited, SystemColor(wxSYS_COLOUR_BTNFACE))))
        << theme << ": the opened link's focus line is unlike its text";
    if (IsLightTheme(theme)) {
        EXPECT_EQ(Hex(mark.mark), "#551A8B") << theme;
    }
}

// The same under a theme whose buttons are unlike its windows (the ButtonFace run): the theme's
// link colour, which GTK's link button takes for its own colour, reads there on neither.
TEST(ButtonFace, EveryLinkShowsAFocusLineInTheColourOfItsText)
{
    const ThemeSwitch blue("PyloBlueButtons");
    ASSERT_TRUE(RunEventsUntil([] { return Hex(SystemColor(wxSYS_COLOUR_BTNFACE)) == "#2A4D8F"; }, 3s))
        << "the test theme did not load: " << Hex(SystemColor(wxSYS_COLOUR_BTNFACE));
    CheckLinkFocusLines("PyloBlueButtons");
}

// The desktop's text size raised while the links and an About box are shown, as GNOME's Large
// Text does (Xft/DPI 96 to 120 through the desktop's settings manager), and set back: both dialogs
// are laid out again from their dialog units at each size, and no text is cut off. Screenshots at
// 120 are left for a person to look at.
TEST(TextSize, BothDialogsAreLaidOutAgainWhenTheTextSizeChangesWhileTheyRun)
{
    XSettingsManager desktop({{"Xft/DPI", XSettingsManager::Dpi(96)}});
    ASSERT_TRUE(RunEventsUntil([] { return GtkXftDpi() == 96 * 1024; }, 5s)) << "no XSETTINGS manager";
    DialogRun dialog(kHosts);
    DemoServer servers({kIntranet});
    ASSERT_TRUE(dialog.Present());
    // The pointer and the About box out of the way of the dialog, which grows to the right and
    // down from its corner, so that the screenshots show each whole.
    wxUIActionSimulator().MouseMove(wxPoint(0, 0));
    auto* about = new CAboutDlg(&dialog.Dialog());
    about->Move(10, 10);
    about->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return about->IsShownOnScreen(); }, 3s));
    RunEventsFor(300ms);
    const wxSize startSize = dialog.Dialog().GetClientSize();
    CheckLayout(dialog.Dialog(), kMainDialogSize, MainDialogPlaces(dialog.Dialog()), "at 96 dpi");
    CheckLayout(*about, kAboutDialogSize, AboutBoxPlaces(*about), "at 96 dpi");
    for (int dpi : {120, 96}) {
        const std::string when = "changed to " + std::to_string(dpi) + " dpi";
        desktop.Set("Xft/DPI", XSettingsManager::Dpi(dpi));
        ASSERT_TRUE(RunEventsUntil([&] { return GtkXftDpi() == dpi * 1024; }, 5s)) << when;
        RunEventsFor(500ms);
        if (dpi == 96) {
            EXPECT_EQ(dialog.Dialog().GetClientSize(), startSize) << when;
        } else {
            EXPECT_GT(dialog.Dialog().GetClientSize().x, startSize.x * 110 / 100) << when;
            Screenshot(dialog.Dialog(), "text-size-" + std::to_string(dpi));
            Screenshot(*about, "text-size-" + std::to_string(dpi) + "-about");
        }
        CheckLayout(dialog.Dialog(), kMainDialogSize, MainDialogPlaces(dialog.Dialog()), when);
        CheckLayout(*about, kAboutDialogSize, AboutBoxPlaces(*about), when);
    }
    about->Destroy();
}

// The busy bar of a real probe run on the screen, against servers that drop connections (the
// run stays busy): every frame on the screen is the painter's frame in the screen's own pixels
// for the phase it shows, whether a tick drew it straight onto the window or the toolkit had it
// repainted. At GDK_SCALE=2 the bar is twice its logical size in each direction.
TEST(Scaled, TheBusyBarShowsThePaintersFramesInTheScreensPixels)
{
    DialogRun dialog(kHosts);
    auto& bar = dynamic_cast<CMacProgressCtrl&>(dialog.Control(kIdProgress));
    const double scale = bar.GetContentScaleFactor();
    if (const char* asked = std::getenv("GDK_SCALE")) {
        ASSERT_EQ(scale, std::atof(asked)) << "the scale did not take";
    }
    const wxSize pixels = bar.ToPhys(bar.GetClientSize());
    const auto painted = [&](const BarState& state) {
        PixelSurface frame(pixels.x, pixels.y);
        PaintProgressFrame(
            frame, state,
            DeriveShades(palette::kBar, SystemColor(wxSYS_COLOUR_3DDKSHADOW), SystemColor(wxSYS_COLOUR_BTNSHADOW)),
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
    dialog.Press();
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
    Screenshot(dialog.Dialog(), "scale" + std::to_string(static_cast<int>(scale)) + "-busy");
}

// The About box's icon on the screen: the application icon drawn at the size the screen's
// scale asks for (64 pixels at 2), not a smaller one enlarged, laid over the box's ground.
TEST(Scaled, TheAboutIconIsDrawnAtTheScreensScale)
{
    DialogRun dialog(kHosts);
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
                worst = std::max(worst, std::abs(screen[c] - static_cast<int>(std::lround(drawn[c] * alpha +
                                                                                          ground[c] * (1 - alpha)))));
        }
    EXPECT_LE(worst, 2) << "the icon of " << pixels << " pixels is not what the screen shows";
}

}  // namespace
}  // namespace pylo::test
