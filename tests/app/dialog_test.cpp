// The main dialog in this process on the display: its idle layout, the About box, and whole
// probe runs against real servers in this test's private network namespace.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "about_dlg.h"
#include "check_details_dlg.h"
#include "bar_painter.h"
#include "console_break.h"
#include "demo_server.h"
#include "dialog_run.h"
#include "dialog_template.h"
#include "gui_events.h"
#include "local_addresses.h"
#include "loopback_peer.h"
#include "pylotools_dlg.h"
#include "screen_grab.h"
#include "silent_peer.h"
#include "utf8_text.h"
#include "wx_colors.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

class DialogOnScreen : public testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { m_run.reset(); }

    // A new dialog in place of the one there is, if any.
    void Open()
    {
        m_run.reset();
        MakeRun();
        ASSERT_TRUE(m_run->OnScreen());
    }
    virtual void MakeRun() { m_run.emplace(); }

    CpyloToolsDlg& Dialog() { return m_run->Dialog(); }
    wxWindow& Control(int id) { return m_run->Control(id); }
    template <class T>
    T& Control(int id)
    {
        return m_run->Control<T>(id);
    }
    wxString Text(int id) { return m_run->Text(id); }

    std::optional<DialogRun> m_run;
};

TEST_F(DialogOnScreen, IdleShowsTheIntroductionTheButtonsAndTheStillBarOnly)
{
    EXPECT_EQ(Dialog().GetTitle(), Utf8("เครื่องมือช่วยติดตั้ง dorv pylo agent v.01"));
    EXPECT_EQ(Text(kIdOk), Utf8("ออกจากโปรแกรม"));
    EXPECT_EQ(Text(kIdShowFiles), Utf8("แสดงไฟล์สำหรับติดตั้ง"));
    EXPECT_EQ(Control<wxTextCtrl>(kIdEditIntro).GetValue(),
              Utf8("เครื่องมือนี้ใช้สำหรับคอมพิวเตอร์ที่เชื่อมต่อกับเครือข่ายใดๆ อยู่เท่านั้น\r\n"
                   "หากไม่เชื่อมต่อเครือข่าย โปรแกรมจะทำงานเป็นเวลานานและไม่สามารถให้บริการไฟล์ติดตั้ง\r\n"
                   "การดาวน์โหลดไฟล์ติดตั้งจากโปรแกรมต้องใช้เว็บบราวเซอร์หลัก (default web browser) ที่ไม่กำหนดค่าพร๊อกซี่"));
    EXPECT_TRUE(Control<wxTextCtrl>(kIdEditIntro).IsEditable());
    EXPECT_EQ(Text(kIdStaticNetwork), "");
    for (int id : {kIdOk, kIdShowFiles, kIdEditIntro, kIdProgress, kIdStaticNetwork})
        EXPECT_TRUE(Control(id).IsShown()) << id;
    for (int id : {kIdLinkAgent, kIdLinkInterface, kIdLinkManual, kIdStaticInstruction, kIdStaticContact})
        EXPECT_FALSE(Control(id).IsShown()) << id;
    EXPECT_TRUE(Control(kIdShowFiles).IsEnabled());
    EXPECT_FALSE(Dialog().IsPresented());
    EXPECT_STREQ(Dialog().ProbeState().m_szIntranetHost, PYLO_INTRANET_HOST);
    EXPECT_STREQ(Dialog().ProbeState().m_szInternetHost, PYLO_INTERNET_HOST);
}

TEST_F(DialogOnScreen, ControlsSitAtTheirPlacesInDialogUnitsInTabOrder)
{
    // The design's ids, written out: the one place a test names a control by its number.
    const struct {
        int id;
        int x, y, width, height;
    } kTemplate[] = {
        {1, 233, 179, 79, 14},    {1000, 113, 144, 84, 18},   {1001, 120, 70, 81, 12}, {1002, 14, 31, 292, 36},
        {1003, 7, 170, 306, 7},   {wxID_ANY, 7, 7, 306, 160}, {1004, 7, 182, 149, 11}, {1007, 12, 21, 294, 13},
        {1005, 119, 92, 116, 12}, {1006, 121, 48, 78, 12},    {1008, 15, 75, 290, 14},
    };
    EXPECT_EQ(Dialog().GetClientSize(), Dialog().ConvertDialogToPixels(wxSize(320, 200)));
    const wxWindowList& children = Dialog().GetChildren();
    ASSERT_EQ(children.size(), std::size(kTemplate));
    auto child = children.begin();
    for (const auto& row : kTemplate) {
        wxWindow* control = *child++;
        const wxPoint at = Dialog().ConvertDialogToPixels(wxPoint(row.x, row.y));
        const wxSize size = Dialog().ConvertDialogToPixels(wxSize(row.width, row.height));
        if (row.id != wxID_ANY) {
            EXPECT_EQ(control->GetId(), row.id);
        }
        EXPECT_EQ(control->GetPosition(), at) << row.id;
        EXPECT_EQ(control->GetSize(), size) << row.id;
    }
    // They keep their places when the window grows.
    Dialog().SetSize(Dialog().GetSize() + wxSize(80, 60));
    RunEventsFor(100ms);
    EXPECT_EQ(Control(kIdOk).GetPosition(), Dialog().ConvertDialogToPixels(wxPoint(233, 179)));
}

TEST_F(DialogOnScreen, TheStillBarIsDrawnAsThePainterDrawsABlueBar)
{
    auto& bar = Control<CMacProgressCtrl>(kIdProgress);
    const wxSize size = bar.GetClientSize();
    PixelSurface frame(size.x, size.y);
    PaintProgressFrame(
        frame, BarState{},
        DeriveShades(0xFF0000, SystemColor(wxSYS_COLOUR_3DDKSHADOW), SystemColor(wxSYS_COLOUR_BTNSHADOW)),
        SystemColor(wxSYS_COLOUR_BTNFACE));
    const wxImage expected(size.x, size.y, const_cast<unsigned char*>(frame.Data()), true);
    const wxImage shown = GrabClientArea(bar);
    ASSERT_EQ(shown.GetSize(), expected.GetSize());
    EXPECT_EQ(0, std::memcmp(shown.GetData(), expected.GetData(), size.x * size.y * 3));
    EXPECT_FALSE(bar.IsBusy());
}

// Runs `inside` once the About box is on the screen, then closes it with `close`; gives up
// after a few seconds so that a box that never closes cannot hold the test.
// Watches for a modal box of class Box on the screen: runs `inside` once it is, then `close`
// until it has closed.
template <class Box>
class ModalWatcher : public wxTimer {
public:
    ModalWatcher(std::function<void(Box&)> inside, std::function<void(Box&)> close)
        : m_inside(std::move(inside)),
          m_close(std::move(close))
    {
        Start(20);
    }
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* box = dynamic_cast<Box*>(window);
            if (box == nullptr || !box->IsShownOnScreen()) continue;
            if (!m_seen) m_inside(*box);
            m_seen = true;
            // A while after, and again now and then if it did not close.
            if (++m_ticks % 10 == 0) m_close(*box);
            if (m_ticks > 250) box->EndModal(wxID_CANCEL);
        }
    }
    bool Seen() const { return m_seen; }

private:
    std::function<void(Box&)> m_inside, m_close;
    bool m_seen = false;
    int m_ticks = 0;
};
using AboutWatcher = ModalWatcher<CAboutDlg>;
using DetailsWatcher = ModalWatcher<CCheckDetailsDlg>;

TEST_F(DialogOnScreen, SystemCommandsSixteenToThirtyOneOpenTheModalAboutBoxOthersDoNot)
{
    // clang-format off
    const struct {
        unsigned command;
        bool about;
        bool details = false;  // 32 .. 47: the details of the network check
    } cases[] = {
        {16, true},      {17, true},         {31, true},     {0x10010, true},  // only the low 16 bits count
        {0, false},      {15, false},        {32, false, true}, {47, false, true},
        {48, false},     {0xF010, false},                                      // SC_MOVE
        {0xF060, false},                                                       // SC_CLOSE
    };
    // clang-format on
    for (const auto& c : cases) {
        DetailsWatcher details([](CCheckDetailsDlg&) {}, [](CCheckDetailsDlg& box) { box.EndModal(1); });
        AboutWatcher watcher(
            [&](CAboutDlg& about) {
                // A click on the main dialog's exit button must not reach it while the box is open.
                wxUIActionSimulator mouse;
                mouse.MouseMove(Control(kIdOk).GetScreenRect().GetPosition() + wxPoint(5, 5));
                mouse.MouseClick();
                EXPECT_EQ(about.GetTitle(), "About pyloTools");
                EXPECT_EQ(about.GetClientSize(), about.ConvertDialogToPixels(wxSize(170, 62)));
            },
            [](CAboutDlg& about) { about.EndModal(1); });
        EXPECT_EQ(Dialog().OnSysCommand(c.command), c.about || c.details) << c.command;
        EXPECT_EQ(watcher.Seen(), c.about) << c.command;
        EXPECT_EQ(details.Seen(), c.details) << c.command;
        EXPECT_TRUE(Dialog().IsShown()) << c.command;
        EXPECT_TRUE(Dialog().IsEnabled()) << c.command;
    }
}

TEST_F(DialogOnScreen, TheAboutBoxClosesByOkEnterEscAndItsCloseBox)
{
    const struct {
        const char* name;
        std::function<void(CAboutDlg&)> close;
    } closers[] = {
        {"OK",
         [](CAboutDlg& about) {
             wxCommandEvent click(wxEVT_BUTTON, kIdOk);
             click.SetEventObject(about.FindWindow(kIdOk));
             about.FindWindow(kIdOk)->ProcessWindowEvent(click);
         }},
        {"close box", [](CAboutDlg& about) { about.Close(); }},
        {"Enter",
         [](CAboutDlg& about) {
             about.Raise();
             wxUIActionSimulator().Char(WXK_RETURN);
         }},
        {"Esc",
         [](CAboutDlg& about) {
             about.Raise();
             wxUIActionSimulator().Char(WXK_ESCAPE);
         }},
    };
    for (const auto& closer : closers) {
        AboutWatcher watcher([](CAboutDlg&) {}, closer.close);
        const auto start = std::chrono::steady_clock::now();
        Dialog().OnSysCommand(16);
        EXPECT_TRUE(watcher.Seen()) << closer.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << closer.name << " did not close it";
    }
}


// Probe runs against servers on two loopback addresses of the test's own choosing.
class ProbeRunOnScreen : public DialogOnScreen {
protected:
    // Two separate loopback addresses let one host answer while the other refuses or stays silent,
    // on the same port.
    static constexpr char kIntranet[] = "127.81.0.1";
    static constexpr char kInternet[] = "127.81.0.2";

    void MakeRun() override { m_run.emplace(DialogRun::Hosts{kIntranet, kInternet}); }

    // Seconds from the press until the results were presented, or a negative number.
    double WaitForPresentation(std::chrono::seconds limit = 30s) { return m_run->WaitForOutcome(limit); }

    wxString Url(int id) { return Control<wxHyperlinkCtrlBase>(id).GetURL(); }
    COLORREF LabelColor() { return static_cast<COLORREF>(Control(kIdStaticNetwork).GetForegroundColour().GetRGB()); }
};

// Each doubled backslash in the literal is one in the result, so the expected address starts with
// "http:" and two backslashes and has single ones between its parts.
wxString AgentUrl(const char* host, const char* network)
{
    return wxString::Format("http:\\\\%s\\inventory-services\\dorv_agents\\%s-OCS-NG-Windows-Agent-Setup.exe", host,
                            network);
}

TEST_F(ProbeRunOnScreen, OnlyTheIntranetAnswers)
{
    DemoServer intranet({kIntranet});  // nothing listens on the internet address: refused
    m_run->Press();
    EXPECT_TRUE(Control<CMacProgressCtrl>(kIdProgress).IsBusy());
    EXPECT_GT(WaitForPresentation(), 0);
    EXPECT_FALSE(Control<CMacProgressCtrl>(kIdProgress).IsBusy());
    EXPECT_EQ(Url(kIdLinkAgent), AgentUrl(kIntranet, "Intranet"));
    EXPECT_EQ(Url(kIdLinkInterface),
              wxString::Format("http:\\\\%s\\inventory-services\\dorv_agents\\dorv_pylo.exe", kIntranet));
    EXPECT_EQ(
        Url(kIdLinkManual),
        wxString::Format("http:\\\\%s\\inventory-services\\dorv_agents\\dorv_pylo_installation_manual.pdf", kIntranet));
    EXPECT_EQ(Control<wxHyperlinkCtrlBase>(kIdLinkAgent).GetToolTipText(),
              Utf8("กรุณาติดตั้งเป็นลำดับแรก Intranet-OCS-NG-Windows-Agent-Setup.exe"));
    EXPECT_EQ(Text(kIdLinkAgent), Utf8("โปรแกรม pylo agent"));
    EXPECT_EQ(Text(kIdStaticInstruction), Utf8("กรุณาดาวน์โหลดและติดตั้งไฟล์ตามลำดับ"));
    EXPECT_EQ(Text(kIdStaticNetwork), Utf8("เครือข่ายภายใน "));
    EXPECT_EQ(LabelColor(), 0x7F00u);
    for (int id : {kIdLinkAgent, kIdLinkInterface, kIdLinkManual, kIdStaticInstruction})
        EXPECT_TRUE(Control(id).IsShown()) << id;
    for (int id : {kIdEditIntro, kIdStaticContact}) EXPECT_FALSE(Control(id).IsShown()) << id;
    EXPECT_FALSE(Control(kIdShowFiles).IsEnabled());
}

TEST_F(ProbeRunOnScreen, OnlyTheInternetAnswersWhileTheIntranetDropsConnections)
{
    SilentPeer intranet(kIntranet, 80);
    DemoServer internet({kInternet});
    m_run->Press();
    const double seconds = WaitForPresentation();
    // When the internet probe's four attempts are done, not after the intranet's connect limit.
    EXPECT_GT(seconds, 2.9);
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(Url(kIdLinkAgent), AgentUrl(kInternet, "Internet"));
    EXPECT_EQ(Text(kIdStaticNetwork), Utf8("เครือข่ายภายนอก "));
    EXPECT_EQ(LabelColor(), 0x7F0000u);
    EXPECT_EQ(Dialog().ProbeState().IntranetStatus(), 0);
}

TEST_F(ProbeRunOnScreen, BothAnswerAndTheInternetWins)
{
    DemoServer servers({kIntranet, kInternet});
    m_run->Press();
    EXPECT_GT(WaitForPresentation(), 0);
    for (int id : {kIdLinkAgent, kIdLinkInterface, kIdLinkManual})
        EXPECT_EQ(Url(id).Find(kIntranet), wxNOT_FOUND) << id;
    EXPECT_EQ(Url(kIdLinkAgent), AgentUrl(kInternet, "Internet"));
    EXPECT_EQ(Control<wxHyperlinkCtrlBase>(kIdLinkAgent).GetToolTipText(),
              Utf8("กรุณาติดตั้งเป็นลำดับแรก Internet-OCS-NG-Windows-Agent-Setup.exe"));
    EXPECT_EQ(LabelColor(), 0x7F0000u);
}

TEST_F(ProbeRunOnScreen, NeitherAnswersAndTheFailureIsShown)
{
    m_run->Press();  // both addresses refuse
    EXPECT_GT(WaitForPresentation(), 0);
    EXPECT_EQ(Control<wxTextCtrl>(kIdEditIntro).GetValue(),
              Utf8("ไฟล์ติดตั้งไม่สามารถให้บริการได้เนื่องจากไม่สามารถใช้เครือข่ายคอมพิวเตอร์"));
    EXPECT_EQ(Text(kIdStaticContact), Utf8(PYLO_CONTACT_LINE));
    EXPECT_EQ(Text(kIdStaticNetwork), Utf8("ไม่สามารถเชื่อมต่อเครือข่าย "));
    EXPECT_EQ(LabelColor(), 0x7Fu);
    for (int id : {kIdEditIntro, kIdStaticContact}) EXPECT_TRUE(Control(id).IsShown()) << id;
    for (int id : {kIdLinkAgent, kIdLinkInterface, kIdLinkManual, kIdStaticInstruction})
        EXPECT_FALSE(Control(id).IsShown()) << id;
    EXPECT_FALSE(Control(kIdShowFiles).IsEnabled());
}

TEST_F(ProbeRunOnScreen, WorkersThatCannotStartLeaveTheRunToTheOtherOrEndItAsAFailure)
{
    DemoServer internet({kInternet});
    const struct {
        const char* name;
        std::vector<bool> threads;  // whether each worker's thread starts, intranet first
        bool failed;                // the failure is shown
    } cases[] = {
        {"no thread for either: the failure, not a bar that turns for ever", {false, false}, true},
        {"no thread for the intranet: the internet's answer decides", {false, true}, false},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Open());
        std::size_t launched = 0;
        Dialog().ProbeState().m_launchWorker = [&](std::function<void()> body) {
            if (!c.threads.at(launched++)) return false;
            return LaunchDetached(std::move(body));
        };
        m_run->Press();
        ASSERT_GT(WaitForPresentation(10s), 0) << c.name;
        EXPECT_FALSE(Control<CMacProgressCtrl>(kIdProgress).IsBusy()) << c.name;
        EXPECT_EQ(Control(kIdStaticContact).IsShown(), c.failed) << c.name;
        EXPECT_EQ(Control(kIdLinkAgent).IsShown(), !c.failed) << c.name;
        EXPECT_EQ(Text(kIdStaticNetwork), Utf8(c.failed ? "ไม่สามารถเชื่อมต่อเครือข่าย " : "เครือข่ายภายนอก ")) << c.name;
        EXPECT_EQ(launched, 2u) << c.name;
    }
}

// The report the details window shows when opened from the menu's command now.
std::string DetailsShown(CpyloToolsDlg& dialog)
{
    std::string shown;
    DetailsWatcher watcher([&](CCheckDetailsDlg& box) { shown = box.Report(); },
                           [](CCheckDetailsDlg& box) { box.EndModal(1); });
    dialog.OnSysCommand(kIdmCheckDetails);
    return shown;
}

TEST_F(ProbeRunOnScreen, TheDetailsShowTheLatestRunAndFollowItPastTheOutcome)
{
    const char kAfterOutcome[] = " [หลังแสดงผลแล้ว (after the outcome)]";
    EXPECT_NE(DetailsShown(Dialog()).find("ยังไม่ได้ตรวจสอบเครือข่าย (no check has run yet)"), std::string::npos);
    // The intranet falls silent after each answer: its attempts end past the silence limit, after
    // the internet's four quick answers have decided the run.
    LoopbackPeer intranet(kIntranet, 80, std::vector<Step>(4, Step::ReplyThenStream(HttpResponse(503), 5500ms)));
    DemoServer internet({kInternet});
    m_run->Press();
    ASSERT_GT(WaitForPresentation(), 0);
    std::string atOpening, later;
    DetailsWatcher watcher([&](CCheckDetailsDlg& box) { atOpening = box.Report(); },
                           [&](CCheckDetailsDlg& box) {
                               later = box.Report();
                               if (later.find(kAfterOutcome) != std::string::npos) box.EndModal(1);
                           });
    Dialog().OnSysCommand(kIdmCheckDetails);
    for (const std::string& line :
         {std::string("เครื่องแม่ข่ายเครือข่ายภายใน (intranet): ") + kIntranet + " พอร์ต (port) 80",
          std::string("เครื่องแม่ข่ายเครือข่ายภายนอก (internet): ") + kInternet + " พอร์ต (port) 80",
          std::string("ผล: ตอบกลับด้วยสถานะ (HTTP status) 200"), std::string("ผล: กำลังตรวจสอบ (checking)")})
        EXPECT_NE(atOpening.find(line + "\n"), std::string::npos) << line << "\n" << atOpening;
    EXPECT_EQ(atOpening.find(kAfterOutcome), std::string::npos) << atOpening;
    // The intranet's first attempt ended while the window was open, after the outcome.
    EXPECT_NE(later.find("ผล: ตอบกลับด้วยสถานะ (HTTP status) 503, กำลังตรวจสอบ (checking)"), std::string::npos) << later;
    EXPECT_NE(later.find(kAfterOutcome), std::string::npos) << later;
}

TEST_F(ProbeRunOnScreen, TheDetailsCopyPutsTheWholeReportOnTheClipboard)
{
    MakeAddressUnreachable(kInternet);
    m_run->Press();  // the intranet refuses
    ASSERT_GT(WaitForPresentation(), 0);
    wxString copied;
    DetailsWatcher watcher(
        [&](CCheckDetailsDlg& box) {
            wxCommandEvent click(wxEVT_BUTTON, kIdDetailsCopy);
            click.SetEventObject(box.FindWindow(kIdDetailsCopy));
            box.FindWindow(kIdDetailsCopy)->ProcessWindowEvent(click);
            wxTextDataObject data;
            if (wxTheClipboard->Open()) {
                if (wxTheClipboard->GetData(data)) copied = data.GetText();
                wxTheClipboard->Close();
            }
        },
        [](CCheckDetailsDlg& box) { box.EndModal(1); });
    Dialog().OnSysCommand(kIdmCheckDetails);
    const std::string report = FormatCheckReport(Dialog().CheckDetails());
    EXPECT_EQ(copied.utf8_string(), report);
    EXPECT_NE(report.find("ปฏิเสธการเชื่อมต่อ (connection refused)"), std::string::npos) << report;
    EXPECT_NE(report.find("ไปไม่ถึงเครื่องแม่ข่าย (host unreachable)"), std::string::npos) << report;
}

// A press and its outcome are each announced once: the network label, a notification for screen
// readers, is shown anew for each (a reader speaks it as it becomes showing, with the words it has
// then). An outcome handled before the press's announcement has been made replaces its words and is
// announced alone, once: two announcements would both be spoken with the outcome's words.
TEST_F(ProbeRunOnScreen, ThePressAndTheOutcomeAreEachAnnouncedOnce)
{
    const struct {
        const char* name;
        bool outcomeAtOnce;  // handled in the press's own turn; else when the refused workers end
        int shown;           // times the label is shown anew
    } cases[] = {
        {"an outcome some seconds after the press", false, 2},
        {"an outcome handled before the press's announcement is made", true, 1},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Open());
        // Their posts come later, and present nothing once the outcome has been presented.
        if (c.outcomeAtOnce) Dialog().ProbeState().m_launchWorker = [](std::function<void()>) { return false; };
        int shown = 0;
        GtkWidget* const label = Control(kIdStaticNetwork).GetHandle();
        const gulong handler = g_signal_connect(
            label, "show", G_CALLBACK(+[](GtkWidget*, gpointer count) { ++*static_cast<int*>(count); }), &shown);
        m_run->Press();
        if (c.outcomeAtOnce) {
            wxThreadEvent done(wxEVT_THREAD, WM_PROBE_INTERNET_DONE);
            Dialog().ProcessWindowEvent(done);  // both statuses 0: a failure
        }
        ASSERT_GT(WaitForPresentation(10s), 0) << c.name;
        RunEventsFor(500ms);
        g_signal_handler_disconnect(label, handler);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(wxString::FromUTF8(atk_object_get_description(gtk_widget_get_accessible(label))),
                  Utf8("ไฟล์ติดตั้งไม่สามารถให้บริการได้เนื่องจากไม่สามารถใช้เครือข่ายคอมพิวเตอร์ " PYLO_CONTACT_LINE))
            << c.name;
    }
}

TEST_F(ProbeRunOnScreen, TwoPressesRunTwoPairsButPresentOnce)
{
    DemoServer intranet({kIntranet});
    m_run->Press();
    m_run->Press();
    ASSERT_GT(WaitForPresentation(), 0);
    int labelChanges = 0;
    Control(kIdStaticNetwork).Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++labelChanges;
        event.Skip();
    });
    const wxString url = Url(kIdLinkAgent);
    // The other three workers end and post too; none of them presents again.
    ASSERT_TRUE(RunEventsUntil([&] { return intranet.Requests() >= 8; }, 10s));
    RunEventsFor(1500ms);
    EXPECT_EQ(labelChanges, 0);
    EXPECT_EQ(Url(kIdLinkAgent), url);
    EXPECT_FALSE(Control(kIdShowFiles).IsEnabled());
    EXPECT_FALSE(Control<CMacProgressCtrl>(kIdProgress).IsBusy());
}

TEST_F(ProbeRunOnScreen, ASecondPressDoesNotEraseTheAnswerTheFirstRunRead)
{
    // The intranet answers the first two attempts at once, then holds every connection open, so
    // the second run reads no answer before the first run ends; nothing listens on the internet
    // address, so its refused attempts end the first run after about three seconds.
    std::vector<Step> script(2, Step::Reply(HttpResponse(200)));
    script.resize(8, Step::ReplyAndHold(HttpResponse(200)));
    LoopbackPeer intranet(kIntranet, 80, script);
    m_run->Press();
    ASSERT_TRUE(RunEventsUntil([&] { return intranet.Requests().size() >= 2; }, 5s));
    RunEventsFor(200ms);  // the second answer has been read
    m_run->Press();
    EXPECT_GT(WaitForPresentation(), 0);
    EXPECT_EQ(Url(kIdLinkAgent), AgentUrl(kIntranet, "Intranet"));
    EXPECT_EQ(Text(kIdStaticNetwork), Utf8("เครือข่ายภายใน "));
    EXPECT_FALSE(Control(kIdEditIntro).IsShown());
}

TEST_F(ProbeRunOnScreen, ACtrlCStopsBothProbesAndTheRunPresentsWhatTheyFound)
{
    DemoServer servers({kIntranet, kInternet});
    m_run->Press();
    ASSERT_TRUE(RunEventsUntil([&] { return Dialog().ProbeState().InternetStatus() == 200; }, 5s));
    std::raise(SIGINT);  // the first break of a console: the program goes on
    const double seconds = WaitForPresentation();
    EXPECT_GT(seconds, 0);
    EXPECT_LT(seconds, 2.0);  // after the current attempt, not after four
    EXPECT_EQ(Url(kIdLinkAgent), AgentUrl(kInternet, "Internet"));
    EXPECT_LE(servers.Requests(), 4u) << servers.AccessLog();
}

TEST_F(ProbeRunOnScreen, ClosingTheDialogMidRunLeavesTheWorkersNothingToTouch)
{
    DemoServer servers({kIntranet, kInternet});
    m_run->Press();
    RunEventsFor(500ms);
    m_run->Close();
    // The workers finish their probes into the shared state and post to no window.
    RunEventsFor(4s);
    EXPECT_EQ(servers.Requests(), 8u) << servers.AccessLog();
}

}  // namespace
}  // namespace pylo::test
