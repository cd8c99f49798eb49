// The real program's text box as a keyboard and a mouse user meet it. Once a run has failed,
// ending the program is the only step left: no key may edit the failure message, and Enter ends
// the program wherever the focus is, in the text box too. The box's context menu is the dialog's.
// The keys and clicks go in through XTEST; the text box's text and place are read over AT-SPI, on
// an accessibility bus of the test's own (tests/support/a11y-session-run). Each test runs in
// private namespaces, where the built-in server addresses are made local and refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "local_addresses.h"
#include "program_on_display.h"
#include "screen_reader.h"
#include "wait_until.h"
#include "x11_client.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;
using Tree = std::vector<ScreenReader::Node>;

constexpr char kApplication[] = "pylotools";  // its name on the accessibility bus and its X instance
constexpr char kFailureLabel[] = "ไม่สามารถเชื่อมต่อเครือข่าย ";
constexpr char kFailureMessage[] = "ไฟล์ติดตั้งไม่สามารถให้บริการได้เนื่องจากไม่สามารถใช้เครือข่ายคอมพิวเตอร์";
constexpr char kIntroStart[] = "เครื่องมือนี้ใช้สำหรับคอมพิวเตอร์";

// The screen reader, ahead of the program: the program joins its bus.
struct ReaderFirst {
    ScreenReader m_reader;
};

// The program with its dialog on the screen and the keyboard focus on its exit button.
class Program : private ReaderFirst, public ProgramOnDisplay {
public:
    Program() : ProgramOnDisplay(BuiltProgram(PYLO_PROGRAM))
    {
        if (!WaitUntil([&] { return !m_reader.Tree(kApplication).empty(); }, 10s))
            throw std::runtime_error("the program is not on the accessibility bus: " + Process().Errors());
    }

    // The text box as a reader finds it, or nothing while there is none.
    std::optional<ScreenReader::Node> Box()
    {
        const Tree tree = m_reader.Tree(kApplication);
        const auto box = std::find_if(tree.begin(), tree.end(), [](const auto& node) { return node.role == "text"; });
        return box != tree.end() ? std::optional(*box) : std::nullopt;
    }
    // The text box's text, or nothing while no text box is found.
    std::optional<std::string> TextBox()
    {
        const auto box = Box();
        return box ? box->text : std::nullopt;
    }
    // Tab to "show the installation files", Space, and wait until the failure is on the screen.
    bool Fail()
    {
        PressShowFiles();
        const bool failed = WaitUntil(
            [&] {
                const Tree tree = m_reader.Tree(kApplication);
                return std::any_of(tree.begin(), tree.end(), [](const auto& node) {
                    return node.role == "notification" && node.name == kFailureLabel && node.Has("showing");
                });
            },
            20s);
        std::this_thread::sleep_for(300ms);  // the focus has moved
        return failed;
    }
};

using Chord = std::vector<const char*>;  // the keys before the last are held down

void Press(X11Client& x, const Chord& chord)
{
    if (chord.size() == 1)
        x.PressKey(chord[0]);
    else
        x.PressKeyWith(chord[0], chord[1]);
}

TEST(FailureKeys, NoKeyEditsTheFailureMessageAndEnterEndsTheProgramWhereverTheFocusIs)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});  // nothing listens: both refuse
    const std::string message = kFailureMessage;
    const struct {
        const char* name;
        bool failFirst;
        std::vector<Chord> keys;
        bool ends;            // the keys end the program, with status 0; else the message stays,
        int lineBreaksAdded;  // with these line breaks added where the caret was
    } cases[] = {
        {"Enter after the failure", true, {{"Return"}}, true, 0},
        {"Space after the failure", true, {{"space"}}, true, 0},
        {"End, BackSpace, x after the failure", true, {{"End"}, {"BackSpace"}, {"x"}}, false, 0},
        {"Enter in the text box after the failure", true, {{"Tab"}, {"Return"}}, true, 0},
        {"keypad Enter in the text box after the failure", true, {{"Tab"}, {"KP_Enter"}}, true, 0},
        {"Shift+Enter in the text box: the box stays editable", true, {{"Tab"}, {"Shift_L", "Return"}}, false, 1},
        {"Enter in the text box before any run", false, {{"Tab"}, {"Tab"}, {"Return"}}, true, 0},
    };
    for (const auto& c : cases) {
        Program program;
        if (c.failFirst) {
            ASSERT_TRUE(program.Fail()) << c.name << ": no failure shown\n" << program.Process().Errors();
            ASSERT_EQ(program.TextBox().value_or("(no text box)"), message) << c.name;
        } else {
            ASSERT_EQ(program.TextBox().value_or("(no text box)").rfind(kIntroStart, 0), 0u) << c.name;
        }
        for (const Chord& chord : c.keys) Press(program.X(), chord);
        if (c.ends) {
            EXPECT_EQ(program.Process().WaitForExit(5s), 0) << c.name << ": the text box holds\n"
                                                            << program.TextBox().value_or("(no text box)");
            continue;
        }
        std::this_thread::sleep_for(500ms);
        std::string text = program.TextBox().value_or("(no text box)");
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.lineBreaksAdded) << c.name << ": " << text;
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        EXPECT_EQ(text, message) << c.name;
        EXPECT_FALSE(program.Process().HasEnded()) << c.name;
        program.X().PressKey("Escape");
        EXPECT_EQ(program.Process().WaitForExit(5s), 0) << c.name;
    }
}

// The text box's menu is the dialog's, with "About pyloTools..." first: a right click opens it at
// the pointer, the Menu key and Shift+F10 under the box with that item selected, so that Enter
// takes it.
TEST(TextBoxMenu, IsTheDialogsMenuOpenedAtTheBoxByTheMouseTheMenuKeyAndShiftF10)
{
    const struct {
        const char* name;
        bool mouse;
        Chord open;
        // The keys that take the About item, the last: from no item for the mouse, from the first,
        // the details of the check, selected for the keyboard.
        std::vector<const char*> take;
    } cases[] = {
        {"a right click", true, {}, {"Up", "Return"}},
        {"the Menu key", false, {"Menu"}, {"Down", "Return"}},
        {"Shift+F10", false, {"Shift_L", "F10"}, {"Down", "Return"}},
    };
    for (const auto& c : cases) {
        Program program;
        const auto box = program.Box();
        ASSERT_TRUE(box) << c.name;
        const int clickX = box->x + box->width / 2, clickY = box->y + box->height / 2;
        if (c.mouse) {
            program.X().ClickAt(clickX, clickY, 3);
        } else {
            program.X().PressKey("Tab");
            program.X().PressKey("Tab");
            ASSERT_TRUE(WaitUntil([&] { return program.Box() && program.Box()->Has("focused"); }, 5s)) << c.name;
            Press(program.X(), c.open);
        }
        const auto menu = program.X().WaitForPopup(kApplication, 5s);
        ASSERT_TRUE(menu) << c.name << ": no menu opened";
        // At the pointer, or at the box's lower left corner.
        const int expectedX = c.mouse ? clickX : box->x, expectedY = c.mouse ? clickY : box->y + box->height;
        EXPECT_NEAR(menu->place.x, expectedX, 4) << c.name;
        EXPECT_NEAR(menu->place.y, expectedY, 4) << c.name;
        std::this_thread::sleep_for(300ms);
        for (const char* key : c.take) program.X().PressKey(key);
        const auto about = program.X().WaitForWindow(kApplication, "About pyloTools", 5s);
        ASSERT_TRUE(about) << c.name << ": the About box did not open";
        program.X().Focus(*about);
        std::this_thread::sleep_for(300ms);
        program.X().PressKey("Escape");
        EXPECT_TRUE(WaitUntil([&] { return !program.X().IsMapped(*about); }, 5s)) << c.name;
        EXPECT_EQ(program.TextBox().value_or("(no text box)").rfind(kIntroStart, 0), 0u) << c.name;
        program.X().Focus(program.Window());  // as a window manager does when a transient closes
        std::this_thread::sleep_for(300ms);
        program.X().PressKey("Escape");
        EXPECT_EQ(program.Process().WaitForExit(5s), 0) << c.name;
    }
}

}  // namespace
}  // namespace pylo::test
