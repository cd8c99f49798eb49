#include "download_link.h"

#include <wx/app.h>
#include <wx/msw/private.h>

namespace pylo {

// Enter and Space open the link as a click does. Of the two controls wx may make, SysLink opens on
// Enter only, and wx's own link control, which it makes where the common controls are older than
// version 6 (also under Wine, whose common controls say they are 5.81), on Space only.
void DownloadLink::AddToolkitBehaviour()
{
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
        case WXK_SPACE:
        case WXK_NUMPAD_SPACE: break;
        default: event.Skip(); return;
        }
        SetVisited();
        // wx's own link control shows itself visited by its colour, as its click does.
        if (wxApp::GetComCtl32Version() < 600) SetForegroundColour(GetVisitedColour());
        SendEvent();
    });
}

// wx does a dialog's keyboard handling itself before a control gets a key, and asks the control
// whether it wants Enter without saying which key it asks about; a link then says no, and the
// default button is pressed. Enter goes straight to the link instead.
bool DownloadLink::MSWShouldPreProcessMessage(WXMSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return false;
    return wxHyperlinkCtrl::MSWShouldPreProcessMessage(msg);
}

// wx hands the colours to both of the link controls it makes here.
void DownloadLink::ShowColorsNatively(wxHyperlinkCtrlBase&, const LinkColors&) {}

}  // namespace pylo
