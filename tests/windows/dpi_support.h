// What the Windows tests of the dialogs at another DPI share: the windows' messages run, the DPI
// change told as Windows tells it, and the dialog units, fonts and pictures read with GDI alone,
// not through wx.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/window.h>

#include "dialog_template.h"
#include "gui_events.h"
#include "layout_check.h"

namespace pylo {
class CAboutDlg;
class CpyloToolsDlg;
}  // namespace pylo

namespace pylo::test {

// How long the windows' messages, the timers' and the paints' too, are run after a change
// (RunEventsFor, gui_events.h) before what it did is read back.
constexpr std::chrono::milliseconds kSettle{300};

// The program's manifest asks for DPI awareness per monitor, version 2; a test program has no
// manifest and asks for it on its thread before its first window. Only then does wx handle
// WM_DPICHANGED. Wine 8 knows no version 2 (the call fails): false.
bool BecomeAwareOfEachMonitor();

// The height (LOGFONT's lfHeight) of the dialogs' 8-point font at `dpi`.
int FontHeight(int dpi);

// `place` in pixels of Windows' dialog base units of the dialogs' face at the font height
// `lfHeight`: the average width of the 52 ASCII letters, rounded half up, and their height.
wxRect InPixels(const DialogUnits& place, int lfHeight);

// The height of the font a control draws its text with: a native control's answer to WM_GETFONT,
// or for wx's own windows, which do not answer it, wx's font.
int FontHeightOf(const wxWindow& window);

// What Windows does when a window's monitor changes to `to`: the message with a suggested
// rectangle, here the window's own scaled from its corner and moved by (40, 30). Where wx cannot
// hear the message (Wine 8), the test first takes the dialog through what wx does when it hears
// it, after its check of the awareness: every window's font set at the new DPI, then
// wxEVT_DPI_CHANGED to each. The message itself still reaches the dialog's window procedure.
RECT ChangeDpi(wxWindow& dialog, int from, int to, bool wxHearsTheMessage);

// The dialog and every control where the dialog units of the dialogs' face at the font height
// `lfHeight` put them (layout_check.h), and the dialog and each control with text in that font;
// failures are gtest's.
void CheckLayout(const wxWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places, int lfHeight);

// Both dialogs on the display at the screen's top, the About box a quarter of the way over the
// main one, with their messages run: what the screen does not show, or the About box covers,
// cannot be read back from it.
struct BothDialogs {
    CpyloToolsDlg* dialog;
    CAboutDlg* about;
};
BothDialogs ShowBothDialogs();

// The whole window, frame and all, to look at: `name`.bmp in the working directory.
void SaveScreenshot(wxWindow& window, const std::string& name);

}  // namespace pylo::test
