#include "desktop_look.h"

#include <utility>

#include <wx/msw/wrapwin.h>
#include <commctrl.h>

namespace pylo {

// Windows draws a button's focus itself, as thick as the user set it in the system's settings, and
// sends WM_SYSCOLORCHANGE on every change of theme or colours, which wx turns into
// wxEVT_SYS_COLOUR_CHANGED.
void FollowDesktopLook() {}

namespace {

constexpr UINT_PTR kSuggestedPlaceSubclass = 1;

// Windows suggests a rectangle with WM_DPICHANGED, on the monitor of the new DPI. wx forgets it
// when the dialog lays itself out (it takes the suggestion only when nobody handles
// wxEVT_DPI_CHANGED), so after wx's handling the dialog keeps its laid-out size, centred on the
// suggestion: a window that grows or shrinks around that centre stays on the monitor Windows
// chose rather than bouncing back, message after message, to the one it came from.
LRESULT CALLBACK TakeSuggestedPlace(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message != WM_DPICHANGED) return ::DefSubclassProc(window, message, wParam, lParam);
    const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    RECT now;
    if (::GetWindowRect(window, &now)) {
        const int x = (suggested.left + suggested.right - (now.right - now.left)) / 2;
        const int y = (suggested.top + suggested.bottom - (now.bottom - now.top)) / 2;
        ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    return result;
}

}  // namespace

// The program is aware of each monitor's DPI (its manifest). When the dialog's monitor or its
// scale changes, wx gives the dialog and every control the font at the new DPI and then tells the
// dialog (wxEVT_DPI_CHANGED): its dialog units have their new size. The text-size setting enlarges
// the system's fonts, not the dialogs' own 8-point one, and reaches no running dialog.
TextSizeWatch::TextSizeWatch(wxWindow& window, std::function<void()> changed)
    : m_window(window), m_changed(std::move(changed))
{
    m_window.Bind(wxEVT_DPI_CHANGED, [this](wxDPIChangedEvent&) {
        m_changed();  // not skipped: the dialog has laid itself out, wx must not size it again
    });
    ::SetWindowSubclass(m_window.GetHWND(), TakeSuggestedPlace, kSuggestedPlaceSubclass, 0);
}

TextSizeWatch::~TextSizeWatch()
{
    ::RemoveWindowSubclass(m_window.GetHWND(), TakeSuggestedPlace, kSuggestedPlaceSubclass);
}

}  // namespace pylo
