#include "desktop_watch.h"

#include <gtk/gtk.h>

namespace pylo {

namespace {

// wx reads the theme's colours anew, and tells every window, only when GtkSettings notifies
// "gtk-theme-name"; GTK also loads a theme anew when the dark preference changes, the one other
// setting it takes a theme from (gtk_settings_notify). Such a change is passed on as a change of
// the name: wx's own handlers then clear its cached colours before the windows hear of it.
void ReportAsNewThemeName(GObject* settings, GParamSpec*, gpointer) { g_object_notify(settings, "gtk-theme-name"); }

void ReportEveryThemeChange()
{
    static const bool connected =
        g_signal_connect(gtk_settings_get_default(), "notify::gtk-application-prefer-dark-theme",
                         G_CALLBACK(ReportAsNewThemeName), nullptr) != 0;
    static_cast<void>(connected);
}

}  // namespace

// GTK takes the text size from Xft/DPI (gtk-xft-dpi) as the screen's resolution, which wx measures
// a window's text with through the window's own Pango context. The context takes a new resolution
// only when GTK restyles the window, after the setting's notification: the window's restyle is the
// moment its dialog units have their new size. A theme restyles it too, at the same resolution.
struct WatchedDialog::TextSizeHook {
    WatchedDialog& dialog;
    double resolution;  // the screen's, in dots per inch, as the dialog last measured with
    gulong handler = 0;

    static void OnStyleUpdated(GtkWidget* widget, gpointer data)
    {
        auto* hook = static_cast<TextSizeHook*>(data);
        const double now = gdk_screen_get_resolution(gtk_widget_get_screen(widget));
        if (now == hook->resolution) return;
        hook->resolution = now;
        hook->dialog.FollowTextSize();  // its Pango context, and so its font, has the new size
    }
};

std::unique_ptr<WatchedDialog::TextSizeHook, WatchedDialog::Unhook> WatchedDialog::WatchTextSize()
{
    ReportEveryThemeChange();
    GtkWidget* widget = GetHandle();
    std::unique_ptr<TextSizeHook, Unhook> hook(
        new TextSizeHook{*this, gdk_screen_get_resolution(gtk_widget_get_screen(widget))});
    hook->handler = g_signal_connect(widget, "style-updated", G_CALLBACK(TextSizeHook::OnStyleUpdated), hook.get());
    return hook;
}

// -1 while the screen has no resolution set: GTK then draws text at the normal 96.
double WatchedDialog::TextResolution() const
{
    const double resolution = m_textSize->resolution;
    return resolution > 0 ? resolution : 96;
}

// wx measures and GTK draws a font given in points at the resolution of the moment.
void WatchedDialog::GiveFont(wxWindow& window, const wxFont& font) { window.SetFont(font); }

void WatchedDialog::Unhook::operator()(TextSizeHook* hook) const
{
    if (hook->handler != 0) g_signal_handler_disconnect(hook->dialog.GetHandle(), hook->handler);
    delete hook;
}

}  // namespace pylo
