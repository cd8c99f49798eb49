// The desktop's settings manager on the display while it lives, as a desktop session runs one:
// xsettingsd hands its settings to every GTK program over XSETTINGS, and a change reaches them
// at once, as when a person raises the text size or picks another theme in the desktop's
// settings while a program runs.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "child_process.h"

namespace pylo::test {

class XSettingsManager {
public:
    // Starts the manager with these settings, by XSETTINGS name ("Xft/DPI", "Net/ThemeName"),
    // each value as xsettingsd writes it (Dpi(), Text()).
    explicit XSettingsManager(const std::map<std::string, std::string>& settings);
    ~XSettingsManager();
    XSettingsManager(const XSettingsManager&) = delete;
    XSettingsManager& operator=(const XSettingsManager&) = delete;

    // Changes one setting and has the manager announce it to every client.
    void Set(const std::string& name, const std::string& value);

    // Xft/DPI counts 1/1024ths of a dot per inch.
    static std::string Dpi(int dotsPerInch) { return std::to_string(dotsPerInch * 1024); }
    static std::string Text(const std::string& text) { return '"' + text + '"'; }

private:
    void Write() const;

    std::string m_config;
    std::map<std::string, std::string> m_settings;
    std::unique_ptr<ChildProcess> m_manager;
};

// The text size GTK has now, in Xft/DPI's 1/1024ths of a dot per inch: what a manager's setting
// has reached.
int GtkXftDpi();

}  // namespace pylo::test
