// The wx controls on a real display: what the screen shows after each call, read back from the
// X server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <type_traits>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "bar_painter.h"
#include "color_controls.h"
#include "css_rules_gtk.h"
#include "gui_events.h"
#include "download_link.h"
#include "mac_progress_ctrl.h"
#include "palette.h"
#include "screen_grab.h"
#include "shows_frame.h"
#include "text_contrast.h"
#include "theme_switch.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

// The client size in the screen's own pixels, the size of what GrabClientArea reads: at a scale
// of 2 the bar paints its frames at that size.
wxSize ScreenPixels(const wxWindow& window) { return window.ToPhys(window.GetClientSize()); }

// The shades a bar colour gets with the system's colours of the moment.
BarShades ShadesNow(COLORREF barColor)
{
    return DeriveShades(barColor, SystemColor(wxSYS_COLOUR_3DDKSHADOW), SystemColor(wxSYS_COLOUR_BTNSHADOW));
}

// The frame the painter makes of this state with these shades and the system's Face of the moment.
wxImage ExpectedFrame(const wxSize& size, const BarState& state, const BarShades& shades)
{
    PixelSurface frame(size.x, size.y);
    PaintProgressFrame(frame, state, shades, SystemColor(wxSYS_COLOUR_BTNFACE));
    return wxImage(size.x, size.y, const_cast<unsigned char*>(frame.Data()), true).Copy();
}

wxImage ExpectedFrame(const wxSize& size, const BarState& state, COLORREF barColor)
{
    return ExpectedFrame(size, state, ShadesNow(barColor));
}


// The bar's timer is not involved: this is what reaches OnTimer when a timer fires.
void TickOf(CMacProgressCtrl& bar, int timerId)
{
    wxTimer timer(&bar, timerId);
    wxTimerEvent event(timer);
    bar.ProcessWindowEvent(event);
}

// A top-level frame that holds one control and is destroyed with the test.
class OnScreen : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "controls test");
        // The frame owns its controls' theme, as a dialog does.
        m_frame->Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
            FollowThemeBelow(*m_frame);
            event.Skip();
        });
    }
    void TearDown() override { m_frame->Destroy(); }

    // Shows the frame around `control` and waits until it has been painted.
    void Show(wxWindow& control)
    {
        m_frame->SetClientSize(control.GetSize());
        m_frame->Show();
        ASSERT_TRUE(RunEventsUntil([&] { return control.IsShownOnScreen(); }, 5s));
        RunEventsFor(200ms);
        // A scale that did not take would make the HiDPI runs of these tests prove nothing.
        if (const char* scale = std::getenv("GDK_SCALE")) {
            ASSERT_EQ(control.GetContentScaleFactor(), std::atof(scale));
        }
    }

    wxFrame* m_frame = nullptr;
};

class ProgressOnScreen : public OnScreen {
protected:
    void SetUp() override
    {
        OnScreen::SetUp();
        m_bar = new CMacProgressCtrl(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(120, 12));
        m_bar->SetBarColor(palette::kBar);
        m_bar->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_paints;
            event.Skip();
        });
        Show(*m_bar);
    }

    wxImage Expected(const BarState& state, COLORREF barColor = palette::kBar) const
    {
        return ExpectedFrame(ScreenPixels(*m_bar), state, barColor);
    }

    static BarState Busy(int phase)
    {
        BarState state;
        state.busy = true;
        state.stripePhase = phase;
        return state;
    }

    static BarState At(int pos)
    {
        BarState state;
        state.pos = pos;
        return state;
    }

    void Tick(int timerId) { TickOf(*m_bar, timerId); }

    CMacProgressCtrl* m_bar = nullptr;
    int m_paints = 0;
};

TEST_F(ProgressOnScreen, ShowsTheEmptyBarAtFirstAndTheShadedBarForItsPosition)
{
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(At(0))));
    m_bar->SetPos(40);
    RunEventsFor(100ms);
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(At(40))));
}

TEST_F(ProgressOnScreen, BarColorAndBusyRepaintBeforeReturning)
{
    m_bar->SetPos(40);
    m_bar->SetBarColor(MakeColor(255, 0, 0));
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(At(40), MakeColor(255, 0, 0))));
    m_bar->SetBarColor(palette::kBar);
    m_bar->SetBusy(true);
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(Busy(0))));
}

TEST_F(ProgressOnScreen, EachTickAdvancesThePhaseAndRepaintsAndTwentyComeBack)
{
    m_bar->SetBusy(true);
    const int paints = m_paints;
    for (int tick = 1; tick <= kStripePeriod; ++tick) {
        Tick(CMacProgressCtrl::kTimerId);
        ASSERT_EQ(m_bar->GetStripePhase(), tick % kStripePeriod);
        ASSERT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(Busy(tick % kStripePeriod)))) << "tick " << tick;
    }
    // On X11 a tick draws straight onto the window: no toolkit repaint of the dialog under it.
    if (wxGetDisplayInfo().type == wxDisplayX11) {
        EXPECT_EQ(m_paints, paints);
    }
}

// Every phase has been shown (and kept) before each change: the frames after it must be painted
// anew, for every phase, in the new size or colours.
TEST_F(ProgressOnScreen, BusyFramesFollowANewSizeOrBarColour)
{
    const struct {
        const char* name;
        wxSize size;
        COLORREF color;
    } cases[] = {
        {"wider", wxSize(160, 12), palette::kBar},
        {"taller, past the height where stripes still fill the bar", wxSize(120, 30), palette::kBar},
        {"another bar colour", wxSize(120, 12), MakeColor(0, 160, 0)},
    };
    for (const auto& c : cases) {
        m_bar->SetSize(wxSize(120, 12));
        m_bar->SetBarColor(palette::kBar);
        m_bar->SetBusy(true);
        for (int tick = 0; tick < kStripePeriod; ++tick) Tick(CMacProgressCtrl::kTimerId);

        m_frame->SetClientSize(c.size);
        m_bar->SetSize(c.size);
        if (c.color != palette::kBar) m_bar->SetBarColor(c.color);
        RunEventsUntil([&] { return GrabClientArea(*m_bar).GetSize() == m_bar->ToPhys(c.size); }, 2s);
        RunEventsFor(100ms);  // the toolkit's own repaint of the larger window; the bar's timer runs
        for (int tick = 1; tick <= kStripePeriod; ++tick) {
            Tick(CMacProgressCtrl::kTimerId);
            ASSERT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(Busy(m_bar->GetStripePhase()), c.color)))
                << c.name << ", tick " << tick;
        }
        m_bar->SetBusy(false);
    }
}

TEST_F(ProgressOnScreen, TickOfAnotherTimerChangesNothing)
{
    m_bar->SetBusy(true);
    const int paints = m_paints;
    Tick(CMacProgressCtrl::kTimerId + 1);
    EXPECT_EQ(m_bar->GetStripePhase(), 0);
    EXPECT_EQ(m_paints, paints);
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(Busy(0))));
}

TEST_F(ProgressOnScreen, OwnTimerAnimatesUntilBusyEnds)
{
    m_bar->SetBusy(true);
    ASSERT_TRUE(RunEventsUntil([&] { return m_bar->GetStripePhase() >= 3; }, 2s));
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(Busy(m_bar->GetStripePhase()))));

    m_bar->SetBusy(false);
    const int phase = m_bar->GetStripePhase();
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(At(0))));
    RunEventsFor(150ms);
    EXPECT_EQ(m_bar->GetStripePhase(), phase) << "the timer still runs";
}

TEST_F(ProgressOnScreen, SecondSetBusyFalseOnlyRepaints)
{
    m_bar->SetPos(40);
    m_bar->SetBusy(true);
    Tick(CMacProgressCtrl::kTimerId);
    Tick(CMacProgressCtrl::kTimerId);
    m_bar->SetBusy(false);
    {
        // Spoil what the window shows, so that only a repaint can bring the bar back.
        wxClientDC dc(m_bar);
        dc.SetBrush(*wxRED_BRUSH);
        dc.DrawRectangle(wxPoint(0, 0), m_bar->GetClientSize());
    }
    ASSERT_FALSE(ShowsFrame(GrabClientArea(*m_bar), Expected(At(40))));

    const int paints = m_paints;
    m_bar->SetBusy(false);
    EXPECT_EQ(m_paints, paints + 1);
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(At(40))));
    EXPECT_FALSE(m_bar->IsBusy());
    EXPECT_EQ(m_bar->GetStripePhase(), 2);
    RunEventsFor(100ms);
    EXPECT_EQ(m_bar->GetStripePhase(), 2);
}

#ifdef __WXGTK__
// Face is read at every paint; the shadow columns keep the system colours the shades were
// derived from until the bar colour is set again. Busy frames, kept between ticks, stay exact.
TEST_F(ProgressOnScreen, ANewThemeShowsItsFaceAtOnceAndItsShadowsFromTheNextBarColour)
{
    m_bar->SetPos(40);
    RunEventsFor(100ms);
    m_bar->SetBusy(true);
    for (int tick = 0; tick < kStripePeriod; ++tick) Tick(CMacProgressCtrl::kTimerId);
    m_bar->SetBusy(false);
    const BarShades oldShades = ShadesNow(palette::kBar);
    const COLORREF oldFace = SystemColor(wxSYS_COLOUR_BTNFACE);

    ThemeSwitch theme("HighContrastInverse");
    ASSERT_TRUE(RunEventsUntil([&] { return SystemColor(wxSYS_COLOUR_BTNFACE) != oldFace; }, 2s));
    const wxImage withOldShades = ExpectedFrame(ScreenPixels(*m_bar), At(40), oldShades);
    ASSERT_FALSE(ShowsFrame(withOldShades, Expected(At(40)))) << "the theme has the same shadows";
    EXPECT_TRUE(RunEventsUntil([&] { return ShowsFrame(GrabClientArea(*m_bar), withOldShades); }, 2s));

    m_bar->SetBarColor(palette::kBar);
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(At(40))));
    m_bar->SetBusy(true);
    for (int tick = 1; tick <= kStripePeriod; ++tick) {
        Tick(CMacProgressCtrl::kTimerId);
        ASSERT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(Busy(tick % kStripePeriod)))) << "tick " << tick;
    }
}
#endif

// Ticks draw with a client DC kept from tick to tick: after the bar, or a window it lies in, has
// moved, the next tick must draw where the bar is now.
TEST_F(OnScreen, TicksDrawWhereTheBarIsAfterItOrAWindowAroundItMoved)
{
    const struct {
        const char* name;
        bool movePanel;
    } cases[] = {
        {"the bar moves in its panel", false},
        {"the panel around the bar moves", true},
    };
    m_frame->SetClientSize(wxSize(240, 80));
    for (const auto& c : cases) {
        auto* panel = new wxPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(240, 80));
        auto* bar = new CMacProgressCtrl(panel, wxID_ANY, wxPoint(0, 0), wxSize(120, 12));
        bar->SetBarColor(palette::kBar);
        m_frame->Show();
        ASSERT_TRUE(RunEventsUntil([&] { return bar->IsShownOnScreen(); }, 5s));
        RunEventsFor(200ms);
        bar->SetBusy(true);
        for (int tick = 0; tick < 3; ++tick) TickOf(*bar, CMacProgressCtrl::kTimerId);

        (c.movePanel ? static_cast<wxWindow*>(panel) : bar)->Move(wxPoint(40, 30));
        RunEventsFor(150ms);  // the move reaches the display; the bar's own timer ticks too
        TickOf(*bar, CMacProgressCtrl::kTimerId);
        BarState state;
        state.busy = true;
        state.stripePhase = bar->GetStripePhase();
        EXPECT_TRUE(ShowsFrame(GrabClientArea(*bar), ExpectedFrame(ScreenPixels(*bar), state, palette::kBar)))
            << c.name;
        panel->Destroy();
        RunEventsFor(50ms);
    }
}

TEST_F(OnScreen, VerticalBarGrowsUpward)
{
    auto* bar = new CMacProgressCtrl(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(14, 60), wxGA_VERTICAL);
    bar->SetPos(50);
    Show(*bar);
    BarState state;
    state.pos = 50;
    state.vertical = true;
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*bar),
                           ExpectedFrame(ScreenPixels(*bar), state, SystemColor(wxSYS_COLOUR_HIGHLIGHT))));
}

// How close the screen comes to showing `color` somewhere: 0 when some pixel has exactly it.
int NearestDistance(const wxImage& image, COLORREF color)
{
    int best = 3 * 255;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        best = std::min(best, std::abs(p[0] - RedOf(color)) + std::abs(p[1] - GreenOf(color)) +
                                  std::abs(p[2] - BlueOf(color)));
    return best;
}

template <class Control>
class ColorControlOnScreen : public OnScreen {
protected:
    Control& Create()
    {
        auto* control = new Control(m_frame, wxID_ANY, "WWWW", wxPoint(0, 0), wxSize(160, 60));
        control->SetFont(wxFontInfo(24).Bold());
        Show(*control);
        if constexpr (std::is_base_of_v<wxTextCtrl, Control>) {
            control->SetInsertionPointEnd();  // the entry selects all its text when focused
            RunEventsFor(100ms);
        }
        return *control;
    }
};

using ColorControls = testing::Types<CColorStatic, CColorEdit>;
TYPED_TEST_SUITE(ColorControlOnScreen, ColorControls);

TYPED_TEST(ColorControlOnScreen, BlackOnFaceThenTheNewTextColourBeforeReturning)
{
    auto& control = this->Create();
    constexpr int kNear = 40;  // text edges are blended into the face colour
    const wxImage before = GrabClientArea(control);
    const wxSize size = ScreenPixels(control);
    EXPECT_EQ(
        NearestDistance(before.GetSubImage(wxRect(size.x - 8, size.y - 8, 4, 4)), SystemColor(wxSYS_COLOUR_BTNFACE)),
        0);
    EXPECT_LT(NearestDistance(before, colors::kBlack), kNear);

    const COLORREF darkBlue = 0x7F0000;
    control.ChangeTextColor(darkBlue);
    // GTK 3 restyles an entry only at its next frame, after the synchronous repaint; the label
    // (the control whose colour the dialog changes) shows the new colour at once.
    if constexpr (std::is_base_of_v<wxTextCtrl, TypeParam>)
        RunEventsUntil([&] { return NearestDistance(GrabClientArea(control), darkBlue) < kNear; }, 2s);
    const wxImage after = GrabClientArea(control);
    EXPECT_LT(NearestDistance(after, darkBlue), kNear);
    EXPECT_GT(NearestDistance(after, colors::kBlack), kNear);
    EXPECT_GT(NearestDistance(before, darkBlue), kNear);
}


// Both link controls wx has on GTK: the generic one and GTK's own link button, which takes its
// colours from CSS only. Pointer on the link (hovered), a click with the browser kept out of
// it, pointer away (visited); under the light theme and under a dark one.
template <class Link>
class LinkOnScreen : public OnScreen {
};

using LinkControls = testing::Types<wxGenericHyperlinkCtrl, wxHyperlinkCtrl>;
TYPED_TEST_SUITE(LinkOnScreen, LinkControls);

#ifdef __WXGTK__
TYPED_TEST(LinkOnScreen, ReadableInEveryStateUnderALightAndADarkTheme)
{
    // The colour of the glyph pixel farthest in contrast from the face.
    const auto shownColor = [](const wxWindow& link, COLORREF face) {
        const wxImage image = GrabClientArea(link);
        COLORREF farthest = face;
        const unsigned char* p = image.GetData();
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
            if (const COLORREF c = MakeColor(p[0], p[1], p[2]); ContrastRatio(c, face) > ContrastRatio(farthest, face))
                farthest = c;
        return farthest;
    };
    // Straight on the top-level window, as in the dialog, where a button beside it has the
    // focus (a frame would also stretch an only child over all of it).
    auto* link = new TypeParam(this->m_frame, wxID_ANY, "WWWW link", "http://127.0.0.1/", wxPoint(10, 10));
    auto* button = new wxButton(this->m_frame, wxID_ANY, "OK", wxPoint(120, 10));
    bool clicked = false;
    link->Bind(wxEVT_HYPERLINK, [&](wxHyperlinkEvent&) { clicked = true; });
    const auto show = [&] {
        const COLORREF face = SystemColor(wxSYS_COLOUR_BTNFACE);
        this->m_frame->SetBackgroundColour(ToWxColour(face));
        this->m_frame->Refresh();
        DownloadLink::ShowReadableColors(*link, palette::kLinks, face);
        RunEventsFor(200ms);
        return face;
    };
    this->m_frame->SetClientSize(wxSize(200, 60));
    this->m_frame->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return link->IsShownOnScreen(); }, 5s));
    button->SetFocus();
    const COLORREF lightFace = show();
    EXPECT_EQ(shownColor(*link, lightFace), palette::kLinks.normal);

    ThemeSwitch dark("Adwaita:dark");
    ASSERT_TRUE(RunEventsUntil([&] { return SystemColor(wxSYS_COLOUR_BTNFACE) != lightFace; }, 3s));
    const COLORREF face = show();
    const struct {
        const char* state;
        COLORREF own;
        std::function<void()> reach;
    } states[] = {
        {"normal", palette::kLinks.normal, [] {}},
        {"hovered", palette::kLinks.hover,
         [&] {
             wxUIActionSimulator().MouseMove(link->GetScreenRect().GetLeftTop() + wxPoint(4, link->GetSize().y / 2));
         }},
        {"visited", palette::kLinks.visited,
         [&] {
             wxUIActionSimulator().MouseClick();
             RunEventsUntil([&] { return clicked; }, 3s);
             wxUIActionSimulator().MouseMove(link->GetScreenRect().GetBottomRight() + wxPoint(20, 20));
         }},
    };
    for (const auto& state : states) {
        state.reach();
        RunEventsFor(300ms);
        const COLORREF shown = shownColor(*link, face);
        EXPECT_EQ(shown, ReadableTextColor(state.own, face)) << state.state;
        EXPECT_GE(ContrastRatio(shown, face), kMinTextContrast) << state.state;
    }
}
#endif

// GTK drops a rule it cannot parse and gives no sign of it unless asked: the mark the rule was for
// would be missing without a word.
TEST(StyleRules, ARuleGtkRejectsIsReportedWithWhatIsLost)
{
    const struct {
        const char* css;
        bool loads;
    } cases[] = {
        {"button:focus { outline-style: solid; outline-color: currentColor; }", true},
        {"button:focus { outline-style: wavy-and-dotted; }", false},
        {"button:focus { outline-color: ; }", false},
    };
    for (const auto& c : cases) {
        GtkCssProvider* provider = gtk_css_provider_new();
        testing::internal::CaptureStderr();
        const bool loaded = LoadCssRules(provider, c.css, "the test's focus line");
        const std::string errors = testing::internal::GetCapturedStderr();
        g_object_unref(provider);
        EXPECT_EQ(loaded, c.loads) << c.css;
        EXPECT_EQ(errors.find("the test's focus line") != std::string::npos, !c.loads) << c.css << "\n" << errors;
    }
}

}  // namespace
}  // namespace pylo::test
