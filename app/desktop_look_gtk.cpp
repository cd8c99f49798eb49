#include "desktop_look.h"

#include <gtk/gtk.h>

#include "css_rules_gtk.h"

namespace pylo {

namespace {

// The built-in themes draw a button's focus as a dashed line in the text's colour at 30 % opacity:
// under 3:1 against the button's face under every one of them (1.8:1 under Adwaita). Only its
// style and colour change; the theme keeps its width, place and rounding. Of the application's
// priority, the rule outranks every theme.
constexpr char kButtonFocusCss[] = "button:focus { outline-style: solid; outline-color: currentColor; }";

}  // namespace

void ShowButtonFocusMarks()
{
    static bool done = false;
    if (done) return;
    done = true;
    GtkCssProvider* provider = gtk_css_provider_new();
    if (LoadCssRules(provider, kButtonFocusCss, "buttons keep the theme's faint focus line"))
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

}  // namespace pylo
