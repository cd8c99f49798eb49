// Switches the desktop theme while it lives, as a person does in the desktop's settings: GTK
// restyles every window, and wx reads the system colours anew and sends
// wxEVT_SYS_COLOUR_CHANGED. Only where GTK is the toolkit.
#pragma once

#include <string>

namespace pylo::test {

class ThemeSwitch {
public:
    // `theme` is a GTK theme name ("HighContrastInverse"); "NAME:dark" asks for its dark variant.
    // $GTK_THEME, which outranks the settings, is set aside for the switch's lifetime.
    explicit ThemeSwitch(const std::string& theme);
    ~ThemeSwitch();
    ThemeSwitch(const ThemeSwitch&) = delete;
    ThemeSwitch& operator=(const ThemeSwitch&) = delete;

private:
    std::string m_previousName;
    bool m_previousDark = false;
    std::string m_previousEnv;
    bool m_hadEnv = false;
};

// Asks for the theme's dark variant while it lives, and nothing else: the theme's name stays.
// GNOME's dark style reaches a GTK 3 program this way, through the program itself (the setting
// has no XSETTINGS name), and GTK loads the theme anew without a change of its name.
class DarkPreference {
public:
    DarkPreference();
    ~DarkPreference();
    DarkPreference(const DarkPreference&) = delete;
    DarkPreference& operator=(const DarkPreference&) = delete;

private:
    bool m_previous = false;
};

}  // namespace pylo::test
