// Style rules of our own for GTK's widgets, for the toolkit's files only. GTK drops a rule it
// cannot parse without a word, and with it the mark or colour the rule was for: every rule we give
// it goes through here, which says on standard error what was lost.
#pragma once

#include <gtk/gtk.h>

namespace pylo {

// Loads `css` into `provider`. When GTK rejects any of it, prints GTK's reason and `lost` (what the
// user will not see) on standard error and returns false.
bool LoadCssRules(GtkCssProvider* provider, const char* css, const char* lost);

}  // namespace pylo
