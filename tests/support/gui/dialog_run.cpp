/*
 * Drives one dialog through the shared event pump: it is made, given its addresses and shown, a
 * press stamps the time, and the wait polls the dialog until it reports its outcome. A press has
 * to come before the wait, because the elapsed seconds count from that stamp. Closing sets the
 * pointer to null, so the destructor's own close then does nothing.
 */
#include "dialog_run.h"

#include <cstdio>
#include <cstdlib>

#include <wx/event.h>

#include "dialog_template.h"
#include "gui_events.h"
#include "probe_run.h"

namespace pylo::test {

using namespace std::chrono_literals;

DialogRun::DialogRun() : m_dialog(new CpyloToolsDlg()) { Show(); }

DialogRun::DialogRun(const Hosts& hosts) : m_dialog(new CpyloToolsDlg())
{
    // Before the show: nothing reads them until a press.
    CopyHost(m_dialog->ProbeState().m_szIntranetHost, hosts.intranet);
    CopyHost(m_dialog->ProbeState().m_szInternetHost, hosts.internet);
    Show();
}

void DialogRun::Show()
{
    m_dialog->Show();
    RunEventsUntil([&] { return m_dialog->IsShownOnScreen(); }, 5s);
    RunEventsFor(300ms);
}

DialogRun::~DialogRun() { Close(); }

wxWindow& DialogRun::Control(int id)
{
    // After Close() the null pointer ends in the same abort as an unknown id.
    wxWindow* control = m_dialog != nullptr ? m_dialog->FindWindow(id) : nullptr;
    if (control == nullptr) {
        std::fprintf(stderr, "the dialog has no control %d\n", id);
        std::abort();
    }
    return *control;
}

void DialogRun::Press()
{
    wxCommandEvent click(wxEVT_BUTTON, kIdShowFiles);
    click.SetEventObject(&Control(kIdShowFiles));
    m_pressed = std::chrono::steady_clock::now();
    Control(kIdShowFiles).ProcessWindowEvent(click);
}

double DialogRun::WaitForOutcome(std::chrono::milliseconds limit, const std::function<bool()>& also)
{
    if (!RunEventsUntil([&] { return m_dialog->IsPresented() && (!also || also()); }, limit)) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_pressed).count();
}

bool DialogRun::Present(std::chrono::milliseconds limit)
{
    Press();
    if (WaitForOutcome(limit) < 0) return false;
    RunEventsFor(300ms);
    return true;
}

void DialogRun::Close()
{
    if (m_dialog == nullptr) return;
    // wx deletes a top-level window later, from its event loop, so the pointer is dropped at once
    // and the events run below let the deletion happen.
    m_dialog->Destroy();
    m_dialog = nullptr;
    RunEventsFor(50ms);
}

}  // namespace pylo::test
