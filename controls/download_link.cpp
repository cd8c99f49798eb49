#include "link_colors.h"

#include <string>

#include "text_contrast.h"
#include "wx_colors.h"

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace pylo {

namespace {

#ifdef __WXGTK3__
constexpr char kProviderKey[] = "pylo-link-colours";

std::string Css(COLORREF color)
{
    return ToWxColour(color).GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
}

void AddProvider(GtkContainer*, GtkWidget* label, gpointer provider)
{
    gtk_style_context_add_provider(gtk_widget_get_style_context(label), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// GTK's own link button, wx's native link control there, draws its label in the theme's link
// colours from the theme's CSS and ignores the colours wx is given. Ours go to the label as CSS
// of the application's priority, which outranks the theme's. The button makes a new label
// whenever its text is set, and each new one gets the same CSS.
void StyleNativeLink(GtkWidget* button, COLORREF normal, COLORREF visited, COLORREF hover)
{
    auto* provider = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(button), kProviderKey));
    if (provider == nullptr) {
        provider = gtk_css_provider_new();
        g_object_set_data_full(G_OBJECT(button), kProviderKey, provider, g_object_unref);
        g_signal_connect(button, "add", G_CALLBACK(AddProvider), provider);
        if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(button))) AddProvider(nullptr, label, provider);
    }
    // The hover rules come last and are as specific as any other: they win while the pointer
    // is on the link, visited or not.
    const std::string css =
        "button:link > label { color: " + Css(normal) + "; }\n"
        "button:visited > label, button:link > label:visited { color: " + Css(visited) + "; }\n"
        "button:link:hover > label, button:visited:hover > label, button:link > label:hover,"
        " button:visited > label:hover { color: " + Css(hover) + "; }\n";
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
}
#endif

}  // namespace

void ShowReadableLinkColours(wxHyperlinkCtrlBase& link, COLORREF background)
{
    const COLORREF normal = ReadableTextColor(colors::kLinkNormal, background);
    const COLORREF visited = ReadableTextColor(colors::kLinkVisited, background);
    const COLORREF hover = ReadableTextColor(colors::kLinkHover, background);
    link.SetNormalColour(ToWxColour(normal));
    link.SetVisitedColour(ToWxColour(visited));
    link.SetHoverColour(ToWxColour(hover));
#ifdef __WXGTK3__
    if (GtkWidget* widget = link.GetHandle(); widget != nullptr && GTK_IS_LINK_BUTTON(widget))
        StyleNativeLink(widget, normal, visited, hover);
#endif
    link.Refresh();
}

}  // namespace pylo
