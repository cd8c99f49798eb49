/*
 * Runs scripts/demo-server as a child process on a fresh temporary directory and reads the access
 * log from there. The constructor learns that the server is up by connecting to it, and the
 * destructor ends the child before it removes the directory. The log is read anew at each call, so
 * a count covers what has been written by then.
 */
#include "demo_server.h"

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace pylo::test {

namespace {

bool Accepts(const std::string& address)
{
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(80);
    ::inet_pton(AF_INET, address.c_str(), &where.sin_addr);
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = ::connect(s, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
    ::close(s);
    return connected;
}

}  // namespace

DemoServer::DemoServer(const std::vector<std::string>& addresses)
{
    char pattern[] = "/tmp/pylo-demo-server.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    m_dir = pattern;
    std::vector<std::string> argv{SourcePath("scripts/demo-server"), m_dir};
    argv.insert(argv.end(), addresses.begin(), addresses.end());
    m_nginx = std::make_unique<ChildProcess>(argv);
    // Up to 200 tries with 25 ms between them, about 5 seconds besides the connects. `addresses`
    // must not be empty, as its first entry is the one tried.
    for (int i = 0; i < 200 && !Accepts(addresses.front()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
}

DemoServer::~DemoServer()
{
    m_nginx->Signal(SIGQUIT);  // nginx's graceful stop
    m_nginx->WaitForExit(std::chrono::seconds(5));
    // Kills the server if it outlived the five seconds, before its directory goes.
    m_nginx.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

std::string DemoServer::AccessLog() const
{
    std::ifstream log(m_dir + "/access.log");
    std::ostringstream text;
    text << log.rdbuf();
    return text.str();
}

std::size_t DemoServer::Requests() const
{
    const std::string log = AccessLog();
    // Counts line ends, so a last line still being written is left out.
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
}

}  // namespace pylo::test
