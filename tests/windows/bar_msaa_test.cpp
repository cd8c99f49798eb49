// The bar as Windows screen readers ask for it, through MSAA (which UI Automation also reads for
// such a control): a window on the display under Wine, its accessible object fetched the way a
// reader fetches it (AccessibleObjectFromWindow), its role, name and states read before, during
// and after a busy animation.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <wx/app.h>
#include <wx/frame.h>

#include "gui_events.h"
#include "mac_progress_ctrl.h"
#include "msaa.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

TEST(BarForScreenReaders, IsANamedProgressBarThatTakesNoFocusAndIsBusyOnlyWhileItAnimates)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bar");
    auto* bar = new CMacProgressCtrl(frame, 1003, wxPoint(10, 10), wxSize(300, 16), wxBORDER_SIMPLE);
    bar->SetLabel(wxString::FromUTF8("การตรวจสอบเครือข่าย"));
    frame->Show();
    RunEventsFor(200ms);

    const Accessible idle = ReadAccessible(bar->GetHWND());
    ASSERT_TRUE(idle.found) << "the bar has no accessible object";
    EXPECT_EQ(idle.role, ROLE_SYSTEM_PROGRESSBAR);
    EXPECT_EQ(
        idle.name,
        L"\u0E01\u0E32\u0E23\u0E15\u0E23\u0E27\u0E08\u0E2A\u0E2D\u0E1A\u0E40\u0E04\u0E23\u0E37\u0E2D\u0E02\u0E48\u0E32\u0E22");
    EXPECT_EQ(idle.states & STATE_SYSTEM_BUSY, 0);
    EXPECT_EQ(idle.states & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_INVISIBLE), 0) << std::hex << idle.states;

    bar->SetBusy(true);
    RunEventsFor(200ms);
    EXPECT_NE(ReadAccessible(bar->GetHWND()).states & STATE_SYSTEM_BUSY, 0);
    bar->SetBusy(false);
    EXPECT_EQ(ReadAccessible(bar->GetHWND()).states & STATE_SYSTEM_BUSY, 0);
    frame->Destroy();
    RunEventsFor(200ms);
}

}  // namespace
}  // namespace pylo::test
