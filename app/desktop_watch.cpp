#include "desktop_watch.h"

#include "desktop_follower.h"

namespace pylo {

WatchedDialog::WatchedDialog(wxWindow* parent, const wxString& title, long style, const DialogUnits& size)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style), m_places(size)
{
    ApplyDialogFont(*this);
    SetClientSize(DialogRect(*this, size).GetSize());
    // wx tells every top-level window of a new theme, with its system colours read anew, on both
    // toolkits.
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        FollowTheme();
        event.Skip();
    });
    m_textSize = WatchTextSize();
}

WatchedDialog::~WatchedDialog() = default;

void WatchedDialog::FollowTheme()
{
    FollowThemeBelow(*this);
    Refresh();
}

void WatchedDialog::FollowTextSize()
{
    m_places.Apply(*this);
    FollowTextSizeBelow(*this);
    Refresh();
}

}  // namespace pylo
