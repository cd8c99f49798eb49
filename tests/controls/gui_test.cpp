// The wx controls on a real display: what the screen shows after each call, read back from the
// X server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <type_traits>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "bar_painter.h"
#include "color_controls.h"
#include "gui_events.h"
#include "mac_progress_ctrl.h"
#include "screen_grab.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

// The frame the painter makes of this state with the system's colours of the moment.
wxImage ExpectedFrame(const wxSize& size, const BarState& state, COLORREF barColor)
{
    PixelSurface frame(size.x, size.y);
    const BarShades shades = DeriveShades(barColor, SystemColor(wxSYS_COLOUR_3DDKSHADOW),
                                          SystemColor(wxSYS_COLOUR_BTNSHADOW));
    PaintProgressFrame(frame, state, shades, SystemColor(wxSYS_COLOUR_BTNFACE));
    return wxImage(size.x, size.y, const_cast<unsigned char*>(frame.Data()), true).Copy();
}

// A top-level frame that holds one control and is destroyed with the test.
class OnScreen : public testing::Test {
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "controls test"); }
    void TearDown() override { m_frame->Destroy(); }

    // Shows the frame around `control` and waits until it has been painted.
    void Show(wxWindow& control)
    {
        m_frame->SetClientSize(control.GetSize());
        m_frame->Show();
        ASSERT_TRUE(RunEventsUntil([&] { return control.IsShownOnScreen(); }, 5s));
        RunEventsFor(200ms);
    }

    wxFrame* m_frame = nullptr;
};

class ProgressOnScreen : public OnScreen {
protected:
    void SetUp() override
    {
        OnScreen::SetUp();
        m_bar = new CMacProgressCtrl(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(120, 12));
        m_bar->SetBarColor(colors::kPureBlue);
        m_bar->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_paints;
            event.Skip();
        });
        Show(*m_bar);
    }

    wxImage Expected(const BarState& state, COLORREF barColor = colors::kPureBlue) const
    {
        return ExpectedFrame(m_bar->GetClientSize(), state, barColor);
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

    // The bar's timer is not involved: this is what reaches OnTimer when a timer fires.
    void Tick(int timerId)
    {
        wxTimer timer(m_bar, timerId);
        wxTimerEvent event(timer);
        m_bar->ProcessWindowEvent(event);
    }

    CMacProgressCtrl* m_bar = nullptr;
    int m_paints = 0;
};

// Equal images make the failure message short; gtest would print every byte otherwise.
testing::AssertionResult ShowsFrame(const wxImage& shown, const wxImage& expected)
{
    if (shown.GetSize() != expected.GetSize())
        return testing::AssertionFailure() << "size differs";
    const unsigned char* a = shown.GetData();
    const unsigned char* b = expected.GetData();
    for (int i = 0; i < shown.GetWidth() * shown.GetHeight() * 3; ++i)
        if (a[i] != b[i])
            return testing::AssertionFailure()
                   << "first difference at x " << i / 3 % shown.GetWidth() << " y "
                   << i / 3 / shown.GetWidth();
    return testing::AssertionSuccess();
}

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
    m_bar->SetBarColor(colors::kPureBlue);
    m_bar->SetBusy(true);
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(Busy(0))));
}

TEST_F(ProgressOnScreen, EachTickAdvancesThePhaseAndRepaintsAndTwentyComeBack)
{
    m_bar->SetBusy(true);
    for (int tick = 1; tick <= kStripePeriod; ++tick) {
        Tick(CMacProgressCtrl::kTimerId);
        ASSERT_EQ(m_bar->GetStripePhase(), tick % kStripePeriod);
        ASSERT_TRUE(ShowsFrame(GrabClientArea(*m_bar), Expected(Busy(tick % kStripePeriod))))
            << "tick " << tick;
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

TEST_F(OnScreen, VerticalBarGrowsUpward)
{
    auto* bar = new CMacProgressCtrl(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(14, 60), wxGA_VERTICAL);
    bar->SetPos(50);
    Show(*bar);
    BarState state;
    state.pos = 50;
    state.vertical = true;
    EXPECT_TRUE(ShowsFrame(GrabClientArea(*bar), ExpectedFrame(bar->GetClientSize(), state,
                                                               SystemColor(wxSYS_COLOUR_HIGHLIGHT))));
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
    const wxSize size = control.GetClientSize();
    EXPECT_EQ(NearestDistance(before.GetSubImage(wxRect(size.x - 8, size.y - 8, 4, 4)),
                              SystemColor(wxSYS_COLOUR_BTNFACE)),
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

}  // namespace
}  // namespace pylo::test
