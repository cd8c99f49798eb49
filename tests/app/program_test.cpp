// The real pylotools program on the display, driven from outside as a person would drive it:
// keys, the close box, the context menu, Ctrl-C. Each test runs in private namespaces, where the
// built-in server addresses are made local and served by real peers.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <iostream>
#include <thread>

#include "break_messages.h"
#include "clipboard_manager.h"
#include "demo_server.h"
#include "fake_browser.h"
#include "local_addresses.h"
#include "loopback_peer.h"
#include "program_on_display.h"
#include "silent_peer.h"
#include "wait_until.h"
#include "x11_client.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

TEST(Program, EndsWithStatusZeroByTheExitButtonEnterEscOrTheCloseBox)
{
    const struct {
        const char* name;
        std::function<void(ProgramOnDisplay&)> close;
    } cases[] = {
        {"Enter: the exit button is the default", [](ProgramOnDisplay& p) { p.X().PressKey("Return"); }},
        {"Space on the focused exit button", [](ProgramOnDisplay& p) { p.X().PressKey("space"); }},
        {"Esc", [](ProgramOnDisplay& p) { p.X().PressKey("Escape"); }},
        {"the close box", [](ProgramOnDisplay& p) { p.X().RequestClose(p.Window()); }},
    };
    for (const auto& c : cases) {
        ProgramOnDisplay program(BuiltProgram(PYLO_PROGRAM));
        c.close(program);
        EXPECT_EQ(program.Process().WaitForExit(5s), 0) << c.name;
    }
}

// Waits up to `limit` until the servers have seen `count` requests; says whether they have.
bool WaitForRequests(const DemoServer& servers, std::size_t count, std::chrono::milliseconds limit)
{
    return WaitUntil([&] { return servers.Requests() >= count; }, limit);
}

TEST(Program, TabThenSpaceRunsBothProbesAndTheKeyboardStillWorksAfterwards)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    DemoServer servers({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    ProgramOnDisplay program(BuiltProgram(PYLO_PROGRAM));
    program.PressShowFiles();
    EXPECT_TRUE(WaitForRequests(servers, 8, 10s)) << servers.AccessLog();
    EXPECT_NE(servers.AccessLog().find("HEAD // HTTP/1.1"), std::string::npos);
    // The pressed button is disabled by the presentation; Esc must still reach the dialog.
    std::this_thread::sleep_for(500ms);
    program.X().PressKey("Escape");
    EXPECT_EQ(program.Process().WaitForExit(5s), 0);
}

TEST(Program, TheKeyboardStaysInTheDialogWhereverTheFocusWasWhenTheResultsCame)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    const struct {
        const char* name;
        // Runs after the press, while the probes run; returns an About box to close, or 0.
        std::function<unsigned long(ProgramOnDisplay&)> meanwhile;
    } cases[] = {
        {"on the pressed button, which the presentation disables", [](ProgramOnDisplay&) { return 0ul; }},
        {"in the text box, which the presentation hides",
         [](ProgramOnDisplay& p) {
             p.X().PressKey("Tab");
             return 0ul;
         }},
        {"in the About box, over the pressed button",
         [](ProgramOnDisplay& p) {
             p.X().PressKey("Menu");
             std::this_thread::sleep_for(500ms);
             p.X().PressKey("Down");
             p.X().PressKey("Return");
             return p.WaitForAboutBox(5s).value_or(0);
         }},
    };
    for (const auto& c : cases) {
        DemoServer servers({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
        ProgramOnDisplay program(BuiltProgram(PYLO_PROGRAM));
        program.PressShowFiles();
        const unsigned long about = c.meanwhile(program);
        ASSERT_TRUE(WaitForRequests(servers, 8, 10s)) << c.name << "\n" << servers.AccessLog();
        std::this_thread::sleep_for(500ms);  // the results are presented
        if (about != 0) {
            program.X().PressKey("Return");  // OK
            ASSERT_TRUE(program.WaitUntilUnmapped(about, 5s)) << c.name;
            program.X().Focus(program.Window());  // as a window manager does when a transient closes
            std::this_thread::sleep_for(300ms);
        }
        program.X().PressKey("Escape");
        EXPECT_EQ(program.Process().WaitForExit(5s), 0) << c.name << "\n" << program.Process().Errors();
    }
}

TEST(Program, StartedWithStandardOutputClosedItStillPresentsAndEnds)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    const struct {
        const char* name;
        bool ctrlC;  // the first break's message goes to standard output
        // The intranet's one attempt: the probe's note of what its drain read goes there too.
        std::vector<Step> intranet;
    } cases[] = {
        {"a break's message", true, {Step::Reply(HttpResponse(200))}},
        {"a drain's note", false, {Step::ReplyThenStream(HttpResponse(200), 5500ms)}},
    };
    for (const auto& c : cases) {
        LoopbackPeer intranet(PYLO_INTRANET_HOST, 80, c.intranet);  // the internet refuses
        ProgramOnDisplay program(BuiltProgram(PYLO_PROGRAM).Without({1}));
        program.PressShowFiles();
        ASSERT_TRUE(intranet.WaitForRequests(1, 5s)) << c.name;
        if (c.ctrlC) program.Process().Signal(SIGINT);
        std::this_thread::sleep_for(7s);  // presented, and the note written
        program.X().PressKey("Escape");
        EXPECT_EQ(program.Process().WaitForExit(5s), 0) << c.name << "\n" << program.Process().Errors();
    }
}

TEST(Program, AStandardOutputThatNobodyReadsHoldsNoProbe)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    const FakeBrowser browser;
    // Each server's first answer falls silent past the silence limit and then streams: the
    // drain reads it and notes each read on standard output, a pipe here that is full already.
    const std::vector<Step> script = {Step::ReplyThenStream(HttpResponse(200), 5500ms), Step::Reply(HttpResponse(200)),
                                      Step::Reply(HttpResponse(200)), Step::Reply(HttpResponse(200))};
    LoopbackPeer intranet(PYLO_INTRANET_HOST, 80, script);
    LoopbackPeer internet(PYLO_INTERNET_HOST, 80, script);
    ProgramOnDisplay program(BuiltProgram(PYLO_PROGRAM).With(ChildProcess::Streams::FullOutput));
    program.PressShowFiles();
    ASSERT_TRUE(intranet.WaitForRequests(4, 30s) && internet.WaitForRequests(4, 5s))
        << "a probe waits on standard output\n"
        << program.Process().Errors();
    std::this_thread::sleep_for(500ms);  // presented: the focus is on the first link
    program.X().PressKey("space");
    const auto opened = browser.WaitForOpened(1, 10s);
    ASSERT_EQ(opened.size(), 1u) << "no outcome";
    EXPECT_NE(opened[0].find("Internet-OCS-NG-Windows-Agent-Setup.exe"), std::string::npos) << opened[0];
    program.X().PressKey("Escape");
    EXPECT_EQ(program.Process().WaitForExit(5s), 0) << program.Process().Errors();
}

TEST(Program, ALinkOpensTheBrowserWithTheEnvironmentTheUserStartedTheToolWith)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    ::unsetenv("GDK_GL");  // the tool sets it for its own toolkit only
    const FakeBrowser browser;
    DemoServer servers({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    ProgramOnDisplay program(BuiltProgram(PYLO_PROGRAM));
    program.PressShowFiles();
    ASSERT_TRUE(WaitForRequests(servers, 8, 10s)) << servers.AccessLog();
    std::this_thread::sleep_for(500ms);  // presented: the focus is on the first link
    program.X().PressKey("space");
    const auto opened = browser.WaitForOpened(1, 10s);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("Internet-OCS-NG-Windows-Agent-Setup.exe"), std::string::npos) << opened[0];
    const std::string environment = browser.Environment();
    EXPECT_NE(environment.find("\nDISPLAY="), std::string::npos) << environment;
    EXPECT_EQ(environment.find("GDK_GL="), std::string::npos) << environment;
    program.X().PressKey("Escape");
    EXPECT_EQ(program.Process().WaitForExit(5s), 0);
}

TEST(Program, ClosedInTheMiddleOfARunEndsAtOnceWithStatusZero)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    // Both connects wait for their 21 s limit: the probes are in the middle of an attempt.
    SilentPeer intranet(PYLO_INTRANET_HOST, 80);
    SilentPeer internet(PYLO_INTERNET_HOST, 80);
    ProgramOnDisplay program(BuiltProgram(PYLO_PROGRAM));
    program.PressShowFiles();
    std::this_thread::sleep_for(1s);
    const auto closed = std::chrono::steady_clock::now();
    program.X().RequestClose(program.Window());
    EXPECT_EQ(program.Process().WaitForExit(5s), 0) << program.Process().Errors();
    EXPECT_LT(std::chrono::steady_clock::now() - closed, 1s);
}

TEST(Program, AFirstCtrlCStopsTheRunAndASecondEndsTheProgramWithStatusOne)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    DemoServer servers({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    ProgramOnDisplay program(BuiltProgram(PYLO_PROGRAM));
    program.PressShowFiles();
    ASSERT_TRUE(WaitForRequests(servers, 1, 5s));
    program.Process().Signal(SIGINT);
    ASSERT_TRUE(program.Process().WaitForOutput("Control-C\n", 5s)) << program.Process().Output();
    // The probes stop after their current attempt: no second request reaches either server.
    std::this_thread::sleep_for(1500ms);
    EXPECT_LE(servers.Requests(), 2u) << servers.AccessLog();
    EXPECT_TRUE(program.X().IsMapped(program.Window()));  // the first break leaves it running
    program.Process().Signal(SIGINT);
    EXPECT_EQ(program.Process().WaitForExit(5s), 1);
    EXPECT_NE(program.Process().Output().find(kSecondBreakMessage), std::string::npos) << program.Process().Output();
}

TEST(Program, TheContextMenuOpensTheAboutBoxCentredOverTheDialogAndEscClosesIt)
{
    const struct {
        const char* name;
        std::function<void(ProgramOnDisplay&, const X11Client::Geometry&)> open;
    } ways[] = {
        {"right click on the dialog's face",
         [](ProgramOnDisplay& p, const X11Client::Geometry& dialog) { p.X().ClickAt(dialog.x + 8, dialog.y + 8, 3); }},
        {"the Menu key", [](ProgramOnDisplay& p, const X11Client::Geometry&) { p.X().PressKey("Menu"); }},
    };
    for (const auto& way : ways) {
        ProgramOnDisplay program(BuiltProgram(PYLO_PROGRAM));
        const auto dialog = program.X().GeometryOf(program.Window());
        way.open(program, dialog);
        std::this_thread::sleep_for(500ms);
        program.X().PressKey("Up");  // About is the last item: Up reaches it from no item or the first
        program.X().PressKey("Return");
        const auto about = program.WaitForAboutBox(5s);
        ASSERT_TRUE(about) << way.name;
        const auto box = program.X().GeometryOf(*about);
        EXPECT_NEAR(box.x + box.width / 2, dialog.x + dialog.width / 2, 2) << way.name;
        EXPECT_NEAR(box.y + box.height / 2, dialog.y + dialog.height / 2, 2) << way.name;
        X11Client::SaveScreenshot(PYLO_SCREENSHOT_DIR "/pylo-about.png", *about);
        program.X().Focus(*about);
        std::this_thread::sleep_for(300ms);
        program.X().PressKey("Escape");
        EXPECT_TRUE(program.WaitUntilUnmapped(*about, 5s)) << way.name;
        EXPECT_TRUE(program.X().IsMapped(program.Window())) << way.name;
        program.X().RequestClose(program.Window());
        EXPECT_EQ(program.Process().WaitForExit(5s), 0) << way.name;
    }
}

// What the clipboard holds as text, read as another program pastes it.
std::string ClipboardText()
{
    ChildProcess xsel({"xsel", "--clipboard", "--output"});
    xsel.WaitForExit(5s);
    return xsel.Output();
}

// The desktop's clipboard manager for one case: a stand-in of the test's own, or a real one from
// Debian, xfce4-clipman, started afresh and taken to be there once it owns CLIPBOARD_MANAGER.
// Started so, without a desktop session, xfce4-clipman never answers a request to keep the
// clipboard, and keeps the text all the same: it reads the clipboard as soon as it changes.
class ClipboardManager {
public:
    explicit ClipboardManager(std::optional<StandInClipboardManager::Answers> standIn)
    {
        if (standIn) {
            m_standIn.emplace(*standIn);
            return;
        }
        m_real.emplace(std::vector<std::string>{"xfce4-clipman"}, ChildProcess::Streams::Unread);
        X11Client x;
        if (!WaitUntil([&] { return x.HasSelectionOwner("CLIPBOARD_MANAGER"); }, 10s))
            throw std::runtime_error("xfce4-clipman does not take CLIPBOARD_MANAGER: " + m_real->Errors());
    }
    // The stand-in's count of requests to keep the clipboard; the real one's is not known.
    std::optional<int> SaveRequests() const
    {
        return m_standIn ? std::optional<int>(m_standIn->SaveRequests()) : std::nullopt;
    }

private:
    std::optional<StandInClipboardManager> m_standIn;
    std::optional<ChildProcess> m_real;
};

// Copy in the details window, by its button or by Ctrl+C in the report, then Esc and Esc, as
// anyone leaves: the program ends within two seconds of its last window closing whatever the
// desktop's clipboard manager does, and where the manager keeps a copy, the text copied is still
// on the clipboard after the program has ended.
TEST(Program, CopiedDetailsNeverHoldTheProgramsEndAndOutliveItWhereAManagerKeepsThem)
{
    using Answers = StandInClipboardManager::Answers;
    const auto button = [](ProgramOnDisplay& p) {
        p.X().PressKey("Tab");  // from the report to Copy
        p.X().PressKey("space");
    };
    const auto keys = [](ProgramOnDisplay& p) {
        p.X().PressKeyWith("Control_L", "a");
        p.X().PressKeyWith("Control_L", "c");
    };
    const struct {
        const char* name;
        std::optional<Answers> standIn;  // none: xfce4-clipman
        std::function<void(ProgramOnDisplay&)> copy;
        bool outlives;  // the copied text is on the clipboard after the end
    } cases[] = {
        {"Copy, a clipboard manager that never answers", Answers::Never, button, false},
        {"Copy, a clipboard manager that keeps the text", Answers::KeepsTheText, button, true},
        {"Copy, xfce4-clipman", std::nullopt, button, true},
        {"Ctrl+C, a clipboard manager that never answers", Answers::Never, keys, false},
        {"Ctrl+C, a clipboard manager that keeps the text", Answers::KeepsTheText, keys, true},
    };
    for (const auto& c : cases) {
        ClipboardManager manager(c.standIn);
        ProgramOnDisplay program(BuiltProgram(PYLO_PROGRAM));
        program.X().PressKey("Menu");  // its first item, the details, is selected
        std::this_thread::sleep_for(500ms);
        program.X().PressKey("Return");
        const auto details = program.X().WaitForWindow(program.Instance(), "รายละเอียดการตรวจสอบเครือข่าย", 5s);
        ASSERT_TRUE(details) << c.name << ": no details window";
        program.X().Focus(*details);  // as a window manager does with a new window
        std::this_thread::sleep_for(300ms);
        c.copy(program);
        std::string copied;
        EXPECT_TRUE(WaitUntil(
            [&] {
                copied = ClipboardText();
                return copied.find("ยังไม่ได้ตรวจสอบเครือข่าย (no check has run yet)") != std::string::npos;
            },
            5s))
            << c.name << ": " << copied;

        program.X().PressKey("Escape");
        ASSERT_TRUE(program.WaitUntilUnmapped(*details, 5s)) << c.name;
        program.X().Focus(program.Window());  // as a window manager does when a transient closes
        std::this_thread::sleep_for(300ms);
        program.X().PressKey("Escape");
        ASSERT_TRUE(program.WaitUntilUnmapped(program.Window(), 5s)) << c.name;
        const auto closed = std::chrono::steady_clock::now();
        EXPECT_EQ(program.Process().WaitForExit(5s), 0) << c.name << "\n" << program.Process().Errors();
        const auto ended = std::chrono::steady_clock::now() - closed;
        EXPECT_LT(ended, 2s) << c.name;
        std::cout << c.name << ": ended " << std::chrono::duration_cast<std::chrono::milliseconds>(ended).count()
                  << " ms after its last window closed\n";
        if (const auto requests = manager.SaveRequests()) {
            EXPECT_EQ(*requests, 1) << c.name;
        }
        if (c.outlives) {
            EXPECT_EQ(ClipboardText(), copied) << c.name;
        }
    }
}

TEST(Program, LeavesNoFileInAnEmptyHome)
{
    char pattern[] = "/tmp/pylo-home-XXXXXX";
    const std::filesystem::path home = ::mkdtemp(pattern);
    ::setenv("HOME", home.c_str(), 1);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        ::unsetenv(variable);
    {
        ProgramOnDisplay program(BuiltProgram(PYLO_PROGRAM));
        program.X().PressKey("Return");
        ASSERT_EQ(program.Process().WaitForExit(5s), 0);
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) left.push_back(entry.path().string());
    EXPECT_TRUE(left.empty()) << testing::PrintToString(left);
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace pylo::test
