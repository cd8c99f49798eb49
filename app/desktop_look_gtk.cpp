#include "desktop_look.h"

#include <gtk/gtk.h>

#include <utility>

namespace pylo {

namespace {

// The built-in themes draw a button's focus as a dashed line in the text's colour at 30 % opacity:
// under 3:1 against the button's face under every one of them (1.8:1 under Adwaita). Only its
// style and colour change; the theme keeps its width, place and rounding. Of the application's
// priority, the rule outranks every theme.
constexpr char kButtonFocusCss[] = "button:focus { outline-style: solid; outline-color: currentColor; }";

void ShowFocusOnButtons()
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, kButtonFocusCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

// wx reads the theme's colours anew, and tells every window, only when GtkSettings notifies
// "gtk-theme-name"; GTK also loads a theme anew when the dark preference changes, the one other
// setting it takes a theme from (gtk_settings_notify). Such a change is passed on as a change of
// the name: wx's own handlers then clear its cached colours before the windows hear of it.
void ReportAsNewThemeName(GObject* settings, GParamSpec*, gpointer)
{
    g_object_notify(settings, "gtk-theme-name");
}

void ReportEveryThemeChange()
{
    g_signal_connect(gtk_settings_get_default(), "notify::gtk-application-prefer-dark-theme",
                     G_CALLBACK(ReportAsNewThemeName), nullptr);
}

}  // namespace

void FollowDesktopLook()
{
    static bool done = false;
    if (done) return;
    done = true;
    ShowFocusOnButtons();
    ReportEveryThemeChange();
}

// GTK takes the text size from Xft/DPI (gtk-xft-dpi) as the screen's resolution, which wx measures
// a window's text with through the window's own Pango context. The context takes a new resolution
// only when GTK restyles the window, after the setting's notification: the window's restyle is the
// moment its dialog units have their new size. A theme restyles it too, at the same resolution.
TextSizeWatch::TextSizeWatch(wxWindow& window, std::function<void()> changed)
    : m_window(window),
      m_changed(std::move(changed)),
      m_resolution(gdk_screen_get_resolution(gtk_widget_get_screen(window.GetHandle())))
{
    m_handler = g_signal_connect(window.GetHandle(), "style-updated", G_CALLBACK(+[](GtkWidget* widget, gpointer data) {
                                     auto* watch = static_cast<TextSizeWatch*>(data);
                                     const double resolution = gdk_screen_get_resolution(gtk_widget_get_screen(widget));
                                     if (resolution == watch->m_resolution) return;
                                     watch->m_resolution = resolution;
                                     watch->m_changed();
                                 }),
                                 this);
}

TextSizeWatch::~TextSizeWatch() { g_signal_handler_disconnect(m_window.GetHandle(), m_handler); }

}  // namespace pylo
