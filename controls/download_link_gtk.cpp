#include "download_link.h"

#include <string>

#include <gtk/gtk.h>

#include "css_rules_gtk.h"
#include "wx_colors.h"

namespace pylo {

namespace {

// GTK's own link button, wx's native link control here, draws its label in the theme's link
// colours from the theme's CSS and ignores the colours wx is given. Each link gets one style
// provider of its own, of the application's priority, which outranks the theme's: it holds the
// label's colours and the button's focus line. The provider is given to the button and to its
// label; the button makes a new label whenever its text is set, and each new one gets it too.
constexpr char kProviderKey[] = "pylo-link-style";

std::string Css(COLORREF color) { return ToWxColour(color).GetAsString(wxC2S_HTML_SYNTAX).ToStdString(); }

void AddProvider(GtkWidget* widget, gpointer provider)
{
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void AddProviderToNewLabel(GtkContainer*, GtkWidget* label, gpointer provider) { AddProvider(label, provider); }

GtkCssProvider* ProviderOf(GtkWidget* button)
{
    auto* provider = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(button), kProviderKey));
    if (provider != nullptr) return provider;
    provider = gtk_css_provider_new();
    g_object_set_data_full(G_OBJECT(button), kProviderKey, provider, g_object_unref);
    AddProvider(button, provider);
    g_signal_connect(button, "add", G_CALLBACK(AddProviderToNewLabel), provider);
    if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(button))) AddProvider(label, provider);
    return provider;
}

}  // namespace

// GTK's link button opens on Enter and Space already; its focus line comes with its colours.
void DownloadLink::AddToolkitBehaviour() {}

void DownloadLink::ShowColorsNatively(wxHyperlinkCtrlBase& link, const LinkColors& shown)
{
    GtkWidget* button = link.GetHandle();
    if (button == nullptr || !GTK_IS_LINK_BUTTON(button)) return;  // wx's drawn link takes wx's colours
    // The focus line changes only its style and colour, to a solid line in the colour the text
    // shows at the moment; the theme keeps its place and rounding. The line is the button's, whose
    // own colour (CSS's currentColor) is the theme's link colour, not the label's: it is named
    // here for each state. The hover rules come last and are as specific as any other: they win
    // while the pointer is on the link, visited or not.
    const std::string css =
        "button.link:focus { outline-style: solid; outline-width: 1px; outline-color: " + Css(shown.normal) +
        "; }\n"
        "button.link:visited:focus { outline-color: " +
        Css(shown.visited) +
        "; }\n"
        "button.link:hover:focus { outline-color: " +
        Css(shown.hover) +
        "; }\n"
        "button:link > label { color: " +
        Css(shown.normal) +
        "; }\n"
        "button:visited > label, button:link > label:visited { color: " +
        Css(shown.visited) +
        "; }\n"
        "button:link:hover > label, button:visited:hover > label, button:link > label:hover,"
        " button:visited > label:hover { color: " +
        Css(shown.hover) + "; }\n";
    LoadCssRules(ProviderOf(button), css.c_str(), "a link keeps the theme's colours and its faint focus line");
}

}  // namespace pylo
