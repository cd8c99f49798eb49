#include "bar_toolkit.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <wx/utils.h>

namespace pylo {

namespace {

// ATK takes an object's states from its class alone: no call adds a state to one object. The bar's
// window is one of wx's drawing widgets, whose accessible object GTK makes from the accessible type
// of the widget's class. That class gets a subtype of it, which reports the busy state for an object
// marked busy and is otherwise its parent: every other window of the class stays as it was.
constexpr char kBusyMark[] = "pylo-busy";

AtkStateSet* (*g_baseRefStateSet)(AtkObject*) = nullptr;

AtkStateSet* RefStateSet(AtkObject* object)
{
    AtkStateSet* states = g_baseRefStateSet(object);
    if (g_object_get_data(G_OBJECT(object), kBusyMark) != nullptr) atk_state_set_add_state(states, ATK_STATE_BUSY);
    return states;
}

void InitBusyAwareClass(gpointer klass, gpointer)
{
    g_baseRefStateSet = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass))->ref_state_set;
    ATK_OBJECT_CLASS(klass)->ref_state_set = RefStateSet;
}

// GTK's accessible type for containers, which wx's drawing widget inherits.
GType BusyAwareAccessibleType()
{
    static const GType type = [] {
        GTypeQuery base;
        g_type_query(GTK_TYPE_CONTAINER_ACCESSIBLE, &base);
        GTypeInfo info{};
        info.class_size = static_cast<guint16>(base.class_size);
        info.class_init = InitBusyAwareClass;
        info.instance_size = static_cast<guint16>(base.instance_size);
        return g_type_register_static(GTK_TYPE_CONTAINER_ACCESSIBLE, "PyloBusyAwareAccessible", &info, GTypeFlags(0));
    }();
    return type;
}

AtkObject* AccessibleOf(wxWindow& bar) { return gtk_widget_get_accessible(bar.GetHandle()); }

}  // namespace

void ExposeAsProgressBar(wxWindow& bar)
{
    // Before the bar's accessible object is first made, which is here.
    static const bool classMadeBusyAware = [&bar] {
        gtk_widget_class_set_accessible_type(GTK_WIDGET_GET_CLASS(bar.GetHandle()), BusyAwareAccessibleType());
        return true;
    }();
    static_cast<void>(classMadeBusyAware);
    atk_object_set_role(AccessibleOf(bar), ATK_ROLE_PROGRESS_BAR);
    ExposeName(bar);
}

void ExposeName(wxWindow& bar) { atk_object_set_name(AccessibleOf(bar), bar.GetLabel().utf8_str()); }

void ExposeBusy(wxWindow& bar, bool busy)
{
    AtkObject* accessible = AccessibleOf(bar);
    const bool was = g_object_get_data(G_OBJECT(accessible), kBusyMark) != nullptr;
    g_object_set_data(G_OBJECT(accessible), kBusyMark, busy ? GINT_TO_POINTER(1) : nullptr);
    if (busy != was) atk_object_notify_state_change(accessible, ATK_STATE_BUSY, busy);
}

bool ClientDcReachesScreen() { return wxGetDisplayInfo().type == wxDisplayX11; }

}  // namespace pylo
