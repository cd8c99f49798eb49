#include "check_details_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/msgdlg.h>

#include "clipboard.h"
#include "dialog_accessibility.h"
#include "dialog_template.h"
#include "focus_frame.h"
#include "texts.h"
#include "utf8_text.h"

namespace pylo {

CCheckDetailsDlg::CCheckDetailsDlg(wxWindow* parent, const std::string& report, const std::string& lead)
    : WatchedDialog(parent, Utf8(texts::kDetailsCaption), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER,
                    kDetailsDialogSize)
{
    const wxRect text = DialogRect(*this, kDetailsReport);
    m_report = new wxTextCtrl(this, kIdDetailsReport, wxEmptyString, text.GetPosition(), text.GetSize(),
                              wxTE_MULTILINE | wxTE_READONLY);
    Places().Add(*m_report, kDetailsReport);
    AddFocusFrame(*m_report);  // a read-only text shows no caret to find it by
    CopyThroughClipboard(*m_report);
    NameForScreenReaders(*m_report, Utf8(texts::kDetailsName));
    const struct {
        int id;
        const char* text;
        DialogUnits place;
    } buttons[] = {{kIdDetailsCopy, texts::kCopyButton, kDetailsCopy},
                   {kIdDetailsClose, texts::kCloseButton, kDetailsClose}};
    for (const auto& b : buttons) {
        const wxRect r = DialogRect(*this, b.place);
        Places().Add(*new wxButton(this, b.id, Utf8(b.text), r.GetPosition(), r.GetSize()), b.place);
    }
    Bind(wxEVT_BUTTON, &CCheckDetailsDlg::OnCopy, this, kIdDetailsCopy);
    // Close, Esc and the close box end the window through the close button.
    SetEscapeId(kIdDetailsClose);
    SetAffirmativeId(kIdDetailsClose);
    ShowReport(report, lead);
    m_report->SetFocus();  // where a reader starts: the report itself
    KeepLabelsToThemselves(*this);
    CentreOnParent();
}

void CCheckDetailsDlg::ShowReport(const std::string& report, const std::string& lead)
{
    if (lead != m_lead) {
        m_lead = lead;
        // One line: a reader speaks a description as one phrase, and a line end inside it as nothing.
        wxString spoken = Utf8(lead.c_str());
        spoken.Trim();
        spoken.Replace("\n", " ");
        DescribeForScreenReaders(*m_report, spoken);
    }
    if (report == m_shown) return;
    m_shown = report;
    // Where the reader has moved in the text, it stays there as the report grows.
    const long place = m_report->GetInsertionPoint();
    m_report->ChangeValue(Utf8(report.c_str()));
    m_report->SetInsertionPoint(std::min(place, m_report->GetLastPosition()));
}

void CCheckDetailsDlg::OnCopy(wxCommandEvent&)
{
    if (!CopyToClipboard(m_report->GetValue()))
        wxMessageBox(Utf8(texts::kCopyFailed), Utf8(texts::kDetailsCaption), wxOK | wxICON_WARNING, this);
}

}  // namespace pylo
