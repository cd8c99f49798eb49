// The real program as a keyboard user and a screen-reader user meet it: keys through XTEST, and
// its accessibility tree read over AT-SPI as Orca reads it, on an accessibility bus of the test's
// own (tests/support/a11y-session-run). Each test runs in private namespaces, where the built-in
// server addresses are made local and served by real peers, and a default browser of the test's
// own writes down every address it is asked to open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "child_process.h"
#include "demo_server.h"
#include "fake_browser.h"
#include "far_network.h"
#include "local_addresses.h"
#include "program_on_display.h"
#include "screen_reader.h"
#include "silent_peer.h"
#include "text_contrast.h"
#include "wait_until.h"
#include "x11_client.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Node = ScreenReader::Node;
using Tree = std::vector<Node>;

constexpr char kApplication[] = "pylotools";  // its name on the accessibility bus
constexpr char kExit[] = "ออกจากโปรแกรม";
constexpr char kShowFiles[] = "แสดงไฟล์สำหรับติดตั้ง";
constexpr char kBarName[] = "การตรวจสอบเครือข่าย";
constexpr char kInstruction[] = "กรุณาดาวน์โหลดและติดตั้งไฟล์ตามลำดับ";
constexpr char kInternetLabel[] = "เครือข่ายภายนอก ";
constexpr char kIntroName[] = "คำอธิบาย";
constexpr char kBusyChanged[] = "object:state-changed:busy";
constexpr char kNoNetworkLabel[] = "ไม่สามารถเชื่อมต่อเครือข่าย ";
constexpr char kDetailsTitle[] = "รายละเอียดการตรวจสอบเครือข่าย";
constexpr char kPylo[] = "pyloTools ";  // the report's first line

// The links of the internet server, which wins when both answer, in template order (1001, 1005, 1006).
struct Link {
    const char* text;
    const char* tooltip;
    const char* file;
};
constexpr Link kLinks[] = {
    {"โปรแกรม pylo agent", "กรุณาติดตั้งเป็นลำดับแรก Internet-OCS-NG-Windows-Agent-Setup.exe",
     "Internet-OCS-NG-Windows-Agent-Setup.exe"},
    {"โปรแกรม dorv's pylo interface", "กรุณาติดตั้งเป็นลำดับที่สอง dorv_pylo.exe", "dorv_pylo.exe"},
    {"คู่มือการติดตั้งและใช้งาน", "กรุณาอ่านคู่มือก่อนติดตั้ง dorv_pylo_installation_manual.pdf", "dorv_pylo_installation_manual.pdf"},
};

std::string InternetUrl(const Link& link)
{
    return std::string("http:\\\\") + PYLO_INTERNET_HOST + "\\inventory-services\\dorv_agents\\" + link.file;
}

const Node* Find(const Tree& tree, const std::function<bool(const Node&)>& matches)
{
    const auto found = std::find_if(tree.begin(), tree.end(), matches);
    return found != tree.end() ? &*found : nullptr;
}
const Node* Named(const Tree& tree, const std::string& name)
{
    return Find(tree, [&](const Node& node) { return node.name == name; });
}
const Node* WithRole(const Tree& tree, const std::string& role)
{
    return Find(tree, [&](const Node& node) { return node.role == role; });
}
const Node* Focused(const Tree& tree)
{
    return Find(tree, [](const Node& node) { return node.Has("focused"); });
}
// What a reader says of the focused object, or that it sees none.
std::string FocusedText(const Tree& tree)
{
    const Node* node = Focused(tree);
    return node != nullptr ? node->role + " \"" + node->name + "\"" : "(nothing the reader sees)";
}
std::string Said(const char* role, const std::string& name) { return std::string(role) + " \"" + name + "\""; }

// The screen reader, ahead of the program: the program joins its bus.
struct ScreenReaderFirst {
    ScreenReader reader;
};

// The program on the display with the keyboard focus in it, with a screen reader running that
// listens to the given events (before the program starts, so that it knows of them at once).
class AccessibleProgram : private ScreenReaderFirst, public ProgramOnDisplay {
public:
    explicit AccessibleProgram(const std::vector<std::string>& events = {})
        : ProgramOnDisplay(ListenThenStart(reader, events))
    {
        if (!WaitForTree([](const Tree& tree) { return Focused(tree) != nullptr; }, 10s))
            throw std::runtime_error("no focused object on the accessibility bus: " + Process().Errors());
    }

    ScreenReader& Reader() { return reader; }

    Tree Read() { return reader.Tree(kApplication); }
    // The tree once `holds` holds, or the last one read when it did not within `limit`.
    std::optional<Tree> WaitForTree(const std::function<bool(const Tree&)>& holds, std::chrono::milliseconds limit)
    {
        std::optional<Tree> tree;
        const bool held = WaitUntil(
            [&] {
                tree = Read();
                return holds(*tree);
            },
            limit);
        return held ? tree : std::nullopt;
    }

    // The tree once the links of the presentation are on the screen.
    Tree WaitForLinks()
    {
        const auto tree = WaitForTree(
            [](const Tree& t) {
                return std::all_of(std::begin(kLinks), std::end(kLinks), [&](const Link& link) {
                    const Node* node = Named(t, link.text);
                    return node != nullptr && node->Has("showing");
                });
            },
            30s);
        if (!tree) throw std::runtime_error("no links were presented:\n" + ScreenReader::Describe(Read()));
        return *tree;
    }
    Tree Present()
    {
        PressShowFiles();
        return WaitForLinks();
    }

    // Presses Tab and says what the focus moved to. On its way the focus leaves one object before
    // it enters the next: only an object that has it counts.
    std::string Tab()
    {
        const std::string before = FocusedText(Read());
        X().PressKey("Tab");
        std::string now;
        WaitUntil(
            [&] {
                const Tree tree = Read();
                now = FocusedText(tree);
                return Focused(tree) != nullptr && now != before;
            },
            2s);
        return now;
    }
    // Tabs until the focus is on `name` (at most once round the dialog); says whether it got there.
    bool TabTo(const std::string& name)
    {
        const auto there = [&] {
            const Tree tree = Read();
            const Node* focused = Focused(tree);
            return focused != nullptr && focused->name == name;
        };
        for (int i = 0; i < 8 && !there(); ++i) Tab();
        return there();
    }

    bool StillRuns() { return !Process().WaitForExit(1s) && X().IsMapped(Window()); }

private:
    static ProgramStart ListenThenStart(ScreenReader& reader, const std::vector<std::string>& events)
    {
        for (const auto& event : events) reader.Listen(event);
        return BuiltProgram(PYLO_PROGRAM);
    }
};

TEST(ScreenReaderView, PresentedLinksAreButtonsNamedByTheirTextDescribedByTheirTooltipWithAnActionThatOpensThem)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    DemoServer servers({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    FakeBrowser browser;
    AccessibleProgram program;
    const Tree tree = program.Present();
    std::ofstream(PYLO_SCREENSHOT_DIR "/pylo-accessibility-tree.txt") << ScreenReader::Describe(tree);

    // What a reader finds on the presented dialog, besides the window, the group box and hidden
    // controls: each with its role and name, on the screen.
    const struct {
        std::set<std::string> roles;
        std::string name;
    } shown[] = {
        {{"push button"}, kExit},
        {{"push button"}, kShowFiles},
        {{"push button", "link"}, kLinks[0].text},
        {{"push button", "link"}, kLinks[1].text},
        {{"push button", "link"}, kLinks[2].text},
        {{"progress bar"}, kBarName},
        {{"label"}, kInstruction},
        {{"notification"}, kInternetLabel},  // the network label's text, its last blank included
    };
    for (const auto& expected : shown) {
        const Node* node = Named(tree, expected.name);
        ASSERT_NE(node, nullptr) << expected.name << " is not in the tree:\n" << ScreenReader::Describe(tree);
        EXPECT_EQ(expected.roles.count(node->role), 1u) << expected.name << ": " << node->role;
        EXPECT_TRUE(node->Has("showing")) << expected.name;
    }
    const Node* label = Named(tree, kInternetLabel);
    EXPECT_EQ(label->text.value_or(""), kInternetLabel);
    EXPECT_EQ(label->description, kInstruction) << "what to do next, spoken with the label";

    // Each link's action opens it as a click does: the default browser gets its address, the link
    // is visited, and the program stays.
    for (std::size_t i = 0; i < std::size(kLinks); ++i) {
        const Link& link = kLinks[i];
        const Node* node = Named(tree, link.text);
        EXPECT_EQ(node->description, link.tooltip) << link.text;
        ASSERT_TRUE(program.Reader().DoAction(*node, "click")) << link.text << " has no click action";
        const auto opened = browser.WaitForOpened(i + 1, 10s);
        ASSERT_EQ(opened.size(), i + 1) << link.text;
        EXPECT_EQ(opened.back(), InternetUrl(link));
        const auto visited = program.WaitForTree(
            [&](const Tree& t) { return Named(t, link.text) != nullptr && Named(t, link.text)->Has("visited"); }, 5s);
        EXPECT_TRUE(visited) << link.text << " is not visited after its action";
    }
    EXPECT_TRUE(program.StillRuns());
}

// Before a presentation the hidden controls already carry the texts they will show, so a reader
// that lists them finds no placeholder; the text box, whose text is its content, has a name.
TEST(ScreenReaderView, HiddenControlsCarryTheirRealNamesAndTheTextBoxHasOne)
{
    AccessibleProgram program;
    const Tree tree = program.Read();
    for (const char* placeholder : {"MfcLink1", "MfcLink2", "MfcLink3", "Static"})
        EXPECT_EQ(Named(tree, placeholder), nullptr) << placeholder << ":\n" << ScreenReader::Describe(tree);
    for (const char* hidden : {kLinks[0].text, kLinks[1].text, kLinks[2].text, kInstruction}) {
        const Node* node = Named(tree, hidden);
        ASSERT_NE(node, nullptr) << hidden << ":\n" << ScreenReader::Describe(tree);
        EXPECT_FALSE(node->Has("showing")) << hidden;
    }
    const Node* intro = WithRole(tree, "text");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->name, kIntroName);
}

TEST(ScreenReaderView, TheBarIsANamedProgressBarWithoutFocusThatIsBusyWhileAProbeWaitsOnDroppedConnections)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    SilentPeer intranet(PYLO_INTRANET_HOST, 80);  // its connects wait for their limit: the run goes on
    DemoServer internet({PYLO_INTERNET_HOST});    // answers: the run is presented after four attempts
    AccessibleProgram program({kBusyChanged});
    const auto bar = [](const Tree& tree) {
        const Node* node = WithRole(tree, "progress bar");
        if (node == nullptr) throw std::runtime_error("no progress bar:\n" + ScreenReader::Describe(tree));
        return *node;
    };

    const Node idle = bar(program.Read());
    EXPECT_EQ(idle.name, kBarName);
    EXPECT_FALSE(idle.Has("busy"));
    EXPECT_FALSE(idle.Has("focusable"));

    program.PressShowFiles();
    const auto running = program.WaitForTree([&](const Tree& tree) { return bar(tree).Has("busy"); }, 5s);
    ASSERT_TRUE(running) << "the bar is not busy during the run:\n" << ScreenReader::Describe(program.Read());
    EXPECT_FALSE(bar(*running).Has("focused"));
    // The presentation stops the bar (the intranet probe still waits).
    const Tree presented = program.WaitForLinks();
    EXPECT_FALSE(bar(presented).Has("busy"));

    std::vector<int> changes;
    for (const auto& event : program.Reader().Events(200ms))
        if (event.type == kBusyChanged && event.sourceRole == "progress bar") changes.push_back(event.detail1);
    EXPECT_EQ(changes, (std::vector<int>{1, 0})) << "busy set, then cleared, each told once";
}

TEST(Keyboard, TabVisitsTheVisibleEnabledControlsInTemplateOrderAndNeverTheBar)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    DemoServer servers({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    AccessibleProgram program;
    EXPECT_EQ(FocusedText(program.Read()), Said("push button", kExit)) << "the exit button has the focus at the start";

    // Idle: exit, 1000, the introductory text (1002), and round again: not the bar (1003).
    std::vector<std::string> idle;
    for (int i = 0; i < 3; ++i) idle.push_back(program.Tab());
    EXPECT_EQ(idle, (std::vector<std::string>{Said("push button", kShowFiles), Said("text", kIntroName),
                                              Said("push button", kExit)}));

    // Presented: exit, then the links in template order (1000 is disabled, 1002 hidden).
    program.Present();
    ASSERT_TRUE(program.TabTo(kExit)) << FocusedText(program.Read());
    std::vector<std::string> presented;
    for (int i = 0; i < 4; ++i) presented.push_back(program.Tab());
    const Tree tree = program.Read();
    const std::string link = Named(tree, kLinks[0].text)->role;
    EXPECT_EQ(presented,
              (std::vector<std::string>{Said(link.c_str(), kLinks[0].text), Said(link.c_str(), kLinks[1].text),
                                        Said(link.c_str(), kLinks[2].text), Said("push button", kExit)}));
}

// What the clipboard holds as text, read as another program pastes it.
std::string ClipboardText()
{
    ChildProcess xsel({"xsel", "--clipboard", "--output"});
    xsel.WaitForExit(5s);
    return xsel.Output();
}

// After a failure, the keyboard opens the details of the check from the dialog's menu: a reader
// finds the cause and the next step in the first lines after the time, and both servers and their
// verdicts below, in the window's text; Copy puts that text on the clipboard, and Esc closes the
// window with the focus back where it was. Once where both servers' machines refuse, once where
// this computer has an address of its own but no route to either server.
TEST(Keyboard, TheDetailsOfAFailedCheckAreReadCopiedAndClosed)
{
    const struct {
        const char* name;
        bool routed;  // false: this computer has an address, but no route to the servers
        std::vector<std::string> lead;
        std::vector<std::string> parts;
    } cases[] = {
        {"refused",
         true,
         {"สาเหตุ (cause): เครื่องแม่ข่ายเปิดอยู่ แต่บริการเว็บไม่ทำงาน (refused)",
          "สิ่งที่ควรทำต่อ (next step): แจ้งผู้ดูแลเครื่องแม่ข่าย (the server's administrators)"},
         {"(connection refused)"}},
        {"no route",
         false,
         {"สาเหตุ (cause): เครื่องนี้ไม่มีเส้นทางไปยังเครื่องแม่ข่าย (no-route)",
          "สิ่งที่ควรทำต่อ (next step): เชื่อมต่อเครือข่ายขององค์กร หรือ VPN ขององค์กร (connect to the "
          "organisation's network or its VPN)"},
         {"(host unreachable)", "192.0.2.10/24", "ไม่มีเส้นทาง (no route)"}},
    };
    for (const auto& c : cases) {
        std::optional<FarNetwork> network;
        if (c.routed) {
            MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
        } else {
            network.emplace(false);
            MakeAddressUnreachable(PYLO_INTRANET_HOST);
            MakeAddressUnreachable(PYLO_INTERNET_HOST);
        }
        AccessibleProgram program;
        program.PressShowFiles();
        ASSERT_TRUE(program.WaitForTree([](const Tree& t) { return Named(t, kNoNetworkLabel) != nullptr; }, 20s))
            << c.name << "\n"
            << ScreenReader::Describe(program.Read());
        ASSERT_TRUE(program.TabTo(kExit)) << c.name << "\n" << ScreenReader::Describe(program.Read());
        program.X().PressKey("Menu");  // its first item, the details, is selected
        std::this_thread::sleep_for(500ms);
        program.X().PressKey("Return");
        const auto details = program.X().WaitForWindow(program.Instance(), kDetailsTitle, 5s);
        ASSERT_TRUE(details) << c.name << ": no details window";
        program.X().Focus(*details);  // as a window manager does with a new window
        std::optional<std::string> report;
        ASSERT_TRUE(WaitUntil(
            [&] {
                const Tree window = program.Reader().Tree(kApplication, kDetailsTitle);
                const Node* text =
                    Find(window, [](const Node& n) { return n.text && n.text->find(kPylo) != std::string::npos; });
                if (text != nullptr) report = text->text;
                return text != nullptr && text->Has("focused");
            },
            5s))
            << c.name << "\n"
            << ScreenReader::Describe(program.Reader().Tree(kApplication, kDetailsTitle));
        // The program's line, the time, then the cause and the next step.
        std::vector<std::string> lines;
        std::istringstream text(*report);
        for (std::string line; lines.size() < 4 && std::getline(text, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), 4u) << c.name << "\n" << *report;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), c.lead) << c.name << "\n" << *report;
        std::vector<std::string> parts = c.parts;
        parts.push_back(std::string(PYLO_INTRANET_HOST) + " ");
        parts.push_back(std::string(PYLO_INTERNET_HOST) + " ");
        for (const std::string& part : parts)
            EXPECT_NE(report->find(part), std::string::npos) << c.name << ": " << part << "\n" << *report;

        program.X().PressKey("Tab");  // to Copy
        program.X().PressKey("space");
        EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == *report; }, 5s)) << c.name << "\n" << ClipboardText();

        program.X().PressKey("Escape");
        EXPECT_TRUE(WaitUntil([&] { return program.Reader().Tree(kApplication, kDetailsTitle).empty(); }, 5s))
            << c.name;
        program.X().Focus(program.Window());  // as a window manager does when a transient closes
        EXPECT_TRUE(WaitUntil([&] { return FocusedText(program.Read()) == Said("push button", kExit); }, 5s))
            << c.name << ": " << FocusedText(program.Read());
        EXPECT_TRUE(program.StillRuns()) << c.name;
    }
}

TEST(Keyboard, EnterOrSpaceOnAFocusedLinkOpensItInTheDefaultBrowserAndTheProgramStays)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    DemoServer servers({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    FakeBrowser browser;
    AccessibleProgram program;
    program.Present();
    const struct {
        const char* key;
        const Link& link;
    } cases[] = {
        {"Return", kLinks[0]},  // the exit button is the default button: Enter must not reach it
        {"space", kLinks[1]},
        {"KP_Enter", kLinks[2]},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        ASSERT_TRUE(program.TabTo(c.link.text)) << c.key << ": " << FocusedText(program.Read());
        program.X().PressKey(c.key);
        const auto opened = browser.WaitForOpened(i + 1, 10s);
        ASSERT_EQ(opened.size(), i + 1) << c.key << " on " << c.link.text << " opened nothing";
        EXPECT_EQ(opened.back(), InternetUrl(c.link)) << c.key;
        ASSERT_TRUE(program.StillRuns()) << c.key << " ended the program";
    }
}

// The same measure as the dialog's own texts are held to: the function under test here is the
// program's focus mark, not the measure.
double Contrast(const unsigned char* a, const unsigned char* b)
{
    return ContrastRatio(MakeColor(a[0], a[1], a[2]), MakeColor(b[0], b[1], b[2]));
}

TEST(Keyboard, AFocusedLinkShowsAMarkOfAtLeastThreeToOneAgainstWhatWasThereBefore)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    DemoServer servers({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    AccessibleProgram program;
    program.Present();
    ASSERT_TRUE(program.TabTo(kExit));
    const Node link = *Named(program.Read(), kLinks[0].text);
    constexpr int kMargin = 4;  // a mark may lie just outside the link
    const X11Client::Geometry around{link.x - kMargin, link.y - kMargin, link.width + 2 * kMargin,
                                     link.height + 2 * kMargin};
    std::this_thread::sleep_for(300ms);
    const auto unfocused = program.X().Grab(around);
    ASSERT_EQ(program.Tab(), Said(link.role.c_str(), kLinks[0].text));
    std::this_thread::sleep_for(300ms);
    const auto focused = program.X().Grab(around);
    X11Client::SaveScreenshot(PYLO_SCREENSHOT_DIR "/pylo-link-focus.png", program.Window());

    // The mark: the pixels the focus changed, each against what it replaced (WCAG's focus
    // appearance). It must reach 3:1 along at least half the link's outline.
    std::vector<double> changed;
    for (int y = 0; y < around.height; ++y)
        for (int x = 0; x < around.width; ++x)
            if (!std::equal(focused.At(x, y), focused.At(x, y) + 3, unfocused.At(x, y)))
                changed.push_back(Contrast(focused.At(x, y), unfocused.At(x, y)));
    const auto strong = std::count_if(changed.begin(), changed.end(), [](double c) { return c >= 3.0; });
    std::sort(changed.begin(), changed.end());
    const double median = changed.empty() ? 1.0 : changed[changed.size() / 2];
    std::cout << "focus mark: " << changed.size() << " pixels changed, " << strong << " of them at 3:1 or more; median "
              << median << ":1, highest " << (changed.empty() ? 1.0 : changed.back()) << ":1\n";
    EXPECT_GE(strong, link.width + link.height) << "median contrast of the changed pixels " << median << ":1";
}

}  // namespace
}  // namespace pylo::test
