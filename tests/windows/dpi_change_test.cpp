// The dialogs moved to a monitor of another DPI, told as Windows tells a window that is aware of
// each monitor's DPI: WM_DPICHANGED with the new DPI and the rectangle it suggests. The real main
// dialog and About box run on the display under Wine. After each change every control must sit on
// its place in dialog units of the 8-point font at the new DPI (measured here with GDI alone, not
// through wx), every control must have that font, the dialogs must keep their centre where the
// suggestion puts it, and the busy bar must show the painter's frame at its new size in pixels.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "about_dlg.h"
#include "bar_colors.h"
#include "bar_painter.h"
#include "dialog_template.h"
#include "dialog_units.h"
#include "dpi_support.h"
#include "mac_progress_ctrl.h"
#include "palette.h"
#include "pixel_surface.h"
#include "pylotools_dlg.h"
#include "shows_frame.h"
#include "wx_colors.h"

namespace pylo::test {
namespace {

// The dialog's centre is the suggestion's, to a pixel of rounding, unless that place crosses an
// edge of the work area: then the dialog is moved just inside it.
void CheckCentredOn(const wxWindow& dialog, const RECT& suggested)
{
    const wxRect now = dialog.GetScreenRect();
    RECT work;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    const auto centred = [](LONG from, LONG to, int size, LONG low, LONG high) {
        return std::max<LONG>(low, std::min<LONG>((from + to - size) / 2, high - size));
    };
    EXPECT_NEAR(now.x, centred(suggested.left, suggested.right, now.width, work.left, work.right), 1)
        << "horizontal place";
    EXPECT_NEAR(now.y, centred(suggested.top, suggested.bottom, now.height, work.top, work.bottom), 1)
        << "vertical place";
}

// The pixels of `window`'s client area as they are on the screen, read through its own DC.
wxImage Grab(wxWindow& window)
{
    const wxSize size = window.GetClientSize();
    wxBitmap bitmap(size, 24);
    wxMemoryDC memory(bitmap);
    wxClientDC client(&window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

wxImage PaintedBusyFrame(const wxSize& size, int phase)
{
    BarState state;
    state.busy = true;
    state.stripePhase = phase;
    PixelSurface frame(size.x, size.y);
    PaintProgressFrame(
        frame, state,
        DeriveShades(palette::kBar, SystemColor(wxSYS_COLOUR_3DDKSHADOW), SystemColor(wxSYS_COLOUR_BTNSHADOW)),
        SystemColor(wxSYS_COLOUR_BTNFACE));
    return wxImage(size.x, size.y, const_cast<unsigned char*>(frame.Data()), true).Copy();
}

TEST(DpiChange, TheDialogsLayOutAgainInDialogUnitsAndTheBarPaintsAtEachNewDpi)
{
    const bool wxHearsTheMessage = BecomeAwareOfEachMonitor();
    if (!wxHearsTheMessage)
        std::printf("No DPI awareness per monitor, version 2, here: wx's handling is entered by the test.\n");
    const HDC screen = ::GetDC(nullptr);
    const int systemDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    ASSERT_EQ(systemDpi, 96) << "the test starts at 96 dpi";
    // Both at the screen's top: a window grows by half as much again and by as much again, and
    // what the screen does not show, or the About box covers, cannot be read back from it.
    const auto [dialog, about] = ShowBothDialogs();
    auto& bar = dynamic_cast<CMacProgressCtrl&>(*dialog->FindWindow(kIdProgress));
    bar.SetBusy(true);  // frames kept at the old size would show at the new one
    RunEventsFor(kSettle);
    {
        SCOPED_TRACE("at 96 dpi, as made");
        CheckLayout(*dialog, kMainDialogSize, MainDialogPlaces(*dialog), FontHeight(96));
        CheckLayout(*about, kAboutDialogSize, AboutBoxPlaces(*about), FontHeight(96));
    }

    int dpi = 96;
    for (const int next : {144, 192, 96}) {
        const std::string when = std::to_string(dpi) + " to " + std::to_string(next) + " dpi";
        SCOPED_TRACE(when);
        const RECT dialogPlace = ChangeDpi(*dialog, dpi, next, wxHearsTheMessage);
        const RECT aboutPlace = ChangeDpi(*about, dpi, next, wxHearsTheMessage);
        dpi = next;
        RunEventsFor(kSettle);
        CheckLayout(*dialog, kMainDialogSize, MainDialogPlaces(*dialog), FontHeight(dpi));
        CheckLayout(*about, kAboutDialogSize, AboutBoxPlaces(*about), FontHeight(dpi));
        CheckCentredOn(*dialog, dialogPlace);
        CheckCentredOn(*about, aboutPlace);

        ASSERT_TRUE(bar.IsBusy());
        EXPECT_TRUE(ShowsFrame(Grab(bar), PaintedBusyFrame(bar.GetClientSize(), bar.GetStripePhase())))
            << "phase " << bar.GetStripePhase();
        std::printf("%s: dialog %d x %d, About box %d x %d, bar %d x %d\n", when.c_str(), dialog->GetClientSize().x,
                    dialog->GetClientSize().y, about->GetClientSize().x, about->GetClientSize().y,
                    bar.GetClientSize().x, bar.GetClientSize().y);
        SaveScreenshot(*dialog, "dpi-" + std::to_string(dpi));
        SaveScreenshot(*about, "dpi-" + std::to_string(dpi) + "-about");
    }
    about->Destroy();
    dialog->Destroy();
    RunEventsFor(kSettle);
}

}  // namespace
}  // namespace pylo::test
