// The main dialog's parts that GTK does its own way.
#include "pylotools_dlg.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include "dialog_template.h"
#include "texts.h"
#include "utf8_text.h"

namespace pylo {

// GTK has no system menu: the About item lives in the context menu (a right click, the Menu key),
// and its command goes the way a system command goes on Windows.
void CpyloToolsDlg::AddAboutCommand()
{
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        // The text box keeps its own menu (cut, copy, paste).
        if (dynamic_cast<wxTextCtrl*>(event.GetEventObject()) != nullptr) {
            event.Skip();
            return;
        }
        wxMenu menu;
        menu.Append(kIdmAboutBox, Utf8(texts::kAboutItem));
        PopupMenu(&menu);
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnSysCommand(static_cast<unsigned>(event.GetId())); },
         kIdmAboutBox);
}

// GTK moves the focus within the window only, which it finds again when it becomes active.
void CpyloToolsDlg::FocusExitButton() { FindWindow(kIdOk)->SetFocus(); }

}  // namespace pylo
