// The dialogs' layout on the display, checked against the places their layouts give the controls
// in dialog units: for the tests of the text size, of the screen's size and of a new DPI, on GTK
// and on Windows. What is common is here; how a toolkit's dialog units are measured, and what
// else it checks of each control, is the toolkit's (CheckLayout below for GTK, dpi_support.h for
// Windows).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/window.h>

#include "dialog_template.h"

// Sizes, places and rectangles in gtest's messages as numbers, not bytes.
inline void PrintTo(const wxSize& size, std::ostream* out) { *out << size.x << " x " << size.y; }
inline void PrintTo(const wxPoint& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }
inline void PrintTo(const wxRect& rect, std::ostream* out)
{
    *out << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ")";
}

namespace pylo::test {

// The controls of a dialog with the places its layout gives them in dialog units: the main
// dialog's by their ids (the group box by its kind), the About box's in creation order.
struct Placed {
    const char* what;
    wxWindow* control;
    DialogUnits place;
    bool sized;    // false for the icon, which keeps its picture's size
    bool hasText;  // false for the icon and the bar, which keep no font
};

std::vector<Placed> MainDialogPlaces(wxWindow& dialog);
// Empty when the box does not have its four controls.
std::vector<Placed> AboutBoxPlaces(wxWindow& about);

// How a toolkit's layout is measured and what else it checks.
struct LayoutMeasure {
    // A place in dialog units in the dialog's pixels, as the toolkit's dialog units of the
    // moment give it.
    std::function<wxRect(const DialogUnits&)> inPixels;
    // The toolkit's own checks of the dialog, and of each control at the rectangle it should have.
    std::function<void(const wxWindow& dialog)> checkDialog;
    std::function<void(const Placed& placed, const wxRect& wanted)> checkControl;
};

// The dialog's client size and each control where its dialog units put it, then the toolkit's
// own checks. Failures are gtest's, with `when` in their message.
void CheckLayout(const wxWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places,
                 const LayoutMeasure& measure, const std::string& when);

#ifdef __WXGTK__
// Each control where its dialog units put it at the font's size of the moment, as wx and GTK
// have it, and each text it shows no larger than the control within its border, at the width
// it has there. GTK draws a label over the padding of a button when its own share is too narrow,
// as a person sees on the screen; only the control's edge cuts it off.
void CheckLayout(wxWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places, const std::string& when);
#endif

}  // namespace pylo::test
