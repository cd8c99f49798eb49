// What Windows screen readers hear when the outcome of a probe run arrives, as they hear it: the
// events a reader listens to, caught with a WinEvent hook (SetWinEventHook), and the announcing
// object read through MSAA as a reader reads it. The real dialog runs on the display under Wine;
// the outcome is handed to it as a worker hands it over.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include <wx/app.h>

#include "dialog_template.h"
#include "msaa.h"
#include "probe_run.h"
#include "pylotools_dlg.h"
#include "run_events.h"

namespace pylo::test {
namespace {

struct WinEvent {
    DWORD event;
    HWND window;
};
std::vector<WinEvent> g_events;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT && child == CHILDID_SELF) g_events.push_back({event, window});
}

std::wstring Wide(const char* utf8) { return wxString::FromUTF8(utf8).ToStdWstring(); }

TEST(OutcomeForScreenReaders, TheFocusMovesToTheFirstLinkThenTheNetworkLabelIsAnAlertWithWhatToDoNext)
{
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Hear, ::GetCurrentProcessId(), 0,
                                                 WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    auto* dialog = new CpyloToolsDlg;
    dialog->Show();
    dialog->Raise();
    RunEventsUntil([] { return false; });
    const HWND label = dialog->FindWindow(kIdStaticNetwork)->GetHWND();
    const HWND firstLink = dialog->FindWindow(kIdLinkAgent)->GetHWND();
    g_events.clear();

    dialog->ProbeState().StartRun()->m_nInternetStatus = 200;
    wxQueueEvent(dialog, new wxThreadEvent(wxEVT_THREAD, WM_PROBE_INTERNET_DONE));
    const auto heard = [](DWORD event, HWND window) {
        for (std::size_t i = 0; i < g_events.size(); ++i)
            if (g_events[i].event == event && g_events[i].window == window) return static_cast<int>(i);
        return -1;
    };
    EXPECT_TRUE(RunEventsUntil([&] { return heard(EVENT_SYSTEM_ALERT, label) >= 0; })) << "no alert from the label";
    const int focus = heard(EVENT_OBJECT_FOCUS, firstLink);
    EXPECT_GE(focus, 0) << "the focus did not move to the first link";
    EXPECT_LT(focus, heard(EVENT_SYSTEM_ALERT, label)) << "the alert must come last, after the focus";

    const Accessible alert = ReadAccessible(label);
    ASSERT_TRUE(alert.found) << "the label has no accessible object";
    EXPECT_EQ(alert.role, ROLE_SYSTEM_ALERT);
    EXPECT_EQ(alert.name, Wide("เครือข่ายภายนอก "));
    EXPECT_EQ(alert.description, Wide("กรุณาดาวน์โหลดและติดตั้งไฟล์ตามลำดับ"));
    ::UnhookWinEvent(hook);
    dialog->Destroy();
    RunEventsUntil([] { return false; });
}

}  // namespace
}  // namespace pylo::test
