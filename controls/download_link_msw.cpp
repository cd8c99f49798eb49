#include "download_link.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/msw/private.h>
#include <commctrl.h>

namespace pylo {

namespace {

constexpr UINT_PTR kWantsEnterSubclass = 1;

// wx does a dialog's keyboard handling itself before a control gets a key: for Enter it asks the
// control (WM_GETDLGCODE, without saying which key it asks about) whether it wants the key, and
// presses the default button otherwise. The link says it wants Enter, so Enter reaches it. Asked
// by the system's own dialog handling, which names the key, it says so for Enter only: Tab and the
// arrows still move the focus.
LRESULT CALLBACK WantEnter(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    LRESULT code = ::DefSubclassProc(window, message, wParam, lParam);
    if (message != WM_GETDLGCODE) return code;
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if (key == nullptr || (key->message == WM_KEYDOWN && key->wParam == VK_RETURN)) code |= DLGC_WANTMESSAGE;
    return code;
}

}  // namespace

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
        case WXK_NUMPAD_SPACE:
            break;
        default:
            event.Skip();
            return;
        }
        SetVisited();
        // wx's own link control shows itself visited by its colour, as its click does.
        if (wxApp::GetComCtl32Version() < 600) SetForegroundColour(GetVisitedColour());
        SendEvent();
    });
    if (!::SetWindowSubclass(GetHwnd(), WantEnter, kWantsEnterSubclass, 0))
        std::fputs("pylotools: a link could not take Enter: Enter on it presses the default button\n", stderr);
}

// wx hands the colours to both of the link controls it makes here.
void DownloadLink::ShowColorsNatively(wxHyperlinkCtrlBase&, const LinkColors&) {}

}  // namespace pylo
