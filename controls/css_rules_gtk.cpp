#include "css_rules_gtk.h"

#include <cstdio>

namespace pylo {

bool LoadCssRules(GtkCssProvider* provider, const char* css, const char* lost)
{
    GError* error = nullptr;
    const bool loaded = gtk_css_provider_load_from_data(provider, css, -1, &error);
    // GTK may report a rule it skipped while loading the rest.
    if (loaded && error == nullptr) return true;
    std::fprintf(stderr, "pylotools: GTK rejected a style rule (%s): %s\n",
                 error != nullptr ? error->message : "no reason given", lost);
    if (error != nullptr) g_error_free(error);
    return false;
}

}  // namespace pylo
