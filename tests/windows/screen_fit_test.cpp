// The dialogs at twice the normal DPI on a small screen, as on a 1366 x 768 laptop at a scale of
// 200 %: the real main dialog and About box under Wine on a display of the test's own
// (tests/support/screen-run), told of the new DPI as Windows tells them (WM_DPICHANGED, with the
// rectangle it suggests). There the dialogs' 8-point font would make the main dialog larger than the
// work area. Each dialog, frame and all, must lie inside the work area, every control inside its
// dialog's client area at its place in the dialog units of the font the dialog has (measured
// with GDI alone, not through wx), in that font, and the text larger than at 96 dpi; back at
// 96 dpi both are as they were. The same for both made at a system DPI of 192. Screenshots are left
// in the build folder, small-screen-*.bmp.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "about_dlg.h"
#include "dialog_run.h"
#include "dialog_template.h"
#include "dpi_support.h"
#include "pylotools_dlg.h"

namespace pylo::test {
namespace {

std::string Text(const RECT& r)
{
    return std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top) + " at (" +
           std::to_string(r.left) + ", " + std::to_string(r.top) + ")";
}

bool Inside(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

RECT WorkArea()
{
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

RECT ClientOnScreen(const wxWindow& window)
{
    RECT client;
    ::GetClientRect(window.GetHWND(), &client);
    ::MapWindowPoints(window.GetHWND(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

void CheckFits(const wxWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places, int dpi,
               const std::string& name)
{
    SCOPED_TRACE(name + " at " + std::to_string(dpi) + " dpi");
    RECT frame;
    ::GetWindowRect(dialog.GetHWND(), &frame);
    const RECT work = WorkArea();
    const RECT client = ClientOnScreen(dialog);
    const int height = FontHeightOf(dialog);
    std::printf("%s at %d dpi: font height %d (%d at its own size), window %s, client %s, work area %s\n", name.c_str(),
                dpi, height, FontHeight(dpi), Text(frame).c_str(), Text(client).c_str(), Text(work).c_str());
    EXPECT_TRUE(Inside(work, frame)) << "window " << Text(frame) << ", work area " << Text(work);
    for (const Placed& placed : places) {
        RECT control;
        ::GetWindowRect(placed.control->GetHWND(), &control);
        EXPECT_TRUE(Inside(client, control)) << placed.what << " " << placed.control->GetId() << ": " << Text(control);
    }
    CheckLayout(dialog, size, places, height);
    EXPECT_GE(height, FontHeight(dpi)) << "larger than the dialogs' own 8 points";  // heights are negative
    if (dpi > 96) {
        EXPECT_LT(height, FontHeight(96)) << "no larger than at 96 dpi";
    }
}

int SystemDpi()
{
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

void CheckTheScreen(int dpi)
{
    ASSERT_EQ(::GetSystemMetrics(SM_CXSCREEN), 1366) << "runs on a 1366 x 768 screen of its own";
    ASSERT_EQ(::GetSystemMetrics(SM_CYSCREEN), 768) << "runs on a 1366 x 768 screen of its own";
    ASSERT_EQ(SystemDpi(), dpi) << "runs at a system DPI of " << dpi << " (wine-system-dpi)";
}

// What the tests are about: at 192 dpi the main dialog's own size, with a frame of `frame`
// pixels in height, does not fit the work area.
void CheckTheDialogWouldNotFit(int frame)
{
    const RECT work = WorkArea();
    ASSERT_GT(InPixels(kMainDialogSize, FontHeight(192)).height + frame, work.bottom - work.top);
}

TEST(SmallScreen, AtTwiceTheDpiBothDialogsFitTheWorkAreaWithEveryControlInside)
{
    const bool wxHearsTheMessage = BecomeAwareOfEachMonitor();
    ASSERT_NO_FATAL_FAILURE(CheckTheScreen(96));
    const auto [dialog, about] = ShowBothDialogs();
    const wxSize dialogAt96 = dialog->GetClientSize();
    const wxSize aboutAt96 = about->GetClientSize();
    const struct {
        const char* name;
        wxWindow* window;
        DialogUnits size;
        std::vector<Placed> places;
    } dialogs[] = {
        {"main dialog", dialog, kMainDialogSize, MainDialogPlaces(*dialog)},
        {"About box", about, kAboutDialogSize, AboutBoxPlaces(*about)},
    };
    for (const auto& d : dialogs) CheckFits(*d.window, d.size, d.places, 96, std::string("small-screen-") + d.name);

    ASSERT_NO_FATAL_FAILURE(CheckTheDialogWouldNotFit(dialog->GetSize().y - dialogAt96.y));

    // By way of 144 dpi, as a window moves across monitors of three scales: Wine 8's Uniscribe
    // faults while the text box breaks its lines anew for a font of twice the size at the width
    // of the old one, within wx's own handling of the change.
    int dpi = 96;
    for (const int next : {144, 192, 96}) {
        for (const auto& d : dialogs) ChangeDpi(*d.window, dpi, next, wxHearsTheMessage);
        dpi = next;
        RunEventsFor(kSettle);
        for (const auto& d : dialogs) {
            CheckFits(*d.window, d.size, d.places, dpi, d.name);
            SaveScreenshot(*d.window, "small-screen-" + std::to_string(dpi) + (d.window == about ? "-about" : ""));
        }
    }
    EXPECT_EQ(dialog->GetClientSize(), dialogAt96) << "back at 96 dpi";
    EXPECT_EQ(about->GetClientSize(), aboutAt96) << "back at 96 dpi";
    about->Destroy();
    dialog->Destroy();
    RunEventsFor(kSettle);
}

// Both dialogs made at a system DPI of 192, as the program opens them there: the main dialog
// centred on the screen, the About box over it.
TEST(SmallScreenAt192, BothDialogsOpenInsideTheWorkAreaWithEveryControlInside)
{
    ASSERT_NO_FATAL_FAILURE(CheckTheScreen(192));
    DialogRun run;
    CpyloToolsDlg* const dialog = &run.Dialog();
    auto* about = new CAboutDlg(dialog);
    about->Show();
    RunEventsFor(kSettle);
    ASSERT_NO_FATAL_FAILURE(CheckTheDialogWouldNotFit(dialog->GetSize().y - dialog->GetClientSize().y));
    CheckFits(*dialog, kMainDialogSize, MainDialogPlaces(*dialog), 192, "main dialog");
    CheckFits(*about, kAboutDialogSize, AboutBoxPlaces(*about), 192, "About box");
    SaveScreenshot(*dialog, "small-screen-opened-at-192");
    about->Destroy();
}

}  // namespace
}  // namespace pylo::test
