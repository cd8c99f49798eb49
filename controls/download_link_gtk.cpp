#include "download_link.h"

#include <gtk/gtk.h>

namespace pylo {

namespace {

// Our links carry a style class of their own, and one style for the screen names that class only:
// the rest of the program keeps the theme's look. The focus line changes only its style and
// colour; the theme keeps its place and rounding. (The links' colours, the visited one included,
// are given to each link's label by ShowReadableLinkColours, readable on the theme's face.)
constexpr char kStyleClass[] = "pylo-download-link";
constexpr char kLinkCss[] = "button.link.%s:focus { outline-style: solid; outline-width: 1px; "
                            "outline-color: currentColor; }\n";

void AddScreenStyle()
{
    GtkCssProvider* css = gtk_css_provider_new();
    const wxString rules = wxString::Format(kLinkCss, kStyleClass);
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
    static const bool styled = [] {
        AddScreenStyle();
        return true;
    }();
    static_cast<void>(styled);
    gtk_style_context_add_class(gtk_widget_get_style_context(GetHandle()), kStyleClass);
}

}  // namespace pylo
