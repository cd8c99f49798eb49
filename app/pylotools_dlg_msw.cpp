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

void CpyloToolsDlg::AddMenuItems()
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

    // The text box's menu is the dialog's system menu, with the About item, opened at the pointer
    // or, from the keyboard, under the box with its first item selected, as Alt+Space opens it. The
    // edit control's own menu would offer a way to alter the failure message and no About item;
    // Ctrl+C and the other editing keys still work in the box.
    m_editIntro->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        const HMENU systemMenu = ::GetSystemMenu(GetHwnd(), FALSE);  // the one Alt+Space opens now
        if (systemMenu == nullptr) {
            event.Skip();
            return;
        }
        wxPoint at = event.GetPosition();
        if (at == wxDefaultPosition) {
            at = m_editIntro->GetScreenRect().GetBottomLeft();
            ::PostMessageW(GetHwnd(), WM_KEYDOWN, VK_DOWN, 0);  // taken by the menu's own loop
        }
        const UINT flags = TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON;
        const auto command = static_cast<UINT>(::TrackPopupMenu(systemMenu, flags, at.x, at.y, 0, GetHwnd(), nullptr));
        if (command != 0) ::PostMessageW(GetHwnd(), WM_SYSCOMMAND, command, 0);
    });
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
