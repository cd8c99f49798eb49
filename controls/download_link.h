// A download link: wx's native hyperlink control (a link button on GTK, SysLink on Windows), not
// wx's own drawn one, because the native control is what the platform's users and screen readers
// know: the keyboard reaches it as it reaches a button (Tab, then Enter or Space opens it), and
// screen readers find a button named by its text, its tooltip as the description, with an action
// that opens it. The control adds what the native one lacks:
// - readable colours: it is given the colours it has on a light theme, and shows them wherever
//   they read well on the theme's face, readable counterparts of the same hue elsewhere. Themes
//   draw a GTK link button the same whether it has been opened or not (Adwaita does): the
//   visited look comes from these colours too.
// - on GTK (download_link_gtk.cpp), a focus mark a keyboard user can find: themes draw it as a
//   faint dashed line (about 1.8:1 against the dialog under Adwaita); here it is a solid line in
//   the colour of the link's text.
// - on Windows (download_link_msw.cpp), Enter and Space both open the focused link: wx hands
//   Enter to the dialog's default button before the link sees it, and each of the link controls
//   wx makes there opens on one of the two keys only.
#pragma once

#include <wx/hyperlink.h>

#include "colorref.h"
#include "desktop_follower.h"

namespace pylo {

class DownloadLink : public wxHyperlinkCtrl, public DesktopFollower {
public:
    // `colors` are the link's colours on a light theme.
    DownloadLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                 const LinkColors& colors);

    // Shows the link's colours, or their readable counterparts, on the face of the new theme.
    void FollowTheme() override;

    // Gives any link control, wx's drawn one or the native one, `colors` wherever they read well
    // on `background` and readable counterparts of the same hue where they do not. Call it again
    // when the background changes.
    static void ShowReadableColors(wxHyperlinkCtrlBase& link, const LinkColors& colors, COLORREF background);

private:
    // What each toolkit adds to the native control: its keys, its focus mark.
    void AddToolkitBehaviour();
    // The colours where the toolkit's native control does not take them from wx.
    static void ShowColorsNatively(wxHyperlinkCtrlBase& link, const LinkColors& shown);

    LinkColors m_colors;
};

}  // namespace pylo
