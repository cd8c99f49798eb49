#include "theme_switch.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>

namespace pylo::test {

namespace {

constexpr char kThemeName[] = "gtk-theme-name";
constexpr char kPreferDark[] = "gtk-application-prefer-dark-theme";

// GTK is loaded with wx; its functions are looked up there, so the tests need no GTK headers.
template <class Function>
Function Gtk(const char* name)
{
    void* symbol = dlsym(RTLD_DEFAULT, name);
    if (symbol == nullptr) throw std::runtime_error(std::string("not in the loaded GTK: ") + name);
    return reinterpret_cast<Function>(symbol);
}

void* Settings() { return Gtk<void* (*)()>("gtk_settings_get_default")(); }

// The dark preference first: GTK loads the theme again on the name's change, and wx tells the
// windows then.
void Apply(const std::string& name, bool dark)
{
    const auto set = Gtk<void (*)(void*, const char*, ...)>("g_object_set");
    set(Settings(), kPreferDark, dark ? 1 : 0, nullptr);
    set(Settings(), kThemeName, name.c_str(), nullptr);
}

}  // namespace

ThemeSwitch::ThemeSwitch(const std::string& theme)
{
    char* previous = nullptr;
    int dark = 0;
    Gtk<void (*)(void*, const char*, ...)>("g_object_get")(Settings(), kThemeName, &previous, kPreferDark, &dark,
                                                          nullptr);
    m_previousName = previous ? previous : "Adwaita";
    m_previousDark = dark != 0;
    Gtk<void (*)(void*)>("g_free")(previous);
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

}  // namespace pylo::test
