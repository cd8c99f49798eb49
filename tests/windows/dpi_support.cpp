#include "dpi_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "about_dlg.h"
#include "dialog_units.h"
#include "pylotools_dlg.h"

namespace pylo::test {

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

namespace {

template <class Function>
Function User32(const char* name)
{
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
    return {(letters.cx / 26 + 1) / 2, letters.cy};
}

}  // namespace

bool BecomeAwareOfEachMonitor()
{
    const auto set = User32<DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT)>("SetThreadDpiAwarenessContext");
    return set != nullptr && set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != nullptr;
}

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
    return handle != nullptr && ::GetObjectW(handle, sizeof font, &font) != 0 ? font.lfHeight : 0;
}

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

std::vector<Placed> MainDialogPlaces(wxWindow& dialog)
{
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

void CheckLayout(const wxWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places, int lfHeight)
{
    EXPECT_EQ(dialog.GetClientSize(), InPixels(size, lfHeight).GetSize()) << "the dialog's client size";
    EXPECT_EQ(FontHeightOf(dialog), lfHeight) << "the dialog's font";
    for (const Placed& placed : places) {
        SCOPED_TRACE(placed.what);
        const wxRect wanted = InPixels(placed.place, lfHeight);
        EXPECT_EQ(placed.control->GetPosition(), wanted.GetPosition());
        if (placed.sized) {
            EXPECT_EQ(placed.control->GetSize(), wanted.GetSize());
        }
        if (placed.hasText) {
            EXPECT_EQ(FontHeightOf(*placed.control), lfHeight) << "its font";
        }
    }
}

BothDialogs ShowBothDialogs()
{
    auto* dialog = new CpyloToolsDlg;
    dialog->Move(0, 0);
    dialog->Show();
    auto* about = new CAboutDlg(dialog);
    about->Move(dialog->GetSize().x / 4, 0);
    about->Show();
    RunEvents();
    return {dialog, about};
}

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

}  // namespace pylo::test
