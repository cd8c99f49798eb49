#include "clipboard.h"

#include <gtk/gtk.h>

#include <wx/clipbrd.h>
#include <wx/evtloop.h>

namespace pylo {

// No Flush here: on GTK it is gtk_clipboard_store, which waits up to ten seconds for the
// clipboard manager in a loop of its own, inside the Copy handler; windows closed meanwhile leave
// the program in a modal loop that never ends. The clipboard stays the program's own while it
// runs, and is handed over when it ends.
namespace {

// The widget through which wx offers the clipboard, once a copy has been made.
GtkWidget* g_offering = nullptr;

}  // namespace

bool CopyToClipboard(const wxString& text)
{
    wxClipboardLocker clipboard;
    if (!clipboard) return false;
    const bool set = wxTheClipboard->SetData(new wxTextDataObject(text));
    GdkWindow* const owner = gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD);
    gpointer widget = nullptr;
    if (owner != nullptr) gdk_window_get_user_data(owner, &widget);
    if (widget != nullptr) g_offering = GTK_WIDGET(widget);
    return set;
}

namespace {

// GtkTextView's and GtkEntry's "copy-clipboard" and "cut-clipboard": the selection goes through
// CopyToClipboard (and a cut of an editable box deletes it), and GTK's own, which marks the
// clipboard to be stored when the toolkit's outermost loop ends (gtk_clipboard_set_can_store),
// is left out.
void OnCopyOrCut(GtkWidget* widget, gpointer cut)
{
    g_signal_stop_emission_by_name(widget, cut != nullptr ? "cut-clipboard" : "copy-clipboard");
    gchar* selected = nullptr;
    if (GTK_IS_TEXT_VIEW(widget)) {
        GtkTextBuffer* const buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget));
        GtkTextIter start, end;
        if (gtk_text_buffer_get_selection_bounds(buffer, &start, &end))
            selected = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    } else if (GTK_IS_EDITABLE(widget)) {
        gint start = 0, end = 0;
        if (gtk_editable_get_selection_bounds(GTK_EDITABLE(widget), &start, &end))
            selected = gtk_editable_get_chars(GTK_EDITABLE(widget), start, end);
    }
    if (selected == nullptr) return;
    const bool copied = CopyToClipboard(wxString::FromUTF8(selected));
    g_free(selected);
    if (!copied || cut == nullptr) return;
    if (GTK_IS_TEXT_VIEW(widget))
        gtk_text_buffer_delete_selection(gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget)), TRUE,
                                         gtk_text_view_get_editable(GTK_TEXT_VIEW(widget)));
    else if (GTK_IS_EDITABLE(widget))
        gtk_editable_delete_selection(GTK_EDITABLE(widget));
}

}  // namespace

void CopyThroughClipboard(wxTextCtrl& box)
{
    g_signal_connect(box.GetConnectWidget(), "copy-clipboard", G_CALLBACK(OnCopyOrCut), nullptr);
    g_signal_connect(box.GetConnectWidget(), "cut-clipboard", G_CALLBACK(OnCopyOrCut), GINT_TO_POINTER(1));
}

namespace {

// wx handles the news that another program took the clipboard and stops it there, before GTK's
// own handler: GTK still counts the clipboard as the program's, and when wx destroys its widget
// at the end, GTK gives up a clipboard it no longer has, taking it from whoever holds it now (the
// manager that has just taken the copy). GTK's handler is given the news here, as it would have
// been.
void ForgetClipboardIfTaken(GdkDisplay* display)
{
    if (g_offering == nullptr || !gtk_widget_get_realized(g_offering)) return;
    if (gdk_selection_owner_get_for_display(display, GDK_SELECTION_CLIPBOARD) == gtk_widget_get_window(g_offering))
        return;
    GdkEventSelection taken{};
    taken.type = GDK_SELECTION_CLEAR;
    taken.window = gtk_widget_get_window(g_offering);
    taken.selection = GDK_SELECTION_CLIPBOARD;
    taken.time = GDK_CURRENT_TIME;
    GTK_WIDGET_GET_CLASS(g_offering)->selection_clear_event(g_offering, &taken);
}

// The hand-over under way: the loop that serves it, and whether the manager has answered.
struct HandOver {
    wxGUIEventLoop loop;
    bool answered = false;
    bool timedOut = false;

    // Either ends the loop, whichever comes first; the other finds it ending.
    void End()
    {
        if (loop.IsRunning() && !m_ending) {
            m_ending = true;
            loop.Exit();
        }
    }

private:
    bool m_ending = false;
};

// The manager's answer to SAVE_TARGETS is a SelectionNotify for CLIPBOARD_MANAGER to the window
// that asked, sent once it has read what it wants of the clipboard (or given up).
gboolean OnSelectionNotify(GtkWidget*, GdkEventSelection* event, gpointer data)
{
    auto* const handOver = static_cast<HandOver*>(data);
    if (event->selection != gdk_atom_intern_static_string("CLIPBOARD_MANAGER")) return FALSE;
    handOver->answered = true;
    handOver->End();
    return TRUE;
}


// The clipboard manager's own protocol (freedesktop's): the program converts the CLIPBOARD_MANAGER
// selection to SAVE_TARGETS; the manager then reads the clipboard from the program, which must
// go on answering, and tells it is done by a SelectionNotify. GTK's gtk_clipboard_store speaks
// the same, with ten seconds to wait; here the wait has the caller's bound. The program's
// clipboard is served by wx's selection handlers, which run in the toolkit's loop: a wx loop of
// its own serves them, as the dialog's did, until the answer or the bound.
void HandOverTo(GdkDisplay* display, std::chrono::milliseconds bound)
{
    // Another program has taken the clipboard since: the copy is no longer ours to hand over.
    if (gdk_selection_owner_get_for_display(display, GDK_SELECTION_CLIPBOARD) != gtk_widget_get_window(g_offering))
        return;
    if (!gdk_display_supports_clipboard_persistence(display)) return;  // no manager runs

    HandOver handOver;
    GtkWidget* const asker = gtk_invisible_new();
    gtk_widget_realize(asker);
    g_signal_connect(asker, "selection-notify-event", G_CALLBACK(OnSelectionNotify), &handOver);
    // No targets named: the manager keeps all the clipboard offers (the text in its forms).
    gdk_display_store_clipboard(display, gtk_widget_get_window(asker), GDK_CURRENT_TIME, nullptr, 0);
    const guint timeout = g_timeout_add(
        static_cast<guint>(bound.count()),
        [](gpointer data) {
            auto* const waiting = static_cast<HandOver*>(data);
            waiting->timedOut = true;
            waiting->End();
            return G_SOURCE_REMOVE;
        },
        &handOver);
    handOver.loop.Run();
    if (!handOver.timedOut) g_source_remove(timeout);
    gtk_widget_destroy(asker);
}

}  // namespace

void HandClipboardOver(std::chrono::milliseconds bound)
{
    GdkDisplay* const display = gdk_display_get_default();
    if (display == nullptr || g_offering == nullptr) return;  // nothing was copied
    HandOverTo(display, bound);
    ForgetClipboardIfTaken(display);
}

}  // namespace pylo
