// The dialogs moved to a monitor of another DPI, told as Windows tells a window that is aware of
// each monitor's DPI: WM_DPICHANGED with the new DPI and the rectangle it suggests. The real main
// dialog and About box run on the display under Wine. After each change every control must sit on
// its place in dialog units of the 8-point font at the new DPI (measured here with GDI alone, not
// through wx), every control must have that font, the dialogs must keep their centre where the
// suggestion puts it, and the busy bar must show the painter's frame at its new size in pixels.
#include <gtest/gtest.h>

#include <windows.h>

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
#include "mac_progress_ctrl.h"
#include "palette.h"
#include "pixel_surface.h"
#include "pylotools_dlg.h"
#include "shows_frame.h"
#include "wx_colors.h"

namespace pylo::test {
namespace {

// Runs the windows' messages, the timer's and the paints' too, for a third of a second.
void RunEvents()
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 300) {
        MSG message;
        if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        } else {
            wxTheApp->ProcessPendingEvents();
            ::Sleep(5);
        }
    }
}

template <class Function>
Function User32(const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

// The program's manifest asks for DPI awareness per monitor, version 2; this test program has no
// manifest and asks for it on its thread before its first window. Only then does wx handle
// WM_DPICHANGED. Wine 8 knows no version 2 (the call fails with ERROR_INVALID_PARAMETER).
bool BecomeAwareOfEachMonitor()
{
    const auto set = User32<DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT)>("SetThreadDpiAwarenessContext");
    return set != nullptr && set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != nullptr;
}

int FontHeight(int dpi) { return -::MulDiv(8, dpi, 72); }

// Windows' dialog base units of the dialogs' font at `dpi`: the average width of the 52 ASCII
// letters, rounded half up, and their height.
SIZE BaseUnits(int dpi)
{
    const HFONT font = ::CreateFontW(FontHeight(dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                                     wxString(kDialogFace).wc_str());
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font);
    SIZE letters{};
    ::GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(font);
    return {(letters.cx / 26 + 1) / 2, letters.cy};
}

wxRect AtDpi(const DialogUnits& place, int dpi)
{
    const SIZE base = BaseUnits(dpi);
    return {::MulDiv(place.x, base.cx, 4), ::MulDiv(place.y, base.cy, 8), ::MulDiv(place.width, base.cx, 4),
            ::MulDiv(place.height, base.cy, 8)};
}

// The height of the font a control draws its text with: a native control's answer to WM_GETFONT,
// or for wx's own windows, which do not answer it, wx's font.
int FontHeightOf(const wxWindow& window)
{
    auto handle = reinterpret_cast<HFONT>(::SendMessageW(window.GetHWND(), WM_GETFONT, 0, 0));
    if (handle == nullptr) handle = static_cast<HFONT>(window.GetFont().GetHFONT());
    LOGFONTW font{};
    return handle != nullptr && ::GetObjectW(handle, sizeof font, &font) != 0 ? font.lfHeight : 0;
}

// What Windows does when a window's monitor changes to `to`: the message with a suggested
// rectangle, here the window's own scaled from its corner and moved by (40, 30). Where wx cannot
// hear the message (Wine 8), the test first takes the dialog through what wx does when it hears
// it, after its check of the awareness: every window's font set at the new DPI, then
// wxEVT_DPI_CHANGED to each. The message itself still reaches the dialog's window procedure.
RECT ChangeDpi(wxWindow& dialog, int from, int to, bool wxHearsTheMessage)
{
    RECT now;
    ::GetWindowRect(dialog.GetHWND(), &now);
    const RECT suggested{now.left + 40, now.top + 30, now.left + 40 + ::MulDiv(now.right - now.left, to, from),
                         now.top + 30 + ::MulDiv(now.bottom - now.top, to, from)};
    if (!wxHearsTheMessage) dialog.MSWUpdateOnDPIChange(wxSize(from, from), wxSize(to, to));
    ::SendMessageW(dialog.GetHWND(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    return suggested;
}

struct Placed {
    const char* what;
    wxWindow* control;
    DialogUnits place;
    bool hasText;  // a picture or the bar keeps no font; a picture keeps its own size too
    bool sized;
};

void CheckLayout(const wxWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places, int dpi)
{
    EXPECT_EQ(dialog.GetClientSize(), AtDpi(size, dpi).GetSize()) << "the dialog's client size";
    EXPECT_EQ(FontHeightOf(dialog), FontHeight(dpi)) << "the dialog's font";
    for (const Placed& placed : places) {
        SCOPED_TRACE(placed.what);
        const wxRect wanted = AtDpi(placed.place, dpi);
        EXPECT_EQ(placed.control->GetPosition(), wanted.GetPosition());
        if (placed.sized) {
            EXPECT_EQ(placed.control->GetSize(), wanted.GetSize());
        }
        if (placed.hasText) {
            EXPECT_EQ(FontHeightOf(*placed.control), FontHeight(dpi)) << "its font";
        }
    }
}

// The dialog's centre is the suggestion's, to a pixel of rounding.
void CheckCentredOn(const wxWindow& dialog, const RECT& suggested)
{
    const wxRect now = dialog.GetScreenRect();
    EXPECT_NEAR(2 * now.x + now.width, suggested.left + suggested.right, 1) << "horizontal centre";
    EXPECT_NEAR(2 * now.y + now.height, suggested.top + suggested.bottom, 1) << "vertical centre";
}

std::vector<Placed> MainDialogPlaces(wxWindow& dialog)
{
    // The controls in the order they were made, which is the template's.
    std::vector<Placed> places;
    auto child = dialog.GetChildren().begin();
    for (const ControlPlace& control : kMainDialogControls) {
        const bool text = control.id != kIdProgress;
        places.push_back({"main dialog control", *child++, control.place, text, true});
    }
    return places;
}

std::vector<Placed> AboutBoxPlaces(wxWindow& about)
{
    auto child = about.GetChildren().begin();
    return {{"About icon", *child++, kAboutIcon, false, false},
            {"About version line", *child++, kAboutVersionLine, true, true},
            {"About copyright line", *child++, kAboutCopyrightLine, true, true},
            {"About OK", *child, kAboutOk, true, true}};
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

// The whole window, frame and all, to look at: `name`.bmp in the working directory.
void SaveScreenshot(wxWindow& window, const std::string& name)
{
    RECT r;
    ::GetWindowRect(window.GetHWND(), &r);
    wxBitmap bitmap(wxSize(r.right - r.left, r.bottom - r.top), 24);
    wxMemoryDC memory(bitmap);
    const HDC windowDc = ::GetWindowDC(window.GetHWND());
    ::BitBlt(static_cast<HDC>(memory.GetHDC()), 0, 0, r.right - r.left, r.bottom - r.top, windowDc, 0, 0, SRCCOPY);
    ::ReleaseDC(window.GetHWND(), windowDc);
    memory.SelectObject(wxNullBitmap);
    bitmap.SaveFile(wxString::FromUTF8(name + ".bmp"), wxBITMAP_TYPE_BMP);
}

wxImage PaintedBusyFrame(const wxSize& size, int phase)
{
    BarState state;
    state.busy = true;
    state.stripePhase = phase;
    PixelSurface frame(size.x, size.y);
    PaintProgressFrame(frame, state,
                       DeriveShades(palette::kBar, SystemColor(wxSYS_COLOUR_3DDKSHADOW),
                                    SystemColor(wxSYS_COLOUR_BTNSHADOW)),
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
    auto* dialog = new CpyloToolsDlg;
    dialog->Move(0, 0);
    dialog->Show();
    auto* about = new CAboutDlg(dialog);
    about->Move(dialog->GetSize().x / 4, 0);
    about->Show();
    RunEvents();
    auto& bar = dynamic_cast<CMacProgressCtrl&>(*dialog->FindWindow(kIdProgress));
    bar.SetBusy(true);  // frames kept at the old size would show at the new one
    RunEvents();
    {
        SCOPED_TRACE("at 96 dpi, as made");
        CheckLayout(*dialog, kMainDialogSize, MainDialogPlaces(*dialog), 96);
        CheckLayout(*about, kAboutDialogSize, AboutBoxPlaces(*about), 96);
    }

    int dpi = 96;
    for (const int next : {144, 192, 96}) {
        const std::string when = std::to_string(dpi) + " to " + std::to_string(next) + " dpi";
        SCOPED_TRACE(when);
        const RECT dialogPlace = ChangeDpi(*dialog, dpi, next, wxHearsTheMessage);
        const RECT aboutPlace = ChangeDpi(*about, dpi, next, wxHearsTheMessage);
        dpi = next;
        RunEvents();
        CheckLayout(*dialog, kMainDialogSize, MainDialogPlaces(*dialog), dpi);
        CheckLayout(*about, kAboutDialogSize, AboutBoxPlaces(*about), dpi);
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
    RunEvents();
}

}  // namespace
}  // namespace pylo::test
