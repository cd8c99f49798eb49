// The tool's main window: the introductory text, the button that starts a probe run, the busy
// bar, the network label, and the three download links that the outcome fills in.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include <wx/dialog.h>
#include <wx/iconbndl.h>
#include <wx/stattext.h>

#include "check_report.h"
#include "color_controls.h"
#include "desktop_watch.h"
#include "download_link.h"
#include "mac_progress_ctrl.h"
#include "probe_run.h"

namespace pylo {

struct ServerLinks;
struct ProbeFailure;

class CpyloToolsDlg : public WatchedDialog {
public:
    // Creates the dialog with all its controls, hidden; ShowModal runs it.
    explicit CpyloToolsDlg(wxWindow* parent = nullptr);
    ~CpyloToolsDlg() override;

    // Opens the About box for the About command (any of 16 .. 31 in the low 16 bits), or the
    // details of the network check for its command (32 .. 47), and returns true; returns false
    // for every other command, which then gets the platform's default handling.
    bool OnSysCommand(unsigned nID);

    // The details of the latest press's check as the details window shows them now.
    CheckReport CheckDetails() const;

    // What the probe run and the presentation read and write, for tests as for the workers.
    ProbeRunState& ProbeState() { return *m_probe; }
    bool IsPresented() const { return m_bPresented; }

private:
    void CreateControls();
    // Makes the template's control `id` at its place and returns it.
    wxWindow& CreateControl(int id, const wxPoint& at, const wxSize& size);
    // The face and every colour drawn on it, at the start and for every new theme.
    void FollowTheme() override;
    // Fills the controls and hides what only a presentation shows, before the first show.
    void OnInitDialog();
    void OnIntroKeyDown(wxKeyEvent& event);
    void OnShowFilesClicked(wxCommandEvent& event);
    void OnProbeDone(wxThreadEvent& event);
    void ShowProbeResults();
    // Each outcome fills its controls and returns the control the focus goes to.
    wxWindow& ShowOutcome(const ServerLinks& shown);
    wxWindow& ShowOutcome(const ProbeFailure& failure);
    // A worker's record has news: an open details window shows it.
    void OnProbeAttemptEnded(wxThreadEvent& event);
    void RenewCheckDetails();
    void ShowCheckDetails();

    // Per toolkit (pylotools_dlg_gtk.cpp, pylotools_dlg_msw.cpp):
    // The menu's items, the details of the check and About: in the system menu on Windows; GTK
    // has none, so in the context menu.
    void AddMenuItems();
    // Gives `control` the dialog's focus, now or, while another window is in front, for when the
    // dialog becomes active again.
    void FocusWithin(wxWindow& control);

    wxIconBundle m_hAppIcon;
    CColorEdit* m_editIntro = nullptr;
    DownloadLink* m_linkAgent = nullptr;
    CMacProgressCtrl* m_progress = nullptr;
    CColorStatic* m_staticNetwork = nullptr;
    // Statuses and hosts, shared with the workers of every probe run.
    std::shared_ptr<ProbeRunState> m_probe;
    bool m_bPresented = false;
    DownloadLink* m_linkInterface = nullptr;
    DownloadLink* m_linkManual = nullptr;
    wxStaticText* m_staticInstruction = nullptr;
    wxStaticText* m_staticContact = nullptr;
    // The details window while it is open, and how many attempts of each server (intranet,
    // internet) had ended when the outcome was shown.
    class CCheckDetailsDlg* m_details = nullptr;
    std::array<std::size_t, 2> m_attemptsAtOutcome{kOutcomeNotShown, kOutcomeNotShown};

    wxDECLARE_EVENT_TABLE();
};

}  // namespace pylo
