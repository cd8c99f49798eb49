// The main dialog's parts that GTK does its own way.
#include "pylotools_dlg.h"

#include <gtk/gtk.h>

#include <wx/menu.h>

#include "dialog_template.h"
#include "texts.h"
#include "utf8_text.h"

namespace pylo {

// GTK has no system menu: its items (the details of the check, a separator, About) live in the
// context menu (a right click, the Menu key, Shift+F10), and their commands go the way a system
// command goes on Windows. The text box's menu is the same one: GTK's own, with nothing selected,
// would offer English editing items and a way to alter the failure message, and no About item;
// Ctrl+C and the other editing keys still work there.
void CpyloToolsDlg::AddMenuItems()
{
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        wxMenu menu;
        menu.Append(kIdmCheckDetails, Utf8(texts::kDetailsItem));
        menu.AppendSeparator();
        menu.Append(kIdmAboutBox, Utf8(texts::kAboutItem));
        // Asked for from the keyboard, the menu opens under the focused control, not at a mouse
        // pointer that may be anywhere, with its first item selected so that Enter takes it.
        wxWindow* const focus = FindFocus();
        if (event.GetPosition() != wxDefaultPosition || focus == nullptr || focus == this) {
            PopupMenu(&menu);
            return;
        }
        menu.Bind(wxEVT_MENU_OPEN,
                  [&menu](wxMenuEvent&) { gtk_menu_shell_select_first(GTK_MENU_SHELL(menu.m_menu), TRUE); });
        PopupMenu(&menu, ScreenToClient(focus->GetScreenRect().GetBottomLeft()));
    });
    for (const unsigned command : {kIdmCheckDetails, kIdmAboutBox})
        Bind(
            wxEVT_MENU, [this](wxCommandEvent& event) { OnSysCommand(static_cast<unsigned>(event.GetId())); },
            static_cast<int>(command));
}

// GTK moves the focus within the window only, which it finds again when it becomes active.
void CpyloToolsDlg::FocusWithin(wxWindow& control) { control.SetFocus(); }

}  // namespace pylo
