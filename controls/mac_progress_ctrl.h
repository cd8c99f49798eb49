// A progress bar that paints itself: a shaded tube for its range and position, or diagonal
// stripes that move one pixel per timer tick while it is busy. It keeps its own range
// (0 .. 100), position (0) and orientation (style wxGA_VERTICAL); every frame comes from the
// painter and reaches the screen as one bitmap, so the bar never flickers. While it is busy,
// the 20 frames of the stripes are painted once each and kept until the size, a colour or the DPI
// changes, and each tick draws its kept frame straight onto the window. Like a native progress
// bar it takes no focus, and screen readers know it as a progress bar, named by its label, that is
// busy while the stripes move.
#pragma once

#include <array>
#include <memory>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "bar_painter.h"
#include "desktop_follower.h"

namespace pylo {

class CMacProgressCtrl : public wxWindow, public DesktopFollower {
public:
    static constexpr int kTimerId = 100;
    // One frame per tick, about 40 per second: the stripes move smoothly at little cost.
    static constexpr int kFramePeriodMs = 25;

    CMacProgressCtrl();  // for two-step creation with Create
    CMacProgressCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Derives all shades from `color` and the system's shadow colours, then repaints at once.
    void SetBarColor(COLORREF color);
    // On: stripes from phase 0, painted at once, then advanced by the timer. Off: the timer
    // stops and the bar for range and position is painted at once; the phase is kept.
    void SetBusy(bool on);

    // Like a native progress bar, the position is kept inside the range.
    void SetRange(int lower, int upper);
    void SetPos(int pos);
    int GetPos() const { return m_nPos; }
    bool IsBusy() const { return m_busy; }
    int GetStripePhase() const { return m_stripePhase; }

    // The label is not drawn: it is the bar's name for screen readers.
    void SetLabel(const wxString& label) override;
    // Nothing to do with it by keyboard or mouse, so Tab passes it by.
    bool AcceptsFocus() const override { return false; }

    // A new theme brings a new Face, which every frame painted from now on reads; the shades keep
    // the system colours they were derived from until the bar colour is set again.
    void FollowTheme() override;
    // The kept frames and the tick's DC belong to the old size and place in pixels.
    void FollowTextSize() override;

private:
    void DeriveShades();
    void RedrawNow();
    void DrawTickFrame();
    wxRect PlaceInTopLevel() const;
    wxBitmap PaintFrame(const wxSize& client) const;
    const wxBitmap& BusyFrame(const wxSize& client);
    void DropBusyFrames();

    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);

    int m_stripePhase = 0;
    bool m_busy = false;
    // m_colorBar and the colours derived from it (Light1..3, Dark1..2, EdgeDeep, EdgeMid, Edge),
    // kept together as the painter takes them.
    BarShades m_shades;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    wxTimer m_timer;  // one-shot, re-armed after each frame so that ticks never pile up
    // The busy frame of each stripe phase, painted on first use for the size in the screen's
    // pixels and the orientation below; a frame that is not IsOk() has not been painted yet.
    std::array<wxBitmap, kStripePeriod> m_busyFrames;
    wxSize m_busyFramesSize;
    bool m_busyFramesVertical = false;
    // Ticks draw their frame straight onto the window where a client DC reaches the screen;
    // elsewhere (Wayland) they go through a synchronous repaint.
    bool m_drawTicksDirectly = false;
    // The client DC the ticks of a running animation draw with, and the bar's client rectangle
    // in its top-level window when it was made. Making a DC costs more than drawing a kept
    // frame, so it lives from tick to tick; as it draws where the bar was when it was made, a
    // new one is made when that place changes, and it is dropped when the animation stops or
    // the bar is not on the screen.
    std::unique_ptr<wxClientDC> m_tickDc;
    wxRect m_tickDcPlace;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace pylo
