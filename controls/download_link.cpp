/*
 * Both construction and a theme change run the three colours through one static function, which
 * makes each readable against the background, then hands them to wx and to the toolkit's hook.
 */
#include "download_link.h"

#include "text_contrast.h"
#include "wx_colors.h"

namespace pylo {

DownloadLink::DownloadLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, const LinkColors& colors)
    : wxHyperlinkCtrl(parent, id, label, wxEmptyString, pos, size),
      m_colors(colors)
{
    AddToolkitBehaviour();
    // Reads m_colors, which the initialiser list has already set.
    FollowTheme();
}

// Links are drawn on the dialog's face, the system's button face.
void DownloadLink::FollowTheme() { ShowReadableColors(*this, m_colors, SystemColor(wxSYS_COLOUR_BTNFACE)); }

void DownloadLink::ShowReadableColors(wxHyperlinkCtrlBase& link, const LinkColors& colors, COLORREF background)
{
    const LinkColors shown{ReadableTextColor(colors.normal, background), ReadableTextColor(colors.visited, background),
                           ReadableTextColor(colors.hover, background)};
    link.SetNormalColour(ToWxColour(shown.normal));
    link.SetVisitedColour(ToWxColour(shown.visited));
    link.SetHoverColour(ToWxColour(shown.hover));
    // Receives the adjusted colours, not the given ones, so wx and the native control agree.
    ShowColorsNatively(link, shown);
    link.Refresh();
}

}  // namespace pylo
