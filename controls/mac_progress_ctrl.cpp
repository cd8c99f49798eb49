#include "mac_progress_ctrl.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/image.h>

#include "bar_toolkit.h"
#include "wx_colors.h"

namespace pylo {

wxBEGIN_EVENT_TABLE(CMacProgressCtrl, wxWindow)
    EVT_PAINT(CMacProgressCtrl::OnPaint)
    EVT_TIMER(wxID_ANY, CMacProgressCtrl::OnTimer)
    EVT_ERASE_BACKGROUND(CMacProgressCtrl::OnEraseBkgnd)
wxEND_EVENT_TABLE()

CMacProgressCtrl::CMacProgressCtrl() : m_timer(this, kTimerId)
{
    m_shades.bar = SystemColor(wxSYS_COLOUR_HIGHLIGHT);
    DeriveShades();
}

CMacProgressCtrl::CMacProgressCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CMacProgressCtrl()
{
    Create(parent, id, pos, size, style);
}

bool CMacProgressCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Every pixel is painted by OnPaint: the toolkit must not clear the window first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_drawTicksDirectly = ClientDcReachesScreen();
    if (!wxWindow::Create(parent, id, pos, size, style)) return false;
    ExposeAsProgressBar(*this);
    return true;
}

void CMacProgressCtrl::SetLabel(const wxString& label)
{
    wxWindow::SetLabel(label);
    ExposeName(*this);
}

void CMacProgressCtrl::SetBarColor(COLORREF color)
{
    m_shades.bar = color;
    DeriveShades();
    DropBusyFrames();
    RedrawNow();
}

void CMacProgressCtrl::SetBusy(bool on)
{
    m_busy = on;
    ExposeBusy(*this, on);
    m_tickDc.reset();
    if (on) {
        m_stripePhase = 0;
        RedrawNow();
        m_timer.StartOnce(kFramePeriodMs);
    } else {
        m_timer.Stop();
        DropBusyFrames();  // an idle bar holds no frames, here or in the display server
        RedrawNow();
    }
}

void CMacProgressCtrl::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
    SetPos(m_nPos);
}

void CMacProgressCtrl::SetPos(int pos)
{
    m_nPos = std::clamp(pos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    Refresh();
}

// The system's shadow colours are read here only, so they follow the bar colour's changes.
void CMacProgressCtrl::DeriveShades()
{
    m_shades =
        pylo::DeriveShades(m_shades.bar, SystemColor(wxSYS_COLOUR_3DDKSHADOW), SystemColor(wxSYS_COLOUR_BTNSHADOW));
}

// Paints before returning, like a synchronous redraw of the whole window.
void CMacProgressCtrl::RedrawNow()
{
    Refresh();
    Update();
}

// The tick's frame goes straight onto the window: a synchronous repaint would also make the
// toolkit repaint the dialog under the bar and wait for the display, several times the cost of
// the frame itself.
void CMacProgressCtrl::DrawTickFrame()
{
    if (!m_drawTicksDirectly) {
        RedrawNow();
        return;
    }
    const wxRect place = PlaceInTopLevel();
    if (place.IsEmpty() || !IsShownOnScreen()) {
        // Nothing to draw now; the bar gets a paint event, and so the current frame, when shown.
        m_tickDc.reset();
        return;
    }
    if (!m_tickDc || place != m_tickDcPlace) {
        m_tickDc = std::make_unique<wxClientDC>(this);
        m_tickDcPlace = place;
    }
    m_tickDc->DrawBitmap(BusyFrame(place.GetSize()), 0, 0);
}

// The client rectangle in the top-level window's client area, from the positions wx keeps (no
// round trip to the display): it changes when the bar or any window it lies in moves or scrolls.
wxRect CMacProgressCtrl::PlaceInTopLevel() const
{
    wxPoint offset = GetClientAreaOrigin();
    for (const wxWindow* window = this; window != nullptr && !window->IsTopLevel(); window = window->GetParent())
        offset += window->GetPosition();
    return wxRect(offset, GetClientSize());
}

// The frame of the current state, painted in the screen's own pixels: where the toolkit maps one
// logical pixel to several (GTK at a scale of 2), the painter draws at that size, so lines stay
// one pixel of the screen wide and the stripes move one such pixel per tick. Face is read here,
// at every frame that is painted anew.
wxBitmap CMacProgressCtrl::PaintFrame(const wxSize& client) const
{
    const BarState state{m_nLower, m_nUpper, m_nPos, HasFlag(wxGA_VERTICAL), m_busy, m_stripePhase};
    const wxSize pixels = ToPhys(client);
    PixelSurface frame(pixels.x, pixels.y);
    PaintProgressFrame(frame, state, m_shades, SystemColor(wxSYS_COLOUR_BTNFACE));
    // The image only borrows the pixels; the bitmap copies them into the display's format and
    // covers the client size at the window's scale.
    const wxImage image(pixels.x, pixels.y, const_cast<unsigned char*>(frame.Data()), true);
    return wxBitmap(image, wxBITMAP_SCREEN_DEPTH, GetContentScaleFactor());
}

const wxBitmap& CMacProgressCtrl::BusyFrame(const wxSize& client)
{
    const bool vertical = HasFlag(wxGA_VERTICAL);
    const wxSize pixels = ToPhys(client);  // the bar can move to a screen of another scale
    if (pixels != m_busyFramesSize || vertical != m_busyFramesVertical) {
        DropBusyFrames();
        m_busyFramesSize = pixels;
        m_busyFramesVertical = vertical;
    }
    wxBitmap& frame = m_busyFrames[static_cast<std::size_t>(m_stripePhase)];
    if (!frame.IsOk()) frame = PaintFrame(client);
    return frame;
}

// Called when the animation ends, whenever a colour a frame is made of changes and on a new size;
// a new size is noticed by BusyFrame.
void CMacProgressCtrl::DropBusyFrames() { m_busyFrames = {}; }

void CMacProgressCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0) return;  // not laid out yet: there is nothing to paint
    dc.DrawBitmap(m_busy ? BusyFrame(client) : PaintFrame(client), 0, 0);
}

// The timer is re-armed only after the new frame is on the screen: when painting is slow the
// animation slows down instead of queueing ticks.
void CMacProgressCtrl::OnTimer(wxTimerEvent& event)
{
    if (event.GetId() != kTimerId) return;
    m_timer.Stop();
    m_stripePhase = NextStripePhase(m_stripePhase);
    DrawTickFrame();
    m_timer.StartOnce(kFramePeriodMs);
}

void CMacProgressCtrl::OnEraseBkgnd(wxEraseEvent&)
{
    // Nothing to erase: each frame covers the whole window.
}

void CMacProgressCtrl::FollowTextSize()
{
    DropBusyFrames();
    m_tickDc.reset();
    Refresh();
}

void CMacProgressCtrl::FollowTheme()
{
    DropBusyFrames();
    Refresh();
}

}  // namespace pylo
