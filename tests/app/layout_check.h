// The dialogs' layout as wx and GTK have it on the display, checked against the places their
// layouts give the controls in dialog units: for the tests of the text size and of the screen's
// size.
#pragma once

#include <ostream>
#include <string>
#include <vector>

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
    bool sized;  // false for the icon, which keeps its picture's size
};

std::vector<Placed> MainDialogPlaces(wxWindow& dialog);
// Empty when the box does not have its four controls.
std::vector<Placed> AboutBoxPlaces(wxWindow& about);

// Each control where its dialog units put it at the font's size of the moment, as wx and GTK
// have it, and each text it shows no larger than the control within its border, at the width
// it has there. GTK draws a label over the padding of a button when its own share is too narrow,
// as a person sees on the screen; only the control's edge cuts it off. Failures are gtest's,
// with `when` in their message.
void CheckLayout(wxWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places, const std::string& when);

}  // namespace pylo::test
