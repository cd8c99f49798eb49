// The Windows build of the dialog program under Wine on the X display, driven from outside as a
// person would drive it: the real system menu with its About item, a press against real servers
// (nginx on the built-in addresses, made local in the test's own network namespace), Esc. Wine
// draws the native Win32 controls, the title bar and the menus itself. Screenshots are saved in
// the build folder to be looked at: Thai texts, layout, the About box, the presented links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "demo_server.h"
#include "fake_browser.h"
#include "local_addresses.h"
#include "program_on_display.h"
#include "wait_until.h"
#include "x11_client.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

// Whatever Wine does in answer to a key or a click, within this.
constexpr auto kReaction = 10s;
// Four attempts one second apart on each server, then the presentation; generous for a loaded machine.
constexpr auto kProbeRun = 30s;

std::string Screenshot(const char* name) { return std::string(PYLO_SCREENSHOT_DIR) + "/" + name; }

// Blue ink, as the links and the internet network label are drawn: blue well above red and
// green. The face, the black texts and their grey anti-aliased edges are none of it.
bool BlueInk(int r, int g, int b) { return b >= 100 && b - std::max(r, g) >= 60; }

// The parts of the dialog's window (Wine draws its frame and title bar inside it), as fractions:
// the network label at the bottom left, below the progress bar and left of the exit button; the
// content area, where the links and the instruction line take the introductory text's place.
struct Part {
    double left, top, right, bottom;
};
constexpr Part kNetworkLabel{0.02, 0.895, 0.47, 0.99};
constexpr Part kContentArea{0.05, 0.10, 0.95, 0.60};

// Red ink, as the network label is drawn after a failure.
bool RedInk(int r, int g, int b) { return r >= 100 && r - std::max(g, b) >= 60; }

// How many pixels of `part` of the picture are ink of that kind.
int InkIn(const X11Client::Pixels& picture, const Part& part, bool (*ink)(int, int, int) = BlueInk)
{
    const int left = static_cast<int>(part.left * picture.width), right = static_cast<int>(part.right * picture.width);
    const int top = static_cast<int>(part.top * picture.height),
              bottom = static_cast<int>(part.bottom * picture.height);
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const unsigned char* p = picture.At(x, y);
            count += ink(p[0], p[1], p[2]) ? 1 : 0;
        }
    return count;
}

// pylotools.exe of the Windows build.
ProgramStart WindowsProgram() { return ProgramUnderWine(PYLO_WINE64, PYLO_PROGRAM_EXE); }

// Makes `browser` the default browser of the Wine prefix: Wine hands http addresses to the Unix
// browsers named in its registry.
void MakeWinesBrowser(const FakeBrowser& browser)
{
    const std::string command = std::string(PYLO_WINE64) +
                                " reg.exe add 'HKCU\\Software\\Wine\\WineBrowser' /v Browsers /d '" +
                                browser.Program().string() + "' /f >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot set Wine's browser");
}

class WineDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            GTEST_SKIP() << "no X display (DISPLAY is empty): the dialog under Wine needs one";
    }
};

TEST_F(WineDialog, TheSystemMenuEndsWithTheAboutItemWhichOpensTheAboutBoxCentredOverTheDialog)
{
    ProgramOnDisplay program(WindowsProgram());
    X11Client::SaveScreenshot(Screenshot("wine-idle.png"), program.Window());
    const struct {
        const char* name;
        std::function<void(ProgramOnDisplay&, const X11Client::Geometry&)> open;
    } ways[] = {
        {"Alt+Space", [](ProgramOnDisplay& p, const X11Client::Geometry&) { p.X().PressKeyWith("Alt_L", "space"); }},
        // Wine's title bar: a strip of its caption's height at the top of the window.
        {"a right click on the title bar",
         [](ProgramOnDisplay& p, const X11Client::Geometry& dialog) {
             p.X().ClickAt(dialog.x + dialog.width / 2, dialog.y + 12, 3);
         }},
    };
    std::optional<X11Client::Geometry> systemMenu;
    for (const auto& way : ways) {
        const auto dialog = program.Geometry();
        way.open(program, dialog);
        const auto menu = program.X().WaitForPopup(program.Instance(), kReaction);
        ASSERT_TRUE(menu) << way.name << ": no menu opened";
        if (!systemMenu) {
            systemMenu = menu->place;  // Alt+Space opens the system menu and nothing else
            X11Client::SaveScreenshot(Screenshot("wine-system-menu.png"), menu->window);
        } else {
            // Not a menu of the program's own (a context menu) in its place.
            EXPECT_EQ(menu->place.width, systemMenu->width) << way.name << ": not the system menu";
            EXPECT_EQ(menu->place.height, systemMenu->height) << way.name << ": not the system menu";
        }
        // Up from the top of the menu, or from no selection, selects the last item.
        program.X().PressKey("Up");
        program.X().PressKey("Return");
        const auto about = program.WaitForAboutBox(kReaction);
        ASSERT_TRUE(about) << way.name << ": the last item did not open the About box";
        const auto box = program.X().GeometryOf(*about);
        EXPECT_NEAR(box.x + box.width / 2, dialog.x + dialog.width / 2, 2) << way.name;
        EXPECT_NEAR(box.y + box.height / 2, dialog.y + dialog.height / 2, 2) << way.name;
        if (&way == &ways[0]) X11Client::SaveScreenshot(Screenshot("wine-about.png"), *about);
        program.X().Focus(*about);
        program.X().PressKey("Escape");
        EXPECT_TRUE(program.WaitUntilUnmapped(*about, kReaction)) << way.name;
        EXPECT_TRUE(program.X().IsMapped(program.Window())) << way.name;
        program.X().Focus(program.Window());
    }
    program.X().PressKey("Escape");
    EXPECT_EQ(program.Process().WaitForExit(kReaction), 0) << program.Process().Errors();
}

// The manifest asks for each monitor's DPI (version 2) and, where the system knows no such thing
// (Windows before 10 1703; Wine), for the system's DPI: at a system scale of 150 % the dialog
// opens laid out at it, half as wide again as at 100 % (its height also takes the title bar that
// Wine draws, which grows less).
TEST_F(WineDialog, WhereEachMonitorsDpiIsUnknownTheDialogOpensAtTheSystemsDpi)
{
    const auto openAndClose = [](const char* screenshot) {
        ProgramOnDisplay program(WindowsProgram());
        const X11Client::Geometry size = program.Geometry();
        X11Client::SaveScreenshot(Screenshot(screenshot), program.Window());
        program.X().PressKey("Escape");
        EXPECT_EQ(program.Process().WaitForExit(kReaction), 0) << program.Process().Errors();
        return size;
    };
    const X11Client::Geometry at96 = openAndClose("wine-96-dpi.png");
    const std::string setting = std::string(PYLO_WINE64) +
                                " reg.exe add 'HKCU\\Control Panel\\Desktop' /v LogPixels /t REG_DWORD /d 144 /f"
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(setting.c_str()), 0) << "cannot set Wine's DPI";
    const X11Client::Geometry at144 = openAndClose("wine-144-dpi.png");
    EXPECT_NEAR(at144.width, 1.5 * at96.width, 0.03 * at96.width) << at96.width << " wide at 96 dpi";
}

TEST_F(WineDialog, TabSpaceProbesBothServersPresentsTheLinksAndEscEndsWithStatusZero)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    DemoServer servers({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    ProgramOnDisplay program(WindowsProgram());
    const auto dialog = program.Geometry();
    const X11Client::Pixels idle = program.X().Grab(dialog);
    ASSERT_EQ(InkIn(idle, kNetworkLabel), 0) << "the network label is not empty at the start";
    ASSERT_EQ(InkIn(idle, kContentArea), 0) << "a link shows at the start";

    program.PressShowFiles();
    // The links, and the internet server's dark blue name in the network label (its fill comes
    // last). Wine paints the controls one after the other: wait for both.
    X11Client::Pixels presented;
    WaitUntil(
        [&] {
            presented = program.X().Grab(dialog);
            return InkIn(presented, kNetworkLabel) > 0 && InkIn(presented, kContentArea) > 0;
        },
        kProbeRun);
    X11Client::SaveScreenshot(Screenshot("wine-presented.png"), program.Window());
    EXPECT_GT(InkIn(presented, kNetworkLabel), 0) << "no network label after " << servers.Requests() << " requests";
    EXPECT_GT(InkIn(presented, kContentArea), 0) << "no links after " << servers.Requests() << " requests";

    // Each worker's four attempts, each from the address it was sent to.
    ASSERT_TRUE(WaitUntil([&] { return servers.Requests() >= 8; }, kProbeRun)) << servers.AccessLog();
    const std::string log = servers.AccessLog();
    for (const std::string address : {PYLO_INTRANET_HOST, PYLO_INTERNET_HOST}) {
        std::istringstream lines(log);
        int heads = 0;
        for (std::string line; std::getline(lines, line);)
            heads += line.starts_with(address + " ") && line.find("\"HEAD // HTTP/1.1\"") != std::string::npos;
        EXPECT_EQ(heads, 4) << address << "\n" << log;
    }

    // The pressed button is disabled by the presentation; Esc still reaches the dialog.
    program.X().PressKey("Escape");
    EXPECT_EQ(program.Process().WaitForExit(kReaction), 0) << program.Process().Errors();
}

// The text box's menu is the dialog's system menu, whose last item is About, opened where the box
// is: under it from the keyboard, at the pointer for a right click; not the edit control's own.
TEST_F(WineDialog, TheTextBoxsMenuIsTheSystemMenuOpenedAtTheBox)
{
    ProgramOnDisplay program(WindowsProgram());
    const struct {
        const char* name;
        bool mouse;
    } ways[] = {
        {"Shift+F10 in the text box", false},  // first: from the exit button, two tabs reach the box
        {"a right click in the text box", true},
    };
    std::vector<X11Client::Geometry> opened;
    for (const auto& way : ways) {
        const auto dialog = program.Geometry();
        // The box's middle: a third of the way down the window, title bar included.
        const int x = dialog.x + dialog.width / 2, y = dialog.y + dialog.height * 3 / 10;
        if (way.mouse) {
            program.X().ClickAt(x, y, 3);
        } else {
            program.X().PressKey("Tab");
            program.X().PressKey("Tab");
            program.X().PressKeyWith("Shift_L", "F10");
        }
        const auto menu = program.X().WaitForPopup(program.Instance(), kReaction);
        ASSERT_TRUE(menu) << way.name << ": no menu opened";
        opened.push_back(menu->place);
        if (way.mouse) {
            EXPECT_NEAR(menu->place.x, x, 4) << way.name;
            EXPECT_NEAR(menu->place.y, y, 4) << way.name;
        } else {  // under the box's left end
            EXPECT_GT(menu->place.y, y) << way.name;
            EXPECT_LT(menu->place.y, dialog.y + dialog.height / 2) << way.name;
            EXPECT_LT(menu->place.x, dialog.x + dialog.width / 10) << way.name;
        }
        program.X().PressKey("End");  // the last item, About, whatever is selected
        program.X().PressKey("Return");
        const auto about = program.X().WaitForWindow(program.Instance(), kAboutTitle, kReaction);
        ASSERT_TRUE(about) << way.name << ": the last item did not open the About box";
        program.X().Focus(*about);
        program.X().PressKey("Escape");
        ASSERT_TRUE(WaitUntil([&] { return !program.X().IsMapped(*about); }, kReaction)) << way.name;
        program.X().Focus(program.Window());
        std::this_thread::sleep_for(300ms);
    }
    // The same menu as Alt+Space opens, the system menu.
    program.X().PressKeyWith("Alt_L", "space");
    const auto system = program.X().WaitForPopup(program.Instance(), kReaction);
    ASSERT_TRUE(system) << "no system menu";
    for (std::size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i].width, system->place.width) << ways[i].name << ": not the system menu";
        EXPECT_EQ(opened[i].height, system->place.height) << ways[i].name << ": not the system menu";
    }
    // Closed by its About item: Esc would leave Wine's window in menu mode.
    program.X().PressKey("End");
    program.X().PressKey("Return");
    const auto about = program.X().WaitForWindow(program.Instance(), kAboutTitle, kReaction);
    ASSERT_TRUE(about);
    program.X().Focus(*about);
    program.X().PressKey("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !program.X().IsMapped(*about); }, kReaction));
    program.X().Focus(program.Window());
    std::this_thread::sleep_for(300ms);
    program.X().PressKey("Escape");
    EXPECT_EQ(program.Process().WaitForExit(kReaction), 0) << program.Process().Errors();
}

// The edit box is multi-line, and wx lets such a box keep Enter for itself; the dialog passes it on
// to the default button, the exit, as an edit box without "want return" does. After a failure the
// focus is on the exit button, where no key edits the message.
TEST_F(WineDialog, EnterInTheTextBoxOrAfterAFailureEndsTheProgramWithStatusZero)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});  // nothing listens: both refuse
    const struct {
        const char* name;
        bool failFirst;
        std::vector<const char*> keys;  // the last with Shift held down, where `shifted`
        bool shifted;
    } cases[] = {
        {"before a run, Tab, Tab to the text box, Enter", false, {"Tab", "Tab", "Return"}, false},
        {"after a failure, Enter", true, {"Return"}, false},
        {"after a failure, Tab to the text box, Enter", true, {"Tab", "Return"}, false},
        {"Shift+Enter in the text box breaks a line: the program stays", false, {"Tab", "Tab", "Return"}, true},
    };
    for (const auto& c : cases) {
        ProgramOnDisplay program(WindowsProgram());
        if (c.failFirst) {
            program.X().PressKey("Tab");
            program.X().PressKey("space");
            const auto dialog = program.Geometry();
            ASSERT_TRUE(
                WaitUntil([&] { return InkIn(program.X().Grab(dialog), kNetworkLabel, RedInk) > 0; }, kProbeRun))
                << c.name << ": no failure shown";
            std::this_thread::sleep_for(300ms);
        }
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            if (c.shifted && i + 1 == c.keys.size())
                program.X().PressKeyWith("Shift_L", c.keys[i]);
            else
                program.X().PressKey(c.keys[i]);
        }
        if (c.shifted) {
            EXPECT_FALSE(program.Process().WaitForExit(2s)) << c.name;
            program.X().PressKey("Escape");
        }
        EXPECT_EQ(program.Process().WaitForExit(kReaction), 0) << c.name << "\n" << program.Process().Errors();
    }
}

// The presentation disables the focused button while the About box is up: when the box closes,
// the dialog's focus is on the first link, so Space opens it and the program stays.
TEST_F(WineDialog, AResultThatArrivesWhileTheAboutBoxIsOpenLeavesTheFocusOnTheFirstLink)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    DemoServer servers({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    FakeBrowser browser;
    MakeWinesBrowser(browser);
    ProgramOnDisplay program(WindowsProgram());
    program.PressShowFiles();
    program.X().PressKeyWith("Alt_L", "space");
    ASSERT_TRUE(program.X().WaitForPopup(program.Instance(), kReaction)) << "no system menu";
    program.X().PressKey("End");  // the last item, About, whatever the menu has selected
    program.X().PressKey("Return");
    const auto about = program.WaitForAboutBox(kReaction);
    ASSERT_TRUE(about) << "no About box";
    ASSERT_TRUE(WaitUntil([&] { return servers.Requests() >= 8; }, kProbeRun)) << servers.AccessLog();
    std::this_thread::sleep_for(500ms);  // presented behind the box
    program.X().Focus(*about);
    program.X().PressKey("Return");  // OK
    ASSERT_TRUE(program.WaitUntilUnmapped(*about, kReaction));
    program.X().Focus(program.Window());
    std::this_thread::sleep_for(300ms);
    program.X().PressKey("space");
    const auto opened = browser.WaitForOpened(1, kReaction);
    ASSERT_EQ(opened.size(), 1u) << "Space opened nothing; the program "
                                 << (program.Process().WaitForExit(1ms) ? "ended" : "still runs");
    EXPECT_NE(opened[0].find("Internet-OCS-NG-Windows-Agent-Setup.exe"), std::string::npos) << opened[0];
    ASSERT_FALSE(program.Process().WaitForExit(1s)) << "Space on the link ended the program";
    program.X().PressKey("Escape");
    EXPECT_EQ(program.Process().WaitForExit(kReaction), 0) << program.Process().Errors();
}

TEST_F(WineDialog, EnterOnAFocusedLinkOpensItInTheDefaultBrowserAndTabPassesTheBarBy)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    DemoServer servers({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    FakeBrowser browser;
    MakeWinesBrowser(browser);
    ProgramOnDisplay program(WindowsProgram());
    const auto dialog = program.Geometry();
    program.PressShowFiles();
    ASSERT_TRUE(WaitUntil([&] { return InkIn(program.X().Grab(dialog), kContentArea) > 0; }, kProbeRun))
        << "no links after " << servers.Requests() << " requests";
    std::this_thread::sleep_for(500ms);  // Wine paints the links one after the other

    // The presentation puts the focus on the first link, 1001. In template order the next tab stop
    // is link 1005; between them lies the bar (1003), which must take no focus: an Enter on it
    // would reach the exit button, the default button, and end the program.
    const char* const files[] = {"Internet-OCS-NG-Windows-Agent-Setup.exe", "dorv_pylo.exe"};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        if (i > 0) program.X().PressKey("Tab");
        program.X().PressKey("Return");
        const auto opened = browser.WaitForOpened(i + 1, kReaction);
        ASSERT_EQ(opened.size(), i + 1) << "Enter on tab stop " << i + 1 << " opened nothing; the program "
                                        << (program.Process().WaitForExit(1ms) ? "ended" : "still runs");
        EXPECT_NE(opened.back().find(PYLO_INTERNET_HOST), std::string::npos) << opened.back();
        EXPECT_NE(opened.back().find(files[i]), std::string::npos) << opened.back();
        ASSERT_FALSE(program.Process().WaitForExit(1s)) << "Enter on a link ended the program";
    }
    X11Client::SaveScreenshot(Screenshot("wine-link-opened.png"), program.Window());
    program.X().PressKey("Escape");
    EXPECT_EQ(program.Process().WaitForExit(kReaction), 0) << program.Process().Errors();
}

}  // namespace
}  // namespace pylo::test
