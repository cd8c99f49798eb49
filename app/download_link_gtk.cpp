#include "download_link.h"

#include <gtk/gtk.h>

namespace pylo {

namespace {

// Our links carry a style class of their own, and one style for the screen names that class only:
// the rest of the program keeps the theme's look. (A style given to the link's widgets alone would
// not reach its label, which GTK makes anew each time the text changes.) The focus line changes
// only its style and colour; the theme keeps its place and rounding. The label is named as well,
// since a theme may colour it by its own link state.
constexpr char kStyleClass[] = "pylo-download-link";
constexpr char kLinkCss[] = "button.link.%1$s:focus { outline-style: solid; outline-width: 1px; "
                            "outline-color: currentColor; }\n"
                            "button.link.%1$s:visited, button.link.%1$s:visited label { color: %2$s; }\n";

void AddScreenStyle(const wxColour& visited)
{
    GtkCssProvider* css = gtk_css_provider_new();
    const wxString rules = wxString::Format(kLinkCss, kStyleClass, visited.GetAsString(wxC2S_HTML_SYNTAX));
    gtk_css_provider_load_from_data(css, rules.utf8_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);  // the screen holds it
}

}  // namespace

DownloadLink::DownloadLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size)
    : wxHyperlinkCtrl(parent, id, label, wxEmptyString, pos, size)
{
    // The theme's visited-link colour, as the first link reads it.
    static const bool styled = [this] {
        AddScreenStyle(GetVisitedColour());
        return true;
    }();
    static_cast<void>(styled);
    gtk_style_context_add_class(gtk_widget_get_style_context(GetHandle()), kStyleClass);
}

}  // namespace pylo
