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

FakeBrowser::FakeBrowser()
{
    char pattern[] = "/tmp/pylo-fake-browser-XXXXXX";
    root_ = ::mkdtemp(pattern);
    fs::create_directories(root_ / "data/applications");
    fs::create_directories(root_ / "config");
    const fs::path launcher = root_ / "browser";
    // The URL file is written last, by a rename, so that a reader never sees half of it.
    std::ofstream(launcher) << "#!/bin/sh\n"
                            << "env > '" << (root_ / "environment").string() << "'\n"
                            << "printf '%s' \"$1\" > '" << (root_ / "url.part").string() << "'\n"
                            << "mv '" << (root_ / "url.part").string() << "' '" << (root_ / "url").string() << "'\n";
    fs::permissions(launcher, fs::perms::owner_all);
    std::ofstream(root_ / "data/applications/pylo-fake-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Fake browser\nExec=" << launcher.string() << " %u\n"
        << "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
    std::ofstream(root_ / "config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/http=pylo-fake-browser.desktop\n"
        << "x-scheme-handler/https=pylo-fake-browser.desktop\n";
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (root_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (root_ / "config").c_str(), 1);
}

FakeBrowser::~FakeBrowser()
{
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string FakeBrowser::WaitForUrl(std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(root_ / "url") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return ReadFile(root_ / "url");
}

std::string FakeBrowser::Environment() const { return ReadFile(root_ / "environment"); }

}  // namespace pylo::test
