/*
 * Measures dialogs with GDI and moves them from one DPI to another, so that layout tests have
 * figures that do not come from wx. A DPI becomes a negative font height, the height becomes base
 * units, and these turn dialog units into the pixel rectangles that the shared layout check
 * compares with. A test asks for DPI awareness first, then shows the dialogs, and after each
 * change runs events before it measures.
 */
#include "dpi_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "about_dlg.h"
#include "dialog_units.h"
#include "gui_events.h"
#include "pylotools_dlg.h"

namespace pylo::test {

namespace {

template <class Function>
Function User32(const char* name)
{
    // Looked up at run time, so a user32.dll without the function gives null instead of a program
    // that fails to load.
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

SIZE BaseUnits(int lfHeight)
{
    const HFONT font =
        ::CreateFontW(lfHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, wxString(kDialogFace).wc_str());
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font);
    SIZE letters{};
    ::GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(font);
    // Halves round up in whole numbers: a total width of 338 gives 338 / 26 = 13, then (13 + 1) /
    // 2 = 7 for an average of 6.5.
    return {(letters.cx / 26 + 1) / 2, letters.cy};
}

}  // namespace

bool BecomeAwareOfEachMonitor()
{
    const auto set = User32<DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT)>("SetThreadDpiAwarenessContext");
    return set != nullptr && set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != nullptr;
}

// Negative, so that GDI takes it as the height of the characters without internal leading: -11 at
// 96 dpi, -16 at 144, -21 at 192.
int FontHeight(int dpi) { return -::MulDiv(8, dpi, 72); }

wxRect InPixels(const DialogUnits& place, int lfHeight)
{
    const SIZE base = BaseUnits(lfHeight);
    return {::MulDiv(place.x, base.cx, 4), ::MulDiv(place.y, base.cy, 8), ::MulDiv(place.width, base.cx, 4),
            ::MulDiv(place.height, base.cy, 8)};
}

int FontHeightOf(const wxWindow& window)
{
    auto handle = reinterpret_cast<HFONT>(::SendMessageW(window.GetHWND(), WM_GETFONT, 0, 0));
    if (handle == nullptr) handle = static_cast<HFONT>(window.GetFont().GetHFONT());
    LOGFONTW font{};
    // A font that cannot be read gives 0, which matches none of the negative heights expected.
    return handle != nullptr && ::GetObjectW(handle, sizeof font, &font) != 0 ? font.lfHeight : 0;
}

RECT ChangeDpi(wxWindow& dialog, int from, int to, bool wxHearsTheMessage)
{
    RECT now;
    ::GetWindowRect(dialog.GetHWND(), &now);
    // A width of 400 going from 96 to 144 dpi is suggested as 600.
    const RECT suggested{now.left + 40, now.top + 30, now.left + 40 + ::MulDiv(now.right - now.left, to, from),
                         now.top + 30 + ::MulDiv(now.bottom - now.top, to, from)};
    if (!wxHearsTheMessage) dialog.MSWUpdateOnDPIChange(wxSize(from, from), wxSize(to, to));
    ::SendMessageW(dialog.GetHWND(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    return suggested;
}

void CheckLayout(const wxWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places, int lfHeight)
{
    const LayoutMeasure measure{
        [&](const DialogUnits& place) { return InPixels(place, lfHeight); },
        [&](const wxWindow& window) { EXPECT_EQ(FontHeightOf(window), lfHeight) << "the dialog's font"; },
        [&](const Placed& placed, const wxRect&) {
            // Controls without text are checked for their place alone.
            if (placed.hasText) {
                EXPECT_EQ(FontHeightOf(*placed.control), lfHeight) << "its font";
            }
        }};
    CheckLayout(dialog, size, places, measure, "at font height " + std::to_string(lfHeight));
}

BothDialogs ShowBothDialogs()
{
    auto* dialog = new CpyloToolsDlg;
    dialog->Move(0, 0);
    dialog->Show();
    auto* about = new CAboutDlg(dialog);
    about->Move(dialog->GetSize().x / 4, 0);
    about->Show();
    RunEventsFor(kSettle);
    return {dialog, about};
}

void SaveScreenshot(wxWindow& window, const std::string& name)
{
    RECT r;
    ::GetWindowRect(window.GetHWND(), &r);
    wxBitmap bitmap(wxSize(r.right - r.left, r.bottom - r.top), 24);
    wxMemoryDC memory(bitmap);
    // The window's DC takes in the title bar and borders, which a client DC leaves out.
    const HDC windowDc = ::GetWindowDC(window.GetHWND());
    ::BitBlt(static_cast<HDC>(memory.GetHDC()), 0, 0, r.right - r.left, r.bottom - r.top, windowDc, 0, 0, SRCCOPY);
    ::ReleaseDC(window.GetHWND(), windowDc);
    // The bitmap has to leave the memory DC before it is saved.
    memory.SelectObject(wxNullBitmap);
    bitmap.SaveFile(wxString::FromUTF8(name + ".bmp"), wxBITMAP_TYPE_BMP);
}

}  // namespace pylo::test
