// A click on a download link opens it in the default web browser: here a headless Chromium,
// made the default browser in private XDG folders, which then asks the real server for the file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/uiaction.h>

#include "demo_server.h"
#include "dialog_run.h"
#include "dialog_template.h"
#include "fake_browser.h"
#include "gui_events.h"
#include "screen_grab.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

// Chromium is the default browser, in private XDG folders. GIO reads them at its first use, so
// they are set up before main, ahead of the toolkit.
const FakeBrowser g_browser("exec chromium --headless --no-sandbox --disable-gpu --no-first-run"
                            " --disable-background-networking --disable-component-update --disable-sync"
                            " --disable-quic --user-data-dir=\"$(mktemp -d)\" --timeout=8000"
                            " --dump-dom \"$1\" >/dev/null 2>&1");

TEST(LinkClick, OpensTheUrlInTheDefaultBrowserWhichFetchesTheFileAndTheLinkShowsVisited)
{
    const char kHost[] = "127.81.0.1";
    DemoServer server({kHost});
    DialogRun run({kHost, "127.81.0.2"});  // the internet refused
    ASSERT_TRUE(run.OnScreen());
    ASSERT_TRUE(run.Present(10s));

    auto& agent = run.Control<wxHyperlinkCtrlBase>(kIdLinkAgent);
    const wxImage before = GrabClientArea(agent);
    EXPECT_FALSE(agent.GetVisited());
    wxUIActionSimulator mouse;
    mouse.MouseMove(agent.GetScreenRect().GetPosition() + agent.GetSize() / 2);
    RunEventsFor(100ms);
    mouse.MouseClick();

    const std::string agentPath = "GET /inventory-services/dorv_agents/Intranet-OCS-NG-Windows-Agent-Setup.exe";
    EXPECT_TRUE(RunEventsUntil([&] { return server.AccessLog().find(agentPath) != std::string::npos; }, 20s))
        << "browser opened: " << testing::PrintToString(g_browser.Opened()) << "\nserver saw:\n"
        << server.AccessLog();
    // The text reaches the browser as the link holds it, backslashes and all.
    EXPECT_EQ(g_browser.Opened(),
              std::vector<std::string>{std::string("http:\\\\") + kHost +
                                       "\\inventory-services\\dorv_agents\\Intranet-OCS-NG-Windows-Agent-Setup.exe"});
    EXPECT_TRUE(agent.GetVisited());
    mouse.MouseMove(run.Dialog().GetScreenPosition());  // no hover look in the way
    RunEventsFor(300ms);
    const wxImage after = GrabClientArea(agent);
    ASSERT_EQ(after.GetSize(), before.GetSize());
    EXPECT_NE(0, std::memcmp(after.GetData(), before.GetData(), after.GetWidth() * after.GetHeight() * 3))
        << "the link looks the same as before it was visited";
}

}  // namespace
}  // namespace pylo::test
