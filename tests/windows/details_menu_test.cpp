// The details of the network check on Windows: the item of the dialog's system menu, before the
// separator that precedes About, and the window it opens with the same report as on every
// platform, read from the native edit control. The real dialog runs on the display under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include <wx/app.h>

#include "check_details_dlg.h"
#include "check_report.h"
#include "dialog_run.h"
#include "dialog_template.h"
#include "gui_events.h"
#include "probe_run.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

std::wstring Wide(const char* utf8) { return wxString::FromUTF8(utf8).ToStdWstring(); }

struct Item {
    UINT id;
    bool separator;
    std::wstring text;
};

Item ItemAt(HMENU menu, int position)
{
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return {::GetMenuItemID(menu, position), (state & MF_SEPARATOR) != 0, text};
}

// What the details window showed in its edit control, read by a timer inside its modal loop.
std::wstring g_shown;
std::string g_report;
bool g_opened = false;

void CALLBACK ReadDetails(HWND, UINT, UINT_PTR, DWORD)
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* details = dynamic_cast<CCheckDetailsDlg*>(window);
        if (details == nullptr || !details->IsShown()) continue;
        g_opened = true;
        wchar_t text[8192] = {};
        ::GetWindowTextW(::GetDlgItem(details->GetHWND(), kIdDetailsReport), text, 8192);
        g_shown = text;
        g_report = details->Report();
        details->EndModal(1);
    }
}

TEST(DetailsOnWindows, TheSystemMenuItemBeforeAboutOpensTheReport)
{
    DialogRun shown;
    CpyloToolsDlg* const dialog = &shown.Dialog();
    RunEventsFor(5s);
    const HMENU menu = ::GetSystemMenu(dialog->GetHWND(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = ::GetMenuItemCount(menu);
    ASSERT_GE(count, 4);
    const Item about = ItemAt(menu, count - 1), beforeAbout = ItemAt(menu, count - 2),
               details = ItemAt(menu, count - 3), beforeDetails = ItemAt(menu, count - 4);
    EXPECT_EQ(about.id, kIdmAboutBox);
    EXPECT_TRUE(beforeAbout.separator);
    EXPECT_EQ(details.id, kIdmCheckDetails);
    EXPECT_EQ(details.text, Wide("รายละเอียดการตรวจสอบเครือข่าย..."));
    EXPECT_TRUE(beforeDetails.separator);
    // A multiple of 16, outside the About command's 16 .. 31 and below the system's own commands.
    EXPECT_EQ(details.id % 16, 0u);
    EXPECT_TRUE(details.id > 31 && details.id < 0xF000) << details.id;

    // A run whose intranet was refused once.
    const auto run = dialog->ProbeState().StartRun();
    ProbeRecord record;
    record.host = record.address = "127.80.0.1";
    record.port = 80;
    record.attempt[record.attemptCount++] = FailedConnectAttempt(0.5, WSAECONNREFUSED);
    std::const_pointer_cast<ProbeRun>(run)->m_intranetRecord.Publish(record);

    const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, ReadDetails);
    ::SendMessageW(dialog->GetHWND(), WM_SYSCOMMAND, details.id, 0);  // as Windows sends it when the item is chosen
    RunEventsUntil([] { return g_opened; }, 5s);
    ::KillTimer(nullptr, timer);
    ASSERT_TRUE(g_opened) << "the item opened no details window";
    const std::string expected = FormatCheckReport(dialog->CheckDetails());
    EXPECT_EQ(g_report, expected);
    // The edit control shows the same lines, which Windows ends with CR LF.
    std::wstring lines = Wide(expected.c_str());
    for (std::size_t at = lines.find(L'\n'); at != std::wstring::npos; at = lines.find(L'\n', at + 2))
        lines.replace(at, 1, L"\r\n");
    EXPECT_EQ(g_shown, lines);
    EXPECT_NE(g_report.find("ปฏิเสธการเชื่อมต่อ (connection refused)"), std::string::npos) << g_report;
}

}  // namespace
}  // namespace pylo::test
