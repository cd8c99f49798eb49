#include "loopback_peer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "peer_sockets.h"

namespace pylo::test {

namespace {

using namespace std::chrono_literals;

constexpr auto kAttemptSpacing = 1000ms;
constexpr auto kAcceptLimit = 30s;      // far beyond a probe's four attempts
constexpr auto kRequestLimit = 5000ms;  // the probe sends its whole request at once
// A stream paced a little (16 KiB a millisecond) so that a test does not take two cores for it.
constexpr std::size_t kStreamChunk = 16 * 1024;
constexpr auto kStreamPause = 1ms;

std::string ReadRequestHead(int connection)
{
    std::string head;
    char buffer[512];
    const auto deadline = Clock::now() + kRequestLimit;
    // The size is checked before each read, so a head can end up to 511 bytes past 8191 plus one,
    // and bytes after the blank line stay in it. On a timeout, an error or a close by the other
    // end, the part read so far is returned.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 8192) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{connection, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    return head;
}

// False when the connection is gone.
bool SendAll(int connection, const std::string& bytes)
{
    // send() may take only part of the bytes, so the loop goes on from where it stopped.
    // MSG_NOSIGNAL makes a closed connection an error return instead of a SIGPIPE that would end
    // the test.
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string HttpResponse(int status)
{
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

std::string Padded(std::string head, std::size_t size)
{
    // A head longer than `size` is cut to it.
    head.resize(size, 'x');
    return head;
}

LoopbackPeer::LoopbackPeer(std::string address, std::uint16_t port, std::vector<Step> script)
    : m_address(std::move(address)),
      m_port(port),
      m_script(std::move(script))
{
    if (::pipe2(m_wake, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    // Listen before the probe can make its first attempt.
    if (!m_script.empty() && m_script.front().kind != Step::Refuse && !Listen())
        throw std::runtime_error("cannot listen on " + m_address + ":" + std::to_string(m_port));
    m_thread = std::thread(&LoopbackPeer::Run, this);
}

LoopbackPeer::~LoopbackPeer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    (void)!::write(m_wake[1], "x", 1);
    m_thread.join();
    for (auto& server : m_hostile) server.join();
    StopListening();
    for (int connection : m_held) ::close(connection);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

bool LoopbackPeer::Listen()
{
    if (m_listener >= 0) return true;
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in where = LoopbackAddress(m_address, m_port);
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(m_listener, 8) != 0) {
        StopListening();
        return false;
    }
    return true;
}

void LoopbackPeer::StopListening()
{
    if (m_listener >= 0) ::close(m_listener);
    m_listener = -1;
}

bool LoopbackPeer::Stopping() const
{
    std::lock_guard lock(m_mutex);
    return m_stopping;
}

int LoopbackPeer::AcceptWithin(std::chrono::milliseconds limit)
{
    if (!ReadyWithin(m_listener, m_wake[0], limit)) return -1;
    return ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
}

void LoopbackPeer::Run()
{
    auto base = Clock::now();
    for (std::size_t k = 0; k < m_script.size() && !Stopping(); ++k) {
        const Step& step = m_script[k];
        if (step.kind == Step::Refuse) {
            StopListening();
            std::unique_lock lock(m_mutex);
            m_changed.wait_until(lock, base + k * kAttemptSpacing + kAttemptSpacing / 2, [this] { return m_stopping; });
            continue;
        }
        if (!Listen()) return;
        const int connection = AcceptWithin(kAcceptLimit);
        if (connection < 0) return;
        if (k == 0) base = Clock::now();
        Serve(connection, step);
    }
    StopListening();  // attempts beyond the script are refused
}

void LoopbackPeer::Serve(int connection, const Step& step)
{
    const auto arrival = Clock::now();
    std::string head = ReadRequestHead(connection);
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(std::move(head));
        m_arrivals.push_back(arrival);
    }
    m_changed.notify_all();
    if (step.kind == Step::Trickle || step.kind == Step::Stream) {
        m_hostile.emplace_back([this, connection, step] {
            Harass(connection, step);
            ::close(connection);
        });
        return;
    }
    if (step.kind == Step::Reset) {
        const linger abort{1, 0};  // close with RST instead of FIN
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    SendAll(connection, step.response);
    if (step.kind == Step::AnswerAndHold)
        m_held.push_back(connection);
    else
        ::close(connection);
}

// Runs until a send fails, which it does soon after the probe has closed its end.
void LoopbackPeer::Harass(int connection, const Step& step) const
{
    const timeval sendLimit{1, 0};  // a probe that stopped reading has let go: do not wait on it
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
    if (step.kind == Step::Trickle) {
        for (std::size_t i = 0; !step.response.empty(); i = (i + 1) % step.response.size())
            if (!SendAll(connection, step.response.substr(i, 1)) || !PauseUnlessStopping(step.pause)) return;
    }
    if (!SendAll(connection, step.response) || !PauseUnlessStopping(step.pause)) return;
    const std::string filler(kStreamChunk, 'x');
    while (SendAll(connection, filler) && PauseUnlessStopping(kStreamPause)) {}
}

// False when the peer is being destroyed.
bool LoopbackPeer::PauseUnlessStopping(std::chrono::milliseconds pause) const
{
    pollfd entry{m_wake[0], POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, static_cast<int>(pause.count()));
    } while (ready < 0 && errno == EINTR);
    return ready == 0;
}

std::vector<std::string> LoopbackPeer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<Clock::time_point> LoopbackPeer::Arrivals() const
{
    std::lock_guard lock(m_mutex);
    return m_arrivals;
}

bool LoopbackPeer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_requests.size() >= count; });
}

}  // namespace pylo::test
