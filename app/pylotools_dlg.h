// The tool's main window: the introductory text, the button that starts a probe run, the busy
// bar, the network label, and the three download links that the outcome fills in.
#pragma once

#include <memory>

#include <wx/dialog.h>
#include <wx/iconbndl.h>
#include <wx/stattext.h>

#include "color_controls.h"
#include "desktop_watch.h"
#include "download_link.h"
#include "mac_progress_ctrl.h"
#include "probe_run.h"

namespace pylo {

class CpyloToolsDlg : public WatchedDialog {
public:
    // Creates the dialog with all its controls, hidden; ShowModal runs it.
    explicit CpyloToolsDlg(wxWindow* parent = nullptr);
    ~CpyloToolsDlg() override;

    // Opens the About box for the About command (any of 16 .. 31 in the low 16 bits) and
    // returns true; returns false for every other command, which then gets the platform's
    // default handling.
    bool OnSysCommand(unsigned nID);

    // What the probe run and the presentation read and write, for tests as for the workers.
    ProbeRunState& ProbeState() { return *m_probe; }
    bool IsPresented() const { return m_bPresented; }

private:
    void CreateControls();
    // The face and every colour drawn on it, at the start and for every new theme.
    void FollowTheme() override;
    // Fills the controls and hides what only a presentation shows, before the first show.
    void OnInitDialog();
    void OnIntroKeyDown(wxKeyEvent& event);
    void OnShowFilesClicked(wxCommandEvent& event);
    void OnProbeDone(wxThreadEvent& event);
    void ShowProbeResults();

    // Per toolkit (pylotools_dlg_gtk.cpp, pylotools_dlg_msw.cpp):
    // The About item: in the system menu on Windows; GTK has none, so in the context menu.
    void AddAboutCommand();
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

    wxDECLARE_EVENT_TABLE();
};

}  // namespace pylo
