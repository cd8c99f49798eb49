/*
 * Pairs each control of a live dialog with the rectangle its layout asks for, then compares the
 * two in pixels through the conversion the caller supplies. An empty list or a null control ends
 * the check as a fatal failure, while a wrong position or size is recorded and the loop goes on.
 */
#include "layout_check.h"

#include <gtest/gtest.h>

#include <wx/statbox.h>

namespace pylo::test {

std::vector<Placed> MainDialogPlaces(wxWindow& dialog)
{
    std::vector<Placed> places;
    for (const ControlPlace& control : kMainDialogControls) {
        wxWindow* window = dialog.FindWindow(control.id);
        // The type decides here, replacing whatever FindWindow gave for this id; the last static
        // box among the children wins.
        if (control.id == kIdGroupBox)
            for (wxWindow* child : dialog.GetChildren())
                if (dynamic_cast<wxStaticBox*>(child) != nullptr) window = child;
        // A control that was not found is listed as null, so CheckLayout fails on it.
        places.push_back({"main dialog control", window, control.place, true, control.id != kIdProgress});
    }
    return places;
}

std::vector<Placed> AboutBoxPlaces(wxWindow& about)
{
    const wxWindowList& children = about.GetChildren();
    if (children.size() != 4) return {};
    auto it = children.begin();
    // A braced list is evaluated left to right, so each *it++ takes the next child in creation
    // order.
    return {{"About icon", *it++, kAboutIcon, false, false},
            {"About version line", *it++, kAboutVersionLine, true, true},
            {"About copyright line", *it++, kAboutCopyrightLine, true, true},
            {"About OK", *it, kAboutOk, true, true}};
}

void CheckLayout(const wxWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places,
                 const LayoutMeasure& measure, const std::string& when)
{
    EXPECT_EQ(dialog.GetClientSize(), measure.inPixels(size).GetSize()) << when << ": the dialog's client size";
    if (measure.checkDialog) {
        SCOPED_TRACE(when);
        measure.checkDialog(dialog);
    }
    ASSERT_FALSE(places.empty()) << when;
    for (const Placed& placed : places) {
        ASSERT_NE(placed.control, nullptr) << when << ", " << placed.what;
        // The trace reads the control's id, so it has to follow the null check.
        SCOPED_TRACE(when + ", " + placed.what + " " + std::to_string(placed.control->GetId()));
        const wxRect wanted = measure.inPixels(placed.place);
        EXPECT_EQ(placed.control->GetPosition(), wanted.GetPosition());
        if (placed.sized) {
            EXPECT_EQ(placed.control->GetSize(), wanted.GetSize());
        }
        if (measure.checkControl) measure.checkControl(placed, wanted);
    }
}

}  // namespace pylo::test
