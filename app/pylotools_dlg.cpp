#include "pylotools_dlg.h"

#include <cstdlib>
#include <variant>

#include <wx/button.h>
#include <wx/statbox.h>

#include "about_dlg.h"
#include "check_details_dlg.h"
#include "clipboard.h"
#include "app_icon.h"
#include "desktop_look.h"
#include "desktop_follower.h"
#include "dialog_accessibility.h"
#include "dialog_units.h"
#include "focus_frame.h"
#include "palette.h"
#include "pylo_settings.h"
#include "result_presentation.h"
#include "texts.h"
#include "utf8_text.h"
#include "wx_colors.h"

namespace pylo {

wxBEGIN_EVENT_TABLE(CpyloToolsDlg, WatchedDialog)
    EVT_BUTTON(kIdShowFiles, CpyloToolsDlg::OnShowFilesClicked)
    EVT_THREAD(WM_PROBE_INTRANET_DONE, CpyloToolsDlg::OnProbeDone)
    EVT_THREAD(WM_PROBE_INTERNET_DONE, CpyloToolsDlg::OnProbeDone)
    EVT_THREAD(WM_PROBE_ATTEMPT_ENDED, CpyloToolsDlg::OnProbeAttemptEnded)
wxEND_EVENT_TABLE()

CpyloToolsDlg::CpyloToolsDlg(wxWindow* parent)
    : WatchedDialog(parent, Utf8(texts::kCaption), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER,
                    kMainDialogSize),
      m_hAppIcon(LoadAppIcons()),
      m_probe(std::make_shared<ProbeRunState>())
{
    ShowButtonFocusMarks();
    CreateControls();
    FollowTheme();
    m_probe->SetWindow(this);
    OnInitDialog();
    Centre();
}

// Workers that outlive the dialog keep the shared state alive but post to no window.
CpyloToolsDlg::~CpyloToolsDlg() { m_probe->SetWindow(nullptr); }

void CpyloToolsDlg::CreateControls()
{
    for (const ControlPlace& control : kMainDialogControls) {
        const wxRect r = DialogRect(*this, control.place);
        Places().Add(CreateControl(control.id, r.GetPosition(), r.GetSize()), control.place);
    }
}

wxWindow& CpyloToolsDlg::CreateControl(int id, const wxPoint& at, const wxSize& size)
{
    // The hidden controls carry the texts they will show: a screen reader that lists them while
    // they are hidden finds their real names.
    auto link = [&](const char* text) { return new DownloadLink(this, id, Utf8(text), at, size, palette::kLinks); };
    auto label = [&](long align, const char* text = "") {
        return new CFaceStatic(this, id, Utf8(text), at, size, align | wxST_NO_AUTORESIZE);
    };
    switch (static_cast<ControlId>(id)) {
    case kIdOk: {
        auto* exit = new wxButton(this, id, Utf8(texts::kExitButton), at, size);
        exit->SetDefault();
        SetAffirmativeId(kIdOk);  // Enter, Esc and the close box all end the dialog here
        return *exit;
    }
    case kIdShowFiles:
        return *new wxButton(this, id, Utf8(texts::kShowFilesButton), at, size);
    case kIdLinkAgent:
        m_linkAgent = link(texts::kAgentLink);
        return *m_linkAgent;
    case kIdEditIntro:
        // Multi-line, centred, borderless and editable. Lines wrap, and a scroll bar stays where
        // the platform gives one: a font with wider Thai glyphs than the layout was made for needs
        // more lines, and a cut-off line would hide the text.
        m_editIntro = new CColorEdit(this, id, wxEmptyString, at, size, wxTE_MULTILINE | wxTE_CENTRE | wxBORDER_NONE);
        AddFocusFrame(*m_editIntro);  // its caret alone is too faint a focus mark
        CopyThroughClipboard(*m_editIntro);
        m_editIntro->Bind(wxEVT_KEY_DOWN, &CpyloToolsDlg::OnIntroKeyDown, this);
        return *m_editIntro;
    case kIdProgress:
        m_progress = new CMacProgressCtrl(this, id, at, size, wxBORDER_SIMPLE);
        m_progress->SetLabel(Utf8(texts::kProgressName));
        return *m_progress;
    case kIdGroupBox:
        return *new wxStaticBox(this, wxID_ANY, wxEmptyString, at, size);
    case kIdStaticNetwork:
        m_staticNetwork = new CColorStatic(this, id, wxEmptyString, at, size, wxALIGN_LEFT | wxST_NO_AUTORESIZE);
        return *m_staticNetwork;
    case kIdStaticInstruction:
        m_staticInstruction = label(wxALIGN_CENTRE_HORIZONTAL, texts::kInstruction);
        return *m_staticInstruction;
    case kIdLinkInterface:
        m_linkInterface = link(texts::kInterfaceLink);
        return *m_linkInterface;
    case kIdLinkManual:
        m_linkManual = link(texts::kManualLink);
        return *m_linkManual;
    case kIdStaticContact:
        m_staticContact = label(wxALIGN_CENTRE_HORIZONTAL);
        return *m_staticContact;
    }
    std::abort();  // every id of the template has its case above
}

// Dialogs are painted in the button-face colour, which the colour controls blend into; the bar
// and the links are drawn on it too. Every control that takes its colours from the theme is told
// here, whatever it is.
void CpyloToolsDlg::FollowTheme()
{
    SetBackgroundColour(ToWxColour(SystemColor(wxSYS_COLOUR_BTNFACE)));
    WatchedDialog::FollowTheme();
}

void CpyloToolsDlg::OnInitDialog()
{
    AddMenuItems();
    KeepLabelsToThemselves(*this);
    NameForScreenReaders(*m_editIntro, Utf8(texts::kIntroName));
    ExposeAsAnnouncement(*m_staticNetwork);
    SetIcons(m_hAppIcon);
    m_bPresented = false;
    wxWindow* const hiddenAtStart[] = {m_linkAgent, m_staticInstruction, m_linkInterface, m_linkManual,
                                       m_staticContact};
    for (wxWindow* control : hiddenAtStart) control->Hide();
    CopyHost(m_probe->m_szIntranetHost, settings::kIntranetHost);
    CopyHost(m_probe->m_szInternetHost, settings::kInternetHost);
    m_editIntro->ChangeValue(Utf8(texts::kIntro));
    m_progress->SetBarColor(palette::kBar);
    // The exit button is the first tab stop: a stray Enter ends the tool, it never starts a run.
    FindWindow(kIdOk)->SetFocus();
}

// The template's edit box has no "want return" style: Enter in it reaches the dialog's default
// button, the exit, as everywhere else in the dialog. wx keeps Enter for every multi-line text
// control, on GTK as on Windows, so it is passed on here. With Shift it still breaks the line: the
// box stays editable. (Ctrl+Enter breaks it too on GTK; on Windows wx keeps Ctrl+Enter for the
// default button.)
void CpyloToolsDlg::OnIntroKeyDown(wxKeyEvent& event)
{
    const bool enter = event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
    auto* const button = dynamic_cast<wxButton*>(GetDefaultItem());
    if (!enter || event.HasAnyModifiers() || button == nullptr || !button->IsEnabled()) {
        event.Skip();
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

bool CpyloToolsDlg::OnSysCommand(unsigned nID)
{
    switch (nID & kSysCommandMask) {
    case kIdmAboutBox: {
        CAboutDlg about(this);
        about.ShowModal();
        return true;
    }
    case kIdmCheckDetails:
        ShowCheckDetails();
        return true;
    default:
        return false;
    }
}

void CpyloToolsDlg::ShowCheckDetails()
{
    if (m_details != nullptr) return;  // one window is enough; it is modal anyway
    const CheckReport report = CheckDetails();
    CCheckDetailsDlg details(this, FormatCheckReport(report), CheckReportLead(report));
    m_details = &details;
    details.ShowModal();
    m_details = nullptr;
}

CheckReport CpyloToolsDlg::CheckDetails() const
{
    CheckReport report;
    report.program = settings::kProgramAndVersion;
    report.servers = {ServerCheck{texts::kReportIntranet, m_probe->m_szIntranetHost, {}, m_attemptsAtOutcome[0]},
                      ServerCheck{texts::kReportInternet, m_probe->m_szInternetHost, {}, m_attemptsAtOutcome[1]}};
    const std::shared_ptr<const ProbeRun> run = m_probe->NewestRun();
    if (run == nullptr) return report;
    report.checked = true;
    report.checkedAt = run->m_started;
    report.servers[0].record = run->m_intranetRecord.Snapshot().record;
    report.servers[1].record = run->m_internetRecord.Snapshot().record;
    return report;
}

void CpyloToolsDlg::OnProbeAttemptEnded(wxThreadEvent&) { RenewCheckDetails(); }

void CpyloToolsDlg::RenewCheckDetails()
{
    if (m_details == nullptr) return;
    const CheckReport report = CheckDetails();
    m_details->ShowReport(FormatCheckReport(report), CheckReportLead(report));
}

void CpyloToolsDlg::OnShowFilesClicked(wxCommandEvent&)
{
    m_bPresented = false;
    m_attemptsAtOutcome = {kOutcomeNotShown, kOutcomeNotShown};
    m_progress->SetBusy(true);
    // A reader hears at once that the press worked, in the place where the outcome will be spoken:
    // the check's name, which the bar bears. A busy bar alone is not spoken, and the outcome may
    // take minutes.
    Announce(*m_staticNetwork, Utf8(texts::kProgressName));
    StartProbeWorkers(m_probe);
}

// Every completion stops the bar; only the first one handled presents, from both statuses as
// they are at that moment.
void CpyloToolsDlg::OnProbeDone(wxThreadEvent&)
{
    m_progress->SetBusy(false);
    if (!m_bPresented) ShowProbeResults();
}

void CpyloToolsDlg::ShowProbeResults()
{
    const ProbePresentation p =
        PresentProbeResults(m_probe->IntranetStatus(), m_probe->InternetStatus(), m_probe->m_szIntranetHost,
                            m_probe->m_szInternetHost, settings::kContactLine);
    // The introductory text goes at once, whatever the outcome: the links or the failure message
    // take its place.
    m_editIntro->Hide();
    m_editIntro->Update();
    // A disabled or hidden control keeps no focus, and Esc and Tab would reach nothing, so it
    // moves before button 1000 is disabled, also when another window is in front (the About box,
    // another program).
    FocusWithin(std::visit([this](const auto& outcome) -> wxWindow& { return ShowOutcome(outcome); }, p));
    FindWindow(kIdShowFiles)->Disable();
    m_bPresented = true;
    // The slower probe goes on after the outcome: the details mark what it found after it.
    if (const auto run = m_probe->NewestRun()) {
        m_attemptsAtOutcome = {run->m_intranetRecord.Snapshot().record.attemptCount,
                               run->m_internetRecord.Snapshot().record.attemptCount};
        RenewCheckDetails();
    }
    // Spoken last, after the new focus, so that a screen reader ends on the outcome: the network
    // label, then what to do (after a failure: why, and whom to contact).
    Announce(*m_staticNetwork, Utf8(std::visit([](const auto& outcome) { return outcome.spoken; }, p).c_str()));
}

// The links take the introductory text's place. The focus goes to the first download: left on the
// exit button, a second Space "to try again" would end the program.
wxWindow& CpyloToolsDlg::ShowOutcome(const ServerLinks& shown)
{
    DownloadLink* const links[kLinkCount] = {m_linkAgent, m_linkInterface, m_linkManual};
    wxWindow* const linkArea[] = {m_linkAgent, m_staticInstruction, m_linkInterface, m_linkManual};
    for (wxWindow* control : linkArea) control->Show();
    m_staticInstruction->SetLabel(Utf8(shown.instruction.c_str()));
    for (int i = 0; i < kLinkCount; ++i) {
        links[i]->SetURL(Utf8(shown.links[i].url.c_str()));
        links[i]->SetToolTip(Utf8(shown.links[i].tooltip.c_str()));
        links[i]->SetLabel(Utf8(shown.links[i].text.c_str()));
    }
    m_staticNetwork->ChangeTextColor(shown.labelColor);
    m_staticNetwork->SetLabel(Utf8(shown.labelText.c_str()));
    return *m_linkAgent;
}

// The failure message takes the introductory text's place, the contact line below it. The focus
// goes to the exit button, as ending is the only step left and the announcement says all the
// dialog shows. In the text box, Space or a letter would edit the failure message, and a reader
// would speak the message twice, on the focus and in the announcement.
wxWindow& CpyloToolsDlg::ShowOutcome(const ProbeFailure& failure)
{
    m_editIntro->Show();
    m_editIntro->ChangeValue(Utf8(failure.message.c_str()));
    m_staticContact->Show();
    m_staticContact->SetLabel(Utf8(failure.contactLine.c_str()));
    m_staticNetwork->ChangeTextColor(failure.labelColor);
    m_staticNetwork->SetLabel(Utf8(failure.labelText.c_str()));
    return *FindWindow(kIdOk);
}

}  // namespace pylo
