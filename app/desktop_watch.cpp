#include "desktop_watch.h"

#include <algorithm>

#include <wx/display.h>

#include "desktop_follower.h"

namespace pylo {

WatchedDialog::WatchedDialog(wxWindow* parent, const wxString& title, long style, const DialogUnits& size)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style),
      m_places(size)
{
    m_textSize = WatchTextSize();
    // The controls made after this take the dialog's font.
    FitTextToScreen();
    SetClientSize(DialogRect(*this, size).GetSize());
    // wx tells every top-level window of a new theme, with its system colours read anew, on both
    // toolkits.
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        FollowTheme();
        event.Skip();
    });
    // The window manager frames a window only when it is first shown, and wx, which then learns
    // the frame's size, keeps the window's whole size and tells it with a size event before the
    // window appears: the dialog fits itself again, with its whole client area, inside the frame
    // it now knows, on the same centre as it was placed.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // A maximised or full-screen window has the screen's size and a frame of its own.
        if (GetSize() - GetClientSize() == m_frame || IsMaximized() || IsFullScreen()) return;
        const wxRect placed = GetScreenRect();
        FollowTextSize();
        Move(placed.GetPosition() + (placed.GetSize() - GetSize()) / 2);
        KeepOnScreen();
    });
}

WatchedDialog::~WatchedDialog() = default;

void WatchedDialog::FollowTheme()
{
    FollowThemeBelow(*this);
    Refresh();
}

void WatchedDialog::FollowTextSize()
{
    FitTextToScreen();
    m_places.Apply(*this);
    KeepOnScreen();
    FollowTextSizeBelow(*this);
    Refresh();
}

namespace {

// The resolution of the normal text size, at which the layout was made.
constexpr double kNormalResolution = 96;
// Dialog units are whole pixels of a font's average letter: the size that fits is found from the
// proportion, then by steps of a tenth of a point, at most this many.
constexpr int kMostFontSteps = 40;
constexpr double kFontStep = 0.1;

}  // namespace

void WatchedDialog::FitTextToScreen()
{
    double points = kDialogFontPoints;
    GiveFont(*this, DialogFont(points));
    const wxRect area = wxDisplay(this).GetClientArea();
    // The frame (title bar and borders) as the toolkit knows it; on GTK, before the window
    // manager has framed the window, wx's estimate from the windows it framed before, or none.
    m_frame = GetSize() - GetClientSize();
    const wxSize room = area.GetSize() - m_frame;
    const double smallest = std::min(points, points * kNormalResolution / TextResolution());
    for (int step = 0; step < kMostFontSteps && !area.IsEmpty(); ++step) {
        const wxSize wanted = DialogRect(*this, m_places.Size()).GetSize();
        if ((wanted.x <= room.x && wanted.y <= room.y) || points <= smallest) break;
        const double proportion =
            std::min(static_cast<double>(room.x) / wanted.x, static_cast<double>(room.y) / wanted.y);
        points = std::max(smallest, std::min(points - kFontStep, points * proportion));
        GiveFont(*this, DialogFont(points));
    }
    for (wxWindow* child : GetChildren())
        if (!child->IsTopLevel()) GiveFont(*child, GetFont());  // an open About box fits itself
}

void WatchedDialog::KeepOnScreen()
{
    const wxRect area = wxDisplay(this).GetClientArea();
    const wxRect now = GetScreenRect();
    if (area.IsEmpty() || area.Contains(now)) return;
    // The top left corner wins where the dialog is larger still: the title bar stays reachable.
    const int x = std::max(area.x, std::min(now.x, area.GetRight() + 1 - now.width));
    const int y = std::max(area.y, std::min(now.y, area.GetBottom() + 1 - now.height));
    Move(x, y);
}

}  // namespace pylo
