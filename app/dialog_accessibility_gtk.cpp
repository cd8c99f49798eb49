#include "dialog_accessibility.h"

#include <gtk/gtk.h>

#include <wx/statbox.h>
#include <wx/stattext.h>

namespace pylo {

namespace {

AtkObject* AccessibleOf(GtkWidget* widget) { return gtk_widget_get_accessible(widget); }

// wx sets a label's mnemonic widget again whenever it orders the dialog's tabs (a window added,
// the About box too), and GTK tells screen readers that a label with a mnemonic widget labels it.
// The labels here have no mnemonics, so the widget is taken away again each time it is set.
void ForgetMnemonicWidget(GObject* label, GParamSpec*, gpointer)
{
    if (gtk_label_get_mnemonic_widget(GTK_LABEL(label)) != nullptr)
        gtk_label_set_mnemonic_widget(GTK_LABEL(label), nullptr);
}

void KeepToItself(GtkWidget* label)
{
    if (label == nullptr || !GTK_IS_LABEL(label)) return;
    g_signal_connect(label, "notify::mnemonic-widget", G_CALLBACK(ForgetMnemonicWidget), nullptr);
    ForgetMnemonicWidget(G_OBJECT(label), nullptr, nullptr);
}

}  // namespace

void KeepLabelsToThemselves(wxWindow& dialog)
{
    for (wxWindow* child : dialog.GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child) != nullptr)
            KeepToItself(child->GetHandle());
        else if (dynamic_cast<wxStaticBox*>(child) != nullptr && GTK_IS_FRAME(child->GetHandle()))
            KeepToItself(gtk_frame_get_label_widget(GTK_FRAME(child->GetHandle())));
    }
}

// GTK makes every top-level window a frame for screen readers, whatever its kind.
void ExposeAsDialog(wxWindow& box) { atk_object_set_role(AccessibleOf(box.GetHandle()), ATK_ROLE_DIALOG); }

void NameForScreenReaders(wxWindow& control, const wxString& name)
{
    atk_object_set_name(AccessibleOf(control.GetConnectWidget()), name.utf8_str());
}

// Orca speaks a focused object's description after its name, its role and the line at the caret.
void DescribeForScreenReaders(wxWindow& control, const wxString& description)
{
    atk_object_set_description(AccessibleOf(control.GetConnectWidget()), description.utf8_str());
}

void ExposeAsAnnouncement(wxWindow& label)
{
    atk_object_set_role(AccessibleOf(label.GetHandle()), ATK_ROLE_NOTIFICATION);
}

// Orca speaks a notification when it becomes showing: its role, its name and its description.
// Hidden and shown again, the label becomes showing, whether it was shown before or not. GTK tells
// of a new focus from an idle callback of its own; a callback of lower priority comes after it, so
// that the reader speaks the focus first and ends on the announcement. An announcement made while
// an earlier one waits (an outcome right after the press) only changes what that one says: the
// reader would speak the later words twice.
void Announce(wxWindow& label, const wxString& detail)
{
    static constexpr char kWaiting[] = "pylo-announcement-waiting";
    GtkWidget* const widget = label.GetHandle();
    atk_object_set_description(AccessibleOf(widget), detail.utf8_str());
    if (g_object_get_data(G_OBJECT(widget), kWaiting) != nullptr) return;
    g_object_set_data(G_OBJECT(widget), kWaiting, GINT_TO_POINTER(1));
    g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer data) {
            auto* const shown = static_cast<GtkWidget*>(data);
            g_object_set_data(G_OBJECT(shown), kWaiting, nullptr);
            if (gtk_widget_get_visible(shown)) {
                gtk_widget_hide(shown);
                gtk_widget_show(shown);
            }
            return G_SOURCE_REMOVE;
        },
        g_object_ref(widget), g_object_unref);
}

}  // namespace pylo
