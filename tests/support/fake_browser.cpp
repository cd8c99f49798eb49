/*
 * Makes a shell script the default browser: a desktop entry starts it, a mimeapps.list names that
 * entry for http and https, and the XDG variables point at both. The script reports through two
 * files in the temporary directory, `environment`, rewritten at each start, and `opened`, which
 * gains a line for each URL. The reading methods look only at these files.
 */
#include "fake_browser.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace pylo::test {

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

FakeBrowser::FakeBrowser(const std::string& andThen)
{
    char pattern[] = "/tmp/pylo-fake-browser-XXXXXX";
    m_root = ::mkdtemp(pattern);
    fs::create_directories(m_root / "data/applications");
    fs::create_directories(m_root / "config");
    const fs::path launcher = Program();
    // The environment first: once a URL is there, so is the environment it came with.
    std::ofstream(launcher) << "#!/bin/sh\n"
                            << "env > '" << (m_root / "environment").string() << "'\n"
                            << "printf '%s\\n' \"$1\" >> '" << (m_root / "opened").string() << "'\n"
                            << andThen << "\n";
    // A file written through a stream is not executable, and the desktop entry starts this one as
    // a program.
    fs::permissions(launcher, fs::perms::owner_all);
    std::ofstream(m_root / "data/applications/pylo-fake-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Fake browser\nExec=" << launcher.string() << " %u\n"
        << "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
    std::ofstream(m_root / "config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/http=pylo-fake-browser.desktop\n"
        << "x-scheme-handler/https=pylo-fake-browser.desktop\n";
    ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (m_root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (m_root / "config").c_str(), 1);
}

FakeBrowser::~FakeBrowser()
{
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

std::vector<std::string> FakeBrowser::Opened() const
{
    std::vector<std::string> urls;
    std::ifstream in(m_root / "opened");
    // Before the first URL there is no file, and the result is empty.
    for (std::string line; std::getline(in, line);) urls.push_back(line);
    return urls;
}

std::vector<std::string> FakeBrowser::WaitForOpened(std::size_t count, std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Looks every 20 ms. `count` is a minimum: the result can hold more URLs, or fewer once the
    // time is up.
    while (Opened().size() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Opened();
}

// Empty before the first start; complete once Opened shows the URL of that start.
std::string FakeBrowser::Environment() const { return ReadFile(m_root / "environment"); }

}  // namespace pylo::test
