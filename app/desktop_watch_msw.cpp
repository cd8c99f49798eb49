#include "desktop_watch.h"

#include <algorithm>
#include <cstdio>

#include <wx/msw/wrapwin.h>
#include <commctrl.h>

namespace pylo {

namespace {

constexpr UINT_PTR kSuggestedPlaceSubclass = 1;

// Windows suggests a rectangle with WM_DPICHANGED, on the monitor of the new DPI. wx forgets it
// when the dialog lays itself out (it takes the suggestion only when nobody handles
// wxEVT_DPI_CHANGED), so after wx's handling the dialog keeps its laid-out size, centred on the
// suggestion: a window that grows or shrinks around that centre stays on the monitor Windows
// chose rather than bouncing back, message after message, to the one it came from. Where that
// place would cross an edge of the monitor's work area, the dialog moves inside it, its top left
// corner first: the title bar stays reachable.
LRESULT CALLBACK TakeSuggestedPlace(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message != WM_DPICHANGED) return ::DefSubclassProc(window, message, wParam, lParam);
    const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    RECT now;
    if (::GetWindowRect(window, &now)) {
        const LONG width = now.right - now.left, height = now.bottom - now.top;
        LONG x = (suggested.left + suggested.right - width) / 2;
        LONG y = (suggested.top + suggested.bottom - height) / 2;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (::GetMonitorInfoW(::MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const RECT& work = monitor.rcWork;
            x = std::max(work.left, std::min(x, work.right - width));
            y = std::max(work.top, std::min(y, work.bottom - height));
        }
        ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    return result;
}

}  // namespace

// The program is aware of each monitor's DPI (its manifest). When the dialog's monitor or its
// scale changes, wx gives every control the font at the new DPI and then tells the dialog
// (wxEVT_DPI_CHANGED); the dialog's own font, the one its units are measured in, it leaves at the
// old DPI (a top-level window renews only its icons), so the dialog renews it as wx does any other
// window's first. The text-size setting enlarges the system's fonts, not the dialogs' own 8-point
// one, and reaches no running dialog. Windows sends WM_SYSCOLORCHANGE on every change of theme or
// colours.
struct WatchedDialog::TextSizeHook {
    HWND window;
    bool subclassed;
    int dpi;  // the dialog's, as it was made or last told
};

std::unique_ptr<WatchedDialog::TextSizeHook, WatchedDialog::Unhook> WatchedDialog::WatchTextSize()
{
    Bind(wxEVT_DPI_CHANGED, [this](wxDPIChangedEvent& event) {
        m_textSize->dpi = event.GetNewDPI().y;
        FollowTextSize();  // not skipped: the dialog has laid itself out, wx must not size it again
    });
    const HWND window = GetHWND();
    const bool subclassed = ::SetWindowSubclass(window, TakeSuggestedPlace, kSuggestedPlaceSubclass, 0);
    if (!subclassed)
        std::fputs("pylotools: a dialog cannot take the place Windows suggests for a new DPI: it may move back"
                   " to the monitor it came from\n",
                   stderr);
    return std::unique_ptr<TextSizeHook, Unhook>(new TextSizeHook{window, subclassed, GetDPI().y});
}

double WatchedDialog::TextResolution() const { return m_textSize->dpi; }

namespace {

// wx sizes a font given to a window for the DPI Windows reports for the window, which while a DPI
// change is handled can still be the old one; its own handling of the change then renews each
// control's font at the new DPI through this protected member, reached here the same way.
struct ControlFont : wxWindow {
    static void Renew(wxWindow& control, int dpi)
    {
        (control.*&ControlFont::MSWUpdateFontOnDPIChange)(wxSize(dpi, dpi));
    }
};

}  // namespace

void WatchedDialog::GiveFont(wxWindow& window, const wxFont& font)
{
    window.SetFont(font);
    const wxSize dpi(m_textSize->dpi, m_textSize->dpi);
    // A top-level window's own override renews only its icons: the dialog's font, which its
    // units are measured in, is renewed as any other window's.
    if (&window == this)
        wxWindow::MSWUpdateFontOnDPIChange(dpi);
    else
        ControlFont::Renew(window, dpi.y);
}

void WatchedDialog::Unhook::operator()(TextSizeHook* hook) const
{
    if (hook->subclassed) ::RemoveWindowSubclass(hook->window, TakeSuggestedPlace, kSuggestedPlaceSubclass);
    delete hook;
}

}  // namespace pylo
