// The main dialog's parts that Windows does its own way.
#include "pylotools_dlg.h"

#include <wx/msw/private.h>

#include "dialog_template.h"

namespace pylo {

namespace {
constexpr UINT kIdsAboutBox = 101;  // string resource of the system menu's About item
}  // namespace

void CpyloToolsDlg::AddAboutCommand()
{
    const HMENU menu = ::GetSystemMenu(GetHwnd(), FALSE);
    wchar_t text[256] = {};
    if (menu == nullptr || ::LoadStringW(wxGetInstance(), kIdsAboutBox, text, 256) <= 0) return;
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kIdmAboutBox, text);
}

WXLRESULT CpyloToolsDlg::MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam)
{
    if (message == WM_SYSCOMMAND && OnSysCommand(static_cast<unsigned>(wParam))) return 0;
    return DialogInUnits::MSWWindowProc(message, wParam, lParam);
}

// Windows' SetFocus would also bring an inactive dialog to the front, over a modal About box: the
// dialog is told instead which control to focus when it is activated again.
void CpyloToolsDlg::FocusWithin(wxWindow& control)
{
    if (IsActive())
        control.SetFocus();
    else
        wxTopLevelWindow::WXSetPendingFocus(&control);
}

}  // namespace pylo
