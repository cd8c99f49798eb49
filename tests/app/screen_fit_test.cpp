// The dialogs on a small screen at twice the normal text size, as a low-vision user of a laptop
// has them: a 1366 x 768 screen of the test's own (tests/support/screen-run), a window manager that
// frames the windows (metacity), a panel along the bottom edge that the work area leaves out, and
// the desktop's text size at Xft/DPI 192 (xsettingsd), where the dialogs' 8-point font would make
// the main dialog larger than the screen. Each dialog, frame and all, must lie inside the work area,
// every control inside its dialog at its place in dialog units, every text inside its control, and
// the text larger than at the normal size. Screenshots are left in this build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/image.h>

#include "about_dlg.h"
#include "child_process.h"
#include "dialog_run.h"
#include "dialog_template.h"
#include "dialog_units.h"
#include "gui_events.h"
#include "layout_check.h"
#include "pylotools_dlg.h"
#include "screen_grab.h"
#include "xsettings_manager.h"

namespace pylo::test {
namespace {

using namespace std::chrono_literals;

constexpr int kPanelHeight = 48;

wxRect ToWx(const GdkRectangle& r) { return {r.x, r.y, r.width, r.height}; }

std::string Text(const wxRect& r)
{
    return std::to_string(r.width) + " x " + std::to_string(r.height) + " at (" + std::to_string(r.x) + ", " +
           std::to_string(r.y) + ")";
}

GdkMonitor* MonitorOf(const wxWindow& window)
{
    return gdk_display_get_monitor_at_window(gdk_display_get_default(), gtk_widget_get_window(window.GetHandle()));
}

// The work area as the window manager publishes it (_NET_WORKAREA), which GDK reads.
wxRect WorkArea(GdkMonitor* monitor)
{
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return ToWx(area);
}

// A desktop's panel: a dock window along the bottom edge of the screen that reserves its height
// (_NET_WM_STRUT_PARTIAL), which the window manager leaves out of the work area.
class Panel {
public:
    Panel() : m_window(gtk_window_new(GTK_WINDOW_TOPLEVEL))
    {
        GdkRectangle screen;
        gdk_monitor_get_geometry(gdk_display_get_primary_monitor(gdk_display_get_default()), &screen);
        gtk_window_set_type_hint(GTK_WINDOW(m_window), GDK_WINDOW_TYPE_HINT_DOCK);
        gtk_window_set_decorated(GTK_WINDOW(m_window), FALSE);
        gtk_window_set_default_size(GTK_WINDOW(m_window), screen.width, kPanelHeight);
        gtk_window_move(GTK_WINDOW(m_window), 0, screen.height - kPanelHeight);
        gtk_widget_realize(m_window);
        // left, right, top, bottom, then the start and end of each along its edge
        const long strut[12] = {0, 0, 0, kPanelHeight, 0, 0, 0, 0, 0, 0, 0, screen.width - 1};
        gdk_property_change(gtk_widget_get_window(m_window), gdk_atom_intern_static_string("_NET_WM_STRUT_PARTIAL"),
                            gdk_atom_intern_static_string("CARDINAL"), 32, GDK_PROP_MODE_REPLACE,
                            reinterpret_cast<const guchar*>(strut), 12);
        gtk_widget_show(m_window);
    }
    ~Panel() { gtk_widget_destroy(m_window); }
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

private:
    GtkWidget* m_window;
};

// The desktop of a small laptop: its window manager, a panel, and the settings manager with the
// text size `dpi`, all running before the dialogs open.
class SmallScreen : public testing::Test {
protected:
    void SetUp() override
    {
        GdkRectangle screen;
        gdk_monitor_get_geometry(gdk_display_get_primary_monitor(gdk_display_get_default()), &screen);
        ASSERT_EQ(ToWx(screen), wxRect(0, 0, 1366, 768)) << "runs on a 1366 x 768 screen of its own";
        m_windowManager.emplace(std::vector<std::string>{"metacity", "--sm-disable"}, ChildProcess::Streams::Unread);
        m_panel.emplace();
        m_area = wxRect(0, 0, 1366, 768 - kPanelHeight);
        ASSERT_TRUE(RunEventsUntil(
            [&] { return WorkArea(gdk_display_get_primary_monitor(gdk_display_get_default())) == m_area; }, 10s))
            << "the window manager did not leave the panel out of the work area: "
            << Text(WorkArea(gdk_display_get_primary_monitor(gdk_display_get_default())));
    }
    void TearDown() override
    {
        m_panel.reset();
        m_windowManager.reset();
    }

    void SetTextSize(int dpi)
    {
        if (!m_desktop)
            m_desktop.emplace(std::map<std::string, std::string>{{"Xft/DPI", XSettingsManager::Dpi(dpi)}});
        else
            m_desktop->Set("Xft/DPI", XSettingsManager::Dpi(dpi));
        ASSERT_TRUE(RunEventsUntil([&] { return GtkXftDpi() == dpi * 1024; }, 5s)) << "no text size " << dpi;
        RunEventsFor(500ms);  // the dialogs lay themselves out, the window manager frames them anew
    }

    // The dialog, frame and all, inside the work area; every control inside the dialog's client
    // area at its place in dialog units, and its texts inside it; the text at `dpi` larger than
    // the dialog's 8-point font at the normal 96.
    void CheckFits(wxTopLevelWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places, int dpi,
                   const std::string& when)
    {
        SCOPED_TRACE(when);
        GdkRectangle frame;
        gdk_window_get_frame_extents(gtk_widget_get_window(dialog.GetHandle()), &frame);
        const wxRect area = WorkArea(MonitorOf(dialog));
        const wxRect client(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
        const double points = dialog.GetFont().GetFractionalPointSize();
        std::printf("%s: %s at %d dpi in %.2f points; frame %s, client %s, work area %s\n", when.c_str(),
                    dialog.GetTitle().utf8_string().c_str(), dpi, points, Text(ToWx(frame)).c_str(),
                    Text(client).c_str(), Text(area).c_str());
        EXPECT_EQ(area, m_area) << "the dialog is on another monitor than the panel's";
        EXPECT_TRUE(area.Contains(ToWx(frame))) << "frame " << Text(ToWx(frame)) << ", work area " << Text(area);
        EXPECT_TRUE(area.Contains(client)) << "client area " << Text(client);
        for (const Placed& placed : places) {
            const wxRect control = placed.control->GetScreenRect();
            EXPECT_TRUE(client.Contains(control))
                << placed.what << " " << placed.control->GetId() << ": " << Text(control);
            EXPECT_EQ(placed.control->GetFont(), dialog.GetFont()) << placed.what << " " << placed.control->GetId();
        }
        CheckLayout(dialog, size, places, when);
        EXPECT_GT(points * dpi, kDialogFontPoints * 96) << "no larger than at the normal text size";
    }

    static void Screenshot(const wxWindow& window, const std::string& name)
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
        GrabWholeWindow(window).SaveFile(std::string(PYLO_SCREENSHOT_DIR) + "/small-screen-" + name + ".png",
                                         wxBITMAP_TYPE_PNG);
    }

private:
    std::optional<ChildProcess> m_windowManager;
    std::optional<Panel> m_panel;
    std::optional<XSettingsManager> m_desktop;
    wxRect m_area;
};

// Both dialogs made at Xft/DPI 192, the About box over the main dialog as the program opens it.
TEST_F(SmallScreen, BothDialogsOpenInsideTheWorkAreaAtTwiceTheTextSize)
{
    SetTextSize(192);
    DialogRun run;
    ASSERT_TRUE(run.OnScreen());
    RunEventsFor(200ms);
    CpyloToolsDlg* const dialog = &run.Dialog();
    CheckFits(*dialog, kMainDialogSize, MainDialogPlaces(*dialog), 192, "opened at 192 dpi");
    Screenshot(*dialog, "192");
    auto* about = new CAboutDlg(dialog);
    about->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return about->IsShownOnScreen(); }, 5s));
    RunEventsFor(500ms);
    CheckFits(*about, kAboutDialogSize, AboutBoxPlaces(*about), 192, "opened at 192 dpi");
    Screenshot(*about, "192-about");
    about->Destroy();
}

// Both dialogs open at the normal text size, centred, when it doubles: the main dialog, growing
// from its corner, would cross the right and the bottom edge. Set back, both are as they were.
TEST_F(SmallScreen, BothDialogsStayInsideTheWorkAreaWhenTheTextSizeDoublesWhileTheyRun)
{
    SetTextSize(96);
    DialogRun run;
    ASSERT_TRUE(run.OnScreen());
    CpyloToolsDlg* const dialog = &run.Dialog();
    auto* about = new CAboutDlg(dialog);
    about->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return about->IsShownOnScreen(); }, 5s));
    RunEventsFor(500ms);
    const wxSize dialogAtStart = dialog->GetClientSize();
    const wxSize aboutAtStart = about->GetClientSize();
    EXPECT_EQ(dialog->GetFont().GetFractionalPointSize(), kDialogFontPoints) << "shrunk at the normal text size";

    SetTextSize(192);
    CheckFits(*dialog, kMainDialogSize, MainDialogPlaces(*dialog), 192, "changed to 192 dpi");
    CheckFits(*about, kAboutDialogSize, AboutBoxPlaces(*about), 192, "changed to 192 dpi");
    Screenshot(*dialog, "changed-to-192");

    SetTextSize(96);
    EXPECT_EQ(dialog->GetClientSize(), dialogAtStart);
    EXPECT_EQ(about->GetClientSize(), aboutAtStart);
    EXPECT_EQ(dialog->GetFont().GetFractionalPointSize(), kDialogFontPoints);
    CheckLayout(*dialog, kMainDialogSize, MainDialogPlaces(*dialog), "back at 96 dpi");
    CheckLayout(*about, kAboutDialogSize, AboutBoxPlaces(*about), "back at 96 dpi");
    about->Destroy();
}

}  // namespace
}  // namespace pylo::test
