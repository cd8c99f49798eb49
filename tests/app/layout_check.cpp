/*
 * Checks that a dialog's controls sit where their dialog-unit places put them and that their texts
 * fit inside. Two functions pair live windows with those places, and CheckLayout turns each place
 * into pixels through DialogRect and compares it with what wxWidgets and GTK report. Mismatches
 * are non-fatal and carry the caller's `when`, so one call can report several; only an empty list
 * ends the check at once.
 */
#include "layout_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <gtk/gtk.h>

#include <wx/statbox.h>

#include "dialog_units.h"

namespace pylo::test {

std::vector<Placed> MainDialogPlaces(wxWindow& dialog)
{
    std::vector<Placed> places;
    for (const ControlPlace& control : kMainDialogControls) {
        wxWindow* window = dialog.FindWindow(control.id);
        // The group box is found by its class instead of its id; with several static boxes the
        // last child would win.
        if (control.id == kIdGroupBox)
            for (wxWindow* child : dialog.GetChildren())
                if (dynamic_cast<wxStaticBox*>(child) != nullptr) window = child;
        places.push_back({"main dialog control", window, control.place, true});
    }
    return places;
}

std::vector<Placed> AboutBoxPlaces(wxWindow& about)
{
    const wxWindowList& children = about.GetChildren();
    // Windows are matched to places by child order alone, so another count gives an empty list,
    // which CheckLayout reports as a failure.
    if (children.size() != 4) return {};
    auto it = children.begin();
    return {{"About icon", *it++, kAboutIcon, false},
            {"About version line", *it++, kAboutVersionLine, true},
            {"About copyright line", *it++, kAboutCopyrightLine, true},
            {"About OK", *it, kAboutOk, true}};
}

namespace {

// Calls `visit` with every label GTK draws a control's texts with: the control's own widget or
// those inside it.
void ForEachLabel(GtkWidget* widget, const std::function<void(GtkWidget*)>& visit)
{
    if (GTK_IS_LABEL(widget)) visit(widget);
    if (!GTK_IS_CONTAINER(widget)) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child != nullptr; child = child->next) ForEachLabel(GTK_WIDGET(child->data), visit);
    // The list cells belong to the caller, the widgets in them do not.
    g_list_free(children);
}

}  // namespace

void CheckLayout(wxWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places, const std::string& when)
{
    EXPECT_EQ(dialog.GetClientSize(), DialogRect(dialog, size).GetSize()) << when;
    ASSERT_FALSE(places.empty()) << when;
    for (const Placed& placed : places) {
        SCOPED_TRACE(when + ", " + placed.what + " " + std::to_string(placed.control->GetId()));
        const wxRect wanted = DialogRect(dialog, placed.place);
        EXPECT_EQ(placed.control->GetPosition(), wanted.GetPosition());
        if (!placed.sized) continue;
        EXPECT_EQ(placed.control->GetSize(), wanted.GetSize());
        // GTK gives a hidden widget no space, so its allocation says nothing about the layout.
        if (!placed.control->IsShown()) continue;
        GtkWidget* widget = placed.control->GetHandle();
        GtkAllocation whole;
        gtk_widget_get_allocation(widget, &whole);
        EXPECT_EQ(wxSize(whole.width, whole.height), wanted.GetSize()) << "GTK's allocation";
        GtkBorder border;
        GtkStyleContext* style = gtk_widget_get_style_context(widget);
        gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
        const int width = whole.width - border.left - border.right;
        const int height = whole.height - border.top - border.bottom;
        ForEachLabel(widget, [&](GtkWidget* label) {
            if (!gtk_widget_get_visible(label) || *gtk_label_get_text(GTK_LABEL(label)) == '\0') return;
            int narrowest = 0, natural = 0, lines = 0, unused = 0;
            gtk_widget_get_preferred_width(label, &narrowest, &natural);
            // Height depends on wrapping: with 100 pixels available, a label of natural width 120
            // is measured wrapped at 100, one of 60 at 60.
            gtk_widget_get_preferred_height_for_width(label, std::min(width, natural), &lines, &unused);
            EXPECT_LE(narrowest, width) << gtk_label_get_text(GTK_LABEL(label));
            EXPECT_LE(lines, height) << gtk_label_get_text(GTK_LABEL(label));
        });
    }
}

}  // namespace pylo::test
