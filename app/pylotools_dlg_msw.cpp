// The main dialog's parts that Windows does its own way.
#include "pylotools_dlg.h"

#include <cstdio>

#include <wx/msw/private.h>

#include "dialog_template.h"
#include "texts.h"
#include "utf8_text.h"

namespace pylo {

namespace {

constexpr UINT kIdsAboutBox = 101;  // string resource of the system menu's About item

// The system menu's commands reach the dialog's OnSysCommand. wx's handler for one message is the
// same for every window: it looks for the dialog among them, and a dialog being destroyed is no
// longer found, so no command reaches what is left of it.
bool RouteSysCommand(wxWindowMSW* window, WXUINT, WXWPARAM wParam, WXLPARAM)
{
    auto* dialog = dynamic_cast<CpyloToolsDlg*>(window);
    return dialog != nullptr && dialog->OnSysCommand(static_cast<unsigned>(wParam));
}

}  // namespace

void CpyloToolsDlg::AddAboutCommand()
{
    static const bool routed = wxWindow::MSWRegisterMessageHandler(WM_SYSCOMMAND, RouteSysCommand);
    if (!routed) std::fputs("pylotools: the system menu's About item cannot reach the dialog\n", stderr);

    // The details of the check, then About, each after a separator: the menu still ends with a
    // separator and the About item.
    const HMENU menu = ::GetSystemMenu(GetHwnd(), FALSE);
    wchar_t text[256] = {};
    if (menu == nullptr || ::LoadStringW(wxGetInstance(), kIdsAboutBox, text, 256) <= 0) {
        std::fputs("pylotools: the system menu cannot take the About item\n", stderr);
        return;
    }
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kIdmCheckDetails, Utf8(texts::kDetailsItem).wc_str());
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kIdmAboutBox, text);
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
