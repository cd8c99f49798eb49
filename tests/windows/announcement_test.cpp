// What Windows screen readers hear when the outcome of a probe run arrives, as they hear it: the
// events a reader listens to, caught with a WinEvent hook (SetWinEventHook), and the announcing
// object read through MSAA as a reader reads it. The real dialog runs on the display under Wine;
// the outcome is handed to it as a worker hands it over.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/app.h>

#include "dialog_run.h"
#include "dialog_template.h"
#include "gui_events.h"
#include "msaa.h"
#include "probe_run.h"
#include "pylo_settings.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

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

// After a success the focus is on the first link, and the alert says what to do next; after a
// failure it is on the exit button, and the alert says why and then whom to contact.
TEST(OutcomeForScreenReaders, TheFocusMovesToTheNextStepThenTheNetworkLabelIsAnAlertWithWhatToDoNext)
{
    const HWINEVENTHOOK hook =
        ::SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Hear, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    const struct {
        const char* name;
        std::int32_t internetStatus;
        int focusId;
        const char* label;
        std::string description;
    } cases[] = {
        {"links", 200, kIdLinkAgent, "เครือข่ายภายนอก ", "กรุณาดาวน์โหลดและติดตั้งไฟล์ตามลำดับ"},
        {"failure", 0, kIdOk, "ไม่สามารถเชื่อมต่อเครือข่าย ",
         std::string("ไฟล์ติดตั้งไม่สามารถให้บริการได้เนื่องจากไม่สามารถใช้เครือข่ายคอมพิวเตอร์ ") + settings::kContactLine},
    };
    for (const auto& c : cases) {
        DialogRun run;
        run.Dialog().Raise();
        run.Control(kIdShowFiles).SetFocus();  // as after a press of it
        RunEventsFor(5s);
        const HWND label = run.Control(kIdStaticNetwork).GetHWND();
        const HWND focused = run.Control(c.focusId).GetHWND();
        g_events.clear();

        run.Dialog().ProbeState().StartRun()->m_nInternetStatus = c.internetStatus;
        wxQueueEvent(&run.Dialog(), new wxThreadEvent(wxEVT_THREAD, WM_PROBE_INTERNET_DONE));
        const auto heard = [](DWORD event, HWND window) {
            for (std::size_t i = 0; i < g_events.size(); ++i)
                if (g_events[i].event == event && g_events[i].window == window) return static_cast<int>(i);
            return -1;
        };
        EXPECT_TRUE(RunEventsUntil([&] { return heard(EVENT_SYSTEM_ALERT, label) >= 0; }, 5s))
            << c.name << ": no alert";
        const int focus = heard(EVENT_OBJECT_FOCUS, focused);
        EXPECT_GE(focus, 0) << c.name << ": the focus did not move to control " << c.focusId;
        EXPECT_LT(focus, heard(EVENT_SYSTEM_ALERT, label)) << c.name << ": the alert must come last, after the focus";

        const Accessible alert = ReadAccessible(label);
        ASSERT_TRUE(alert.found) << c.name << ": the label has no accessible object";
        EXPECT_EQ(alert.role, ROLE_SYSTEM_ALERT) << c.name;
        EXPECT_EQ(alert.name, Wide(c.label)) << c.name;
        EXPECT_EQ(alert.description, Wide(c.description.c_str())) << c.name;
    }
    ::UnhookWinEvent(hook);
}

// A press of "show the installation files" is acknowledged at once, before any probe has an
// answer: the network label is an alert named by its text (empty until the outcome) and described
// by the check that has started, the bar's name.
TEST(OutcomeForScreenReaders, APressIsAnAlertThatNamesTheCheckAtOnce)
{
    const HWINEVENTHOOK hook =
        ::SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Hear, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    DialogRun run;
    run.Dialog().Raise();
    run.Control(kIdShowFiles).SetFocus();
    RunEventsFor(5s);
    const HWND label = run.Control(kIdStaticNetwork).GetHWND();
    g_events.clear();

    run.Press();
    const bool alerted = RunEventsUntil(
        [&] {
            return std::any_of(g_events.begin(), g_events.end(),
                               [&](const WinEvent& e) { return e.event == EVENT_SYSTEM_ALERT && e.window == label; });
        },
        5s);
    EXPECT_TRUE(alerted) << "no alert from the label after the press";
    EXPECT_FALSE(run.Dialog().IsPresented()) << "the outcome came first";
    const Accessible alert = ReadAccessible(label);
    EXPECT_EQ(alert.description, Wide("การตรวจสอบเครือข่าย"));
    // The workers' addresses are not there: the run ends as a failure within its four attempts.
    EXPECT_GT(run.WaitForOutcome(15s), 0);
    ::UnhookWinEvent(hook);
}

}  // namespace
}  // namespace pylo::test
