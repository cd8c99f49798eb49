// The layout as wx and GTK have it.
#include "layout_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <gtk/gtk.h>

#include "dialog_units.h"

namespace pylo::test {

namespace {

// Calls `visit` with every label GTK draws a control's texts with: the control's own widget or
// those inside it.
void ForEachLabel(GtkWidget* widget, const std::function<void(GtkWidget*)>& visit)
{
    if (GTK_IS_LABEL(widget)) visit(widget);
    if (!GTK_IS_CONTAINER(widget)) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child != nullptr; child = child->next) ForEachLabel(GTK_WIDGET(child->data), visit);
    g_list_free(children);
}

// GTK's allocation of a shown control, and every text in it no larger than the control within its
// border.
void CheckShownControl(const Placed& placed, const wxRect& wanted)
{
    if (!placed.sized || !placed.control->IsShown()) return;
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
        gtk_widget_get_preferred_height_for_width(label, std::min(width, natural), &lines, &unused);
        EXPECT_LE(narrowest, width) << gtk_label_get_text(GTK_LABEL(label));
        EXPECT_LE(lines, height) << gtk_label_get_text(GTK_LABEL(label));
    });
}

}  // namespace

void CheckLayout(wxWindow& dialog, const DialogUnits& size, const std::vector<Placed>& places, const std::string& when)
{
    const LayoutMeasure measure{[&](const DialogUnits& place) { return DialogRect(dialog, place); }, nullptr,
                                CheckShownControl};
    CheckLayout(dialog, size, places, measure, when);
}

}  // namespace pylo::test
