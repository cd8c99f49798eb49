// The details of the network check, opened from the dialog's menu: the report of the latest
// press's run (check_report.h) in a read-only text that can be selected, "คัดลอก" that puts the
// whole report on the clipboard as plain text, and "ปิด" (or Esc) that closes the window. The main
// dialog hands it the report anew while it is open, after each attempt that ends.
#pragma once

#include <string>

#include <wx/textctrl.h>

#include "desktop_watch.h"

namespace pylo {

class CCheckDetailsDlg : public WatchedDialog {
public:
    // Centred over `parent`, which ShowModal disables while the window is open. `lead`: what a
    // screen reader says of the report when the window opens, after its name, with no key pressed
    // (the cause and the next step).
    CCheckDetailsDlg(wxWindow* parent, const std::string& report, const std::string& lead);

    // Shows `report` in place of the one shown, and `lead` to screen readers; the same report
    // leaves the text as it is, with the reader's selection and place in it.
    void ShowReport(const std::string& report, const std::string& lead);
    std::string Report() const { return m_shown; }
    std::string Lead() const { return m_lead; }

private:
    void OnCopy(wxCommandEvent& event);

    wxTextCtrl* m_report = nullptr;
    std::string m_shown;
    std::string m_lead;
};

}  // namespace pylo
