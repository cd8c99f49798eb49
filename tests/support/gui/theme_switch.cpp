#include "theme_switch.h"

#include <gtk/gtk.h>

#include <cstdlib>

namespace pylo::test {

namespace {

constexpr char kThemeName[] = "gtk-theme-name";
constexpr char kPreferDark[] = "gtk-application-prefer-dark-theme";

// The dark preference first: GTK loads the theme again on the name's change, and wx tells the
// windows then.
void Apply(const std::string& name, bool dark)
{
    g_object_set(gtk_settings_get_default(), kPreferDark, dark ? TRUE : FALSE, nullptr);
    g_object_set(gtk_settings_get_default(), kThemeName, name.c_str(), nullptr);
}

}  // namespace

ThemeSwitch::ThemeSwitch(const std::string& theme)
{
    char* previous = nullptr;
    int dark = 0;
    g_object_get(gtk_settings_get_default(), kThemeName, &previous, kPreferDark, &dark, nullptr);
    m_previousName = previous ? previous : "Adwaita";
    m_previousDark = dark != 0;
    g_free(previous);
    // GTK reads $GTK_THEME whenever it loads a theme, and it outranks the settings.
    if (const char* env = std::getenv("GTK_THEME")) {
        m_hadEnv = true;
        m_previousEnv = env;
        unsetenv("GTK_THEME");
    }
    const auto colon = theme.find(':');
    Apply(theme.substr(0, colon), colon != std::string::npos && theme.substr(colon + 1) == "dark");
}

ThemeSwitch::~ThemeSwitch()
{
    if (m_hadEnv) setenv("GTK_THEME", m_previousEnv.c_str(), 1);
    Apply(m_previousName, m_previousDark);
}

DarkPreference::DarkPreference()
{
    int dark = 0;
    g_object_get(gtk_settings_get_default(), kPreferDark, &dark, nullptr);
    m_previous = dark != 0;
    g_object_set(gtk_settings_get_default(), kPreferDark, TRUE, nullptr);
}

DarkPreference::~DarkPreference()
{
    g_object_set(gtk_settings_get_default(), kPreferDark, m_previous ? TRUE : FALSE, nullptr);
}

}  // namespace pylo::test
