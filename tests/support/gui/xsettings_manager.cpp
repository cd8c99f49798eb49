#include "xsettings_manager.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtk/gtk.h>

namespace pylo::test {

XSettingsManager::XSettingsManager(const std::map<std::string, std::string>& settings) : m_settings(settings)
{
    char pattern[] = "/tmp/pylo-xsettings-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0) throw std::runtime_error("mkstemp");
    ::close(fd);
    m_config = pattern;
    Write();
    m_manager = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/xsettingsd", "-c", m_config});
}

XSettingsManager::~XSettingsManager()
{
    // The child goes first, so its configuration file outlives it.
    m_manager.reset();
    std::filesystem::remove(m_config);
}

// xsettingsd reads its file again on SIGHUP and announces what changed.
void XSettingsManager::Set(const std::string& name, const std::string& value)
{
    m_settings[name] = value;
    Write();
    m_manager->Signal(SIGHUP);
}

void XSettingsManager::Write() const
{
    // The stream closes on return, so the text is written out before Set() signals.
    std::ofstream file(m_config, std::ios::trunc);
    for (const auto& [name, value] : m_settings) file << name << ' ' << value << '\n';
}

int GtkXftDpi()
{
    int dpi = 0;
    g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &dpi, nullptr);
    return dpi;
}

}  // namespace pylo::test
