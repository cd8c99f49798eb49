// A click on a download link opens it in the default web browser: here a headless Chromium,
// made the default browser in private XDG folders, which then asks the real server for the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/uiaction.h>

#include "demo_server.h"
#include "gui_events.h"
#include "pylotools_dlg.h"
#include "screen_grab.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Private XDG folders in which Chromium is the handler of http links. GIO reads them at its
// first use, so they are set up before main, ahead of the toolkit.
struct DefaultBrowser {
    fs::path root;

    DefaultBrowser()
    {
        char pattern[] = "/tmp/pylo-browser-XXXXXX";
        root = ::mkdtemp(pattern);
        fs::create_directories(root / "data/applications");
        fs::create_directories(root / "config");
        const fs::path launcher = root / "browser";
        std::ofstream(launcher) << "#!/bin/sh\n"
                                << "printf '%s\\n' \"$1\" >> '" << (root / "opened").string() << "'\n"
                                << "exec chromium --headless --no-sandbox --disable-gpu --no-first-run"
                                   " --disable-background-networking --disable-component-update --disable-sync"
                                   " --disable-quic --user-data-dir=\"$(mktemp -d)\" --timeout=8000"
                                   " --dump-dom \"$1\" >/dev/null 2>&1\n";
        fs::permissions(launcher, fs::perms::owner_all);
        std::ofstream(root / "data/applications/pylo-test-browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" << launcher.string() << " %u\n"
            << "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
        std::ofstream(root / "config/mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/http=pylo-test-browser.desktop\n"
            << "x-scheme-handler/https=pylo-test-browser.desktop\n";
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (root / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root / "config").c_str(), 1);
    }
    ~DefaultBrowser()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string Opened() const
    {
        std::ifstream in(root / "opened");
        std::string line;
        std::getline(in, line);
        return line;
    }
} const g_browser;

TEST(LinkClick, OpensTheUrlInTheDefaultBrowserWhichFetchesTheFileAndTheLinkShowsVisited)
{
    const char kHost[] = "127.81.0.1";
    DemoServer server({kHost});
    auto* dialog = new CpyloToolsDlg();
    CopyHost(dialog->ProbeState().m_szIntranetHost, kHost);
    CopyHost(dialog->ProbeState().m_szInternetHost, "127.81.0.2");  // refused
    dialog->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }, 5s));
    wxCommandEvent click(wxEVT_BUTTON, 1000);
    dialog->FindWindow(1000)->ProcessWindowEvent(click);
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsPresented(); }, 10s));
    RunEventsFor(300ms);

    auto& agent = dynamic_cast<wxHyperlinkCtrlBase&>(*dialog->FindWindow(1001));
    const wxImage before = GrabClientArea(agent);
    EXPECT_FALSE(agent.GetVisited());
    wxUIActionSimulator mouse;
    mouse.MouseMove(agent.GetScreenRect().GetPosition() + agent.GetSize() / 2);
    RunEventsFor(100ms);
    mouse.MouseClick();

    const std::string agentPath = "GET /inventory-services/dorv_agents/Intranet-OCS-NG-Windows-Agent-Setup.exe";
    EXPECT_TRUE(RunEventsUntil([&] { return server.AccessLog().find(agentPath) != std::string::npos; }, 20s))
        << "browser opened: " << g_browser.Opened() << "\nserver saw:\n" << server.AccessLog();
    // The text reaches the browser as the link holds it, backslashes and all.
    EXPECT_EQ(g_browser.Opened(),
              std::string("http:\\\\") + kHost + "\\inventory-services\\dorv_agents\\Intranet-OCS-NG-Windows-Agent-Setup.exe");
    EXPECT_TRUE(agent.GetVisited());
    mouse.MouseMove(dialog->GetScreenPosition());  // no hover look in the way
    RunEventsFor(300ms);
    const wxImage after = GrabClientArea(agent);
    ASSERT_EQ(after.GetSize(), before.GetSize());
    EXPECT_NE(0, std::memcmp(after.GetData(), before.GetData(), after.GetWidth() * after.GetHeight() * 3))
        << "the link looks the same as before it was visited";
    dialog->Destroy();
    RunEventsFor(50ms);
}

}  // namespace
}  // namespace pylo::test
