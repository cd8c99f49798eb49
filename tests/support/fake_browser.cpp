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
    root_ = ::mkdtemp(pattern);
    fs::create_directories(root_ / "data/applications");
    fs::create_directories(root_ / "config");
    const fs::path launcher = Program();
    // The environment first: once a URL is there, so is the environment it came with.
    std::ofstream(launcher) << "#!/bin/sh\n"
                            << "env > '" << (root_ / "environment").string() << "'\n"
                            << "printf '%s\\n' \"$1\" >> '" << (root_ / "opened").string() << "'\n"
                            << andThen << "\n";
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

std::vector<std::string> FakeBrowser::Opened() const
{
    std::vector<std::string> urls;
    std::ifstream in(root_ / "opened");
    for (std::string line; std::getline(in, line);) urls.push_back(line);
    return urls;
}

std::vector<std::string> FakeBrowser::WaitForOpened(std::size_t count, std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Opened().size() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Opened();
}

std::string FakeBrowser::Environment() const { return ReadFile(root_ / "environment"); }

}  // namespace pylo::test
