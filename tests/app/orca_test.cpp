// What Orca, the GNOME screen reader, says to a blind user of the real program who uses the
// keyboard only. Orca runs with a window manager on the test's own accessibility bus
// (tests/support/a11y-session-run), without a speech server: every phrase it would speak is written
// to its debug file as a "SPEECH OUTPUT" line, which is what the test listens to. Each test runs in
// private namespaces, where the built-in server addresses are made local and served by real peers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "child_process.h"
#include "demo_server.h"
#include "local_addresses.h"
#include "program_on_display.h"
#include "wait_until.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Orca and the window manager it needs to hear of windows being activated, with a home and
// settings of their own.
class Orca {
public:
    Orca()
        : m_home(fs::temp_directory_path() / ("orca-" + std::to_string(::getpid()) + "-" + std::to_string(++s_runs))),
          m_log(m_home / "speech.log")
    {
        fs::create_directories(m_home / "prefs");
        ::setenv("HOME", m_home.c_str(), 1);
        ::unsetenv("NO_AT_BRIDGE");
        m_windowManager.emplace(std::vector<std::string>{"metacity", "--sm-disable"}, ChildProcess::Streams::Unread);
        m_orca.emplace(std::vector<std::string>{SourcePath("tests/support/orca-line-buffered"), "--replace", "-u",
                                                (m_home / "prefs").string(), "--debug-file", m_log.string()},
                       ChildProcess::Streams::Unread);
        if (!WaitUntil([&] { return Spoke("Screen reader on."); }, 20s))
            throw std::runtime_error("Orca did not start: " + m_orca->Errors());
    }
    ~Orca()
    {
        m_orca.reset();
        m_windowManager.reset();
        std::error_code ignored;
        fs::remove_all(m_home, ignored);
    }

    // Every phrase Orca has spoken so far, in order.
    std::vector<std::string> Phrases() const
    {
        std::vector<std::string> phrases;
        std::ifstream log(m_log);
        const std::string mark = "SPEECH OUTPUT: '";
        for (std::string line; std::getline(log, line);) {
            // 'PHRASE'{'established': False}: the phrase ends at the last quote before the brace.
            const auto start = line.find(mark);
            if (start == std::string::npos) continue;
            const auto brace = line.rfind('{');
            const auto end = line.rfind('\'', brace == std::string::npos ? std::string::npos : brace);
            if (end != std::string::npos && end >= start + mark.size())
                phrases.push_back(line.substr(start + mark.size(), end - start - mark.size()));
        }
        return phrases;
    }
    bool Spoke(const std::string& phrase) const
    {
        const auto phrases = Phrases();
        return std::find(phrases.begin(), phrases.end(), phrase) != phrases.end();
    }
    // What Orca has said since the phrase `after` was last spoken, once it has stopped speaking
    // for `quiet`.
    std::vector<std::string> SaidAfter(const std::string& after, std::chrono::milliseconds quiet = 1500ms) const
    {
        std::size_t count = 0;
        WaitUntil(
            [&] {
                std::this_thread::sleep_for(quiet);
                const std::size_t now = Phrases().size();
                return std::exchange(count, now) == now;
            },
            30s);
        const auto phrases = Phrases();
        const auto last = std::find(phrases.rbegin(), phrases.rend(), after);
        return {last.base(), phrases.end()};
    }

private:
    static inline int s_runs = 0;
    fs::path m_home, m_log;
    std::optional<ChildProcess> m_windowManager, m_orca;
};

std::string Lines(const std::vector<std::string>& phrases)
{
    std::ostringstream out;
    for (const auto& phrase : phrases) out << "  '" << phrase << "'\n";
    return out.str();
}

// The program of this build, whose output nobody reads while Orca speaks.
ProgramStart UnreadProgram() { return BuiltProgram(PYLO_PROGRAM).With(ChildProcess::Streams::Unread); }

// Tab to "show the installation files", Space, then no key: the outcome is spoken when it comes,
// last, so that nothing cuts it short; after a failure it ends with whom to contact. On success the focus is on the first download, so a
// second Space downloads instead of ending the program.
TEST(Orca, SpeaksTheOutcomeWhenItArrivesWithNoKeyPressed)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    // clang-format off
    const struct {
        const char* name;
        std::vector<std::string> servers;
        std::vector<std::string> endsWith;
    } cases[] = {
        {"links", {PYLO_INTRANET_HOST, PYLO_INTERNET_HOST},
         {"โปรแกรม pylo agent push button.", "กรุณาติดตั้งเป็นลำดับแรก Internet-OCS-NG-Windows-Agent-Setup.exe.",
          "notification เครือข่ายภายนอก ", "กรุณาดาวน์โหลดและติดตั้งไฟล์ตามลำดับ."}},
        {"failure", {},
         {"notification ไม่สามารถเชื่อมต่อเครือข่าย ",
          "ไฟล์ติดตั้งไม่สามารถให้บริการได้เนื่องจากไม่สามารถใช้เครือข่ายคอมพิวเตอร์ " PYLO_CONTACT_LINE}},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::optional<DemoServer> servers;
        if (!c.servers.empty()) servers.emplace(c.servers);
        Orca orca;
        ProgramOnDisplay program(UnreadProgram());
        program.PressShowFiles();
        ASSERT_TRUE(WaitUntil([&] { return orca.Spoke(c.endsWith.back()); }, 20s))
            << c.name << ": said after the press\n"
            << Lines(orca.SaidAfter("space "));
        const auto said = orca.SaidAfter("space ");
        ASSERT_GE(said.size(), c.endsWith.size()) << c.name << "\n" << Lines(said);
        EXPECT_EQ(std::vector<std::string>(said.end() - static_cast<long>(c.endsWith.size()), said.end()), c.endsWith)
            << c.name << ": said after the press\n"
            << Lines(said);
        std::cout << c.name << ": Orca said after the press\n" << Lines(said);
    }
}

// How many of the phrases hold `text`.
long CountHolding(const std::vector<std::string>& phrases, const std::string& text)
{
    return std::count_if(phrases.begin(), phrases.end(),
                         [&](const std::string& phrase) { return phrase.find(text) != std::string::npos; });
}

// A press is acknowledged at once: within a second Orca names the check that has started (the
// bar's name), once. The outcome, here a failure some seconds later, is spoken once too, also to a
// user who has moved on to read the text box, which the failure message then fills.
TEST(Orca, SaysWithinASecondThatTheCheckHasStartedAndSpeaksTheOutcomeOnce)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});  // nothing listens: both refuse
    const std::string started = "การตรวจสอบเครือข่าย";
    const std::string message = "ไฟล์ติดตั้งไม่สามารถให้บริการได้เนื่องจากไม่สามารถใช้เครือข่ายคอมพิวเตอร์";
    const struct {
        const char* name;
        std::vector<const char*> meanwhile;  // keys pressed once the start is spoken
    } cases[] = {
        {"on the pressed button", {}},
        {"reading the text box", {"Tab"}},
    };
    for (const auto& c : cases) {
        Orca orca;
        ProgramOnDisplay program(UnreadProgram());
        program.X().PressKey("Tab");
        ASSERT_TRUE(WaitUntil([&] { return orca.Spoke("แสดงไฟล์สำหรับติดตั้ง push button."); }, 5s))
            << c.name << "\n"
            << Lines(orca.Phrases());
        const auto pressed = std::chrono::steady_clock::now();
        program.X().PressKey("space");
        const bool acknowledged = WaitUntil([&] { return CountHolding(orca.Phrases(), started) > 0; }, 1s);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - pressed);
        EXPECT_TRUE(acknowledged) << c.name << ": nothing said of the check within a second\n" << Lines(orca.Phrases());
        std::cout << c.name << ": the start was " << (acknowledged ? "spoken" : "not spoken") << " after "
                  << took.count() << " ms\n";
        for (const char* key : c.meanwhile) program.X().PressKey(key);
        ASSERT_TRUE(WaitUntil([&] { return orca.Spoke("notification ไม่สามารถเชื่อมต่อเครือข่าย "); }, 20s))
            << c.name << ": no outcome\n"
            << Lines(orca.SaidAfter("space "));
        const auto said = orca.SaidAfter("space ");
        EXPECT_EQ(CountHolding(said, started), 1) << c.name << "\n" << Lines(said);
        EXPECT_EQ(CountHolding(said, message), 1) << c.name << "\n" << Lines(said);
        std::cout << c.name << ": Orca said after the press\n" << Lines(said);
    }
}

// Presses a key, or the last of several keys with those before it held down.
void Press(X11Client& x, const std::vector<const char*>& chord)
{
    if (chord.size() == 1)
        x.PressKey(chord[0]);
    else
        x.PressKeyWith(chord[0], chord[1]);
}

// After a failed run, the keyboard reaches the About box from the exit button, where the focus is,
// and from the text box: Menu or Shift+F10 opens the dialog's menu there with its first item, the
// details of the check, selected; Down reaches About, and Enter takes it. Orca announces the box by its title and reads its text; the contact
// line names nothing.
TEST(Orca, AnnouncesTheAboutBoxByItsTitleAndReadsItsLines)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    using Chord = std::vector<const char*>;
    const std::string exit = "ออกจากโปรแกรม push button.", box = "คำอธิบาย text.";
    const struct {
        const char* name;
        // Keys that take the focus where the menu is asked for, and what Orca says of it then.
        // Orca may have missed the window's activation at the start, and with it the focus that
        // the outcome moves to the exit button: a round trip through the text box makes it say
        // where the focus is.
        std::vector<Chord> focusKeys;
        std::string focused;
        Chord menuKey;
    } cases[] = {
        {"Menu on the exit button", {{"Tab"}, {"Shift_L", "Tab"}}, exit, {"Menu"}},
        {"Shift+F10 on the exit button", {{"Tab"}, {"Shift_L", "Tab"}}, exit, {"Shift_L", "F10"}},
        {"Menu in the text box", {{"Tab"}}, box, {"Menu"}},
        {"Shift+F10 in the text box", {{"Tab"}}, box, {"Shift_L", "F10"}},
    };
    for (const auto& c : cases) {
        Orca orca;
        ProgramOnDisplay program(UnreadProgram());
        program.X().PressKey("Tab");
        program.X().PressKey("space");
        const std::string failure = "notification ไม่สามารถเชื่อมต่อเครือข่าย ";
        ASSERT_TRUE(WaitUntil([&] { return orca.Spoke(failure); }, 20s)) << c.name << "\n" << Lines(orca.Phrases());
        for (const Chord& chord : c.focusKeys) Press(program.X(), chord);
        ASSERT_TRUE(WaitUntil(
            [&] {
                const auto phrases = orca.Phrases();
                const auto after = std::find(phrases.rbegin(), phrases.rend(), failure);
                return std::find(phrases.rbegin(), after, c.focused) != after;
            },
            5s))
            << c.name << "\n"
            << Lines(orca.Phrases());
        Press(program.X(), c.menuKey);
        ASSERT_TRUE(WaitUntil([&] { return orca.Spoke("รายละเอียดการตรวจสอบเครือข่าย..."); }, 5s))
            << c.name << ": the menu's first item is not selected\n"
            << Lines(orca.Phrases());
        program.X().PressKey("Down");
        ASSERT_TRUE(WaitUntil([&] { return orca.Spoke("About pyloTools..."); }, 5s))
            << c.name << ": Down does not reach About\n"
            << Lines(orca.Phrases());
        program.X().PressKey("Return");
        const std::string about = "About pyloTools dialog pyloTools, Version 1.0 Copyright (C) 2026.";
        EXPECT_TRUE(WaitUntil([&] { return orca.Spoke(about); }, 5s)) << c.name << ": said after Enter\n"
                                                                      << Lines(orca.SaidAfter("return "));
        std::cout << c.name << ": Orca said after Enter\n" << Lines(orca.SaidAfter("return "));
        program.X().PressKey("Escape");
    }
}

// After a failed run, the details of the check from the menu's first item: Orca announces the
// window by its title, then the report it opens on, and then, with no key pressed, the report's
// lead.
TEST(Orca, AnnouncesTheDetailsWindowByItsTitle)
{
    MakeAddressesLocal({PYLO_INTRANET_HOST, PYLO_INTERNET_HOST});
    Orca orca;
    ProgramOnDisplay program(UnreadProgram());
    program.PressShowFiles();
    ASSERT_TRUE(WaitUntil([&] { return orca.Spoke("notification ไม่สามารถเชื่อมต่อเครือข่าย "); }, 20s))
        << Lines(orca.Phrases());
    program.X().PressKey("Menu");  // on the exit button, where a failure leaves the focus
    ASSERT_TRUE(WaitUntil([&] { return orca.Spoke("รายละเอียดการตรวจสอบเครือข่าย..."); }, 5s))
        << "the menu's first item is not selected\n"
        << Lines(orca.Phrases());
    program.X().PressKey("Return");
    EXPECT_TRUE(WaitUntil([&] { return orca.Spoke("รายละเอียดการตรวจสอบเครือข่าย frame."); }, 5s))
        << "said after Enter\n"
        << Lines(orca.SaidAfter("return "));
    EXPECT_TRUE(WaitUntil([&] { return orca.Spoke("ผลการตรวจสอบ read only text."); }, 5s))
        << "said after Enter\n"
        << Lines(orca.SaidAfter("return "));
    // Both servers' machines are this one, with no web service: the cause is a refusal, and the
    // next step the server's administrators, in one phrase.
    const std::string lead = "สาเหตุ (cause): เครื่องแม่ข่ายเปิดอยู่ แต่บริการเว็บไม่ทำงาน (refused) "
                             "สิ่งที่ควรทำต่อ (next step): แจ้งผู้ดูแลเครื่องแม่ข่าย (the server's administrators)";
    EXPECT_TRUE(WaitUntil([&] { return orca.Spoke(lead); }, 5s)) << "said after Enter\n"
                                                                 << Lines(orca.SaidAfter("return "));
    std::cout << "Orca said after Enter\n" << Lines(orca.SaidAfter("return "));
    program.X().PressKey("Escape");
}

}  // namespace
}  // namespace pylo::test
