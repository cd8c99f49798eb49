// A download link: wx's native hyperlink control (a link button on GTK, SysLink on Windows), which
// the keyboard reaches as it reaches a button (Tab, then Enter or Space opens it) and screen
// readers know as a button named by its text, its tooltip as the description, with an action that
// opens it. What the native control lacks is added per toolkit:
// - GTK (download_link_gtk.cpp): themes draw its focus as a faint dashed line (about 1.8:1 against
//   the dialog under Adwaita) that a keyboard user cannot find: it is a solid line in the colour
//   of its text here. Themes also draw a link button the same whether it has been opened or not
//   (Adwaita does); the visited look comes from the colours ShowReadableLinkColours gives it.
// - Windows (download_link_msw.cpp): wx hands Enter to the dialog's default button, the exit
//   button, before the link sees it, and each of the link controls wx makes there opens on one of
//   Enter and Space only; here both open the focused link.
#pragma once

#include <wx/hyperlink.h>

namespace pylo {

class DownloadLink : public wxHyperlinkCtrl {
public:
    DownloadLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size);

#ifdef __WXMSW__
    bool MSWShouldPreProcessMessage(WXMSG* msg) override;

private:
    void OnKeyDown(wxKeyEvent& event);
#endif
};

}  // namespace pylo
