#include "loopback_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pylo::test {

namespace {

using namespace std::chrono_literals;

constexpr auto kAttemptSpacing = 1000ms;
constexpr auto kAcceptLimit = 30s;     // far beyond a probe's four attempts
constexpr auto kRequestLimit = 5000ms; // the probe sends its whole request at once
// A stream paced a little (16 KiB a millisecond) so that a test does not take two cores for it.
constexpr std::size_t kStreamChunk = 16 * 1024;
constexpr auto kStreamPause = 1ms;

sockaddr_in LoopbackAddress(const std::string& address, std::uint16_t port)
{
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        throw std::invalid_argument("not a dotted IPv4 address: " + address);
    return where;
}

// Polls `fd` and the wake pipe; true when `fd` is ready before `limit` and no wake came.
bool ReadyWithin(int fd, int wake, std::chrono::milliseconds limit)
{
    pollfd entries[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    int ready;
    do {
        ready = ::poll(entries, 2, static_cast<int>(limit.count()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && entries[1].revents == 0 && entries[0].revents != 0;
}

std::string ReadRequestHead(int connection)
{
    std::string head;
    char buffer[512];
    const auto deadline = Clock::now() + kRequestLimit;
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
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Where the first question of a DNS packet of `length` bytes ends (after its header, its labels up
// to a zero byte, its type and class), or 0 when the bytes hold no whole question.
std::size_t QuestionEnd(const std::uint8_t* packet, std::size_t length)
{
    constexpr std::size_t kHeader = 12;
    if (length < kHeader) return 0;
    std::size_t end = kHeader;
    while (end < length && packet[end] != 0) end += packet[end] + 1u;
    end += 5;
    return end <= length ? end : 0;
}

}  // namespace

std::string HttpResponse(int status)
{
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

std::string Padded(std::string head, std::size_t size)
{
    head.resize(size, 'x');
    return head;
}

LoopbackPeer::LoopbackPeer(std::string address, std::uint16_t port, std::vector<Step> script)
    : address_(std::move(address)), port_(port), script_(std::move(script))
{
    if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    // Listen before the probe can make its first attempt.
    if (!script_.empty() && script_.front().kind != Step::Refuse && !Listen())
        throw std::runtime_error("cannot listen on " + address_ + ":" + std::to_string(port_));
    thread_ = std::thread(&LoopbackPeer::Run, this);
}

LoopbackPeer::~LoopbackPeer()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    (void)!::write(wake_[1], "x", 1);
    thread_.join();
    for (auto& server : hostile_) server.join();
    StopListening();
    for (int connection : held_) ::close(connection);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

bool LoopbackPeer::Listen()
{
    if (listener_ >= 0) return true;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in where = LoopbackAddress(address_, port_);
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(listener_, 8) != 0) {
        StopListening();
        return false;
    }
    return true;
}

void LoopbackPeer::StopListening()
{
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
}

bool LoopbackPeer::Stopping() const
{
    std::lock_guard lock(mutex_);
    return stopping_;
}

int LoopbackPeer::AcceptWithin(std::chrono::milliseconds limit)
{
    if (!ReadyWithin(listener_, wake_[0], limit)) return -1;
    return ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
}

void LoopbackPeer::Run()
{
    auto base = Clock::now();
    for (std::size_t k = 0; k < script_.size() && !Stopping(); ++k) {
        const Step& step = script_[k];
        if (step.kind == Step::Refuse) {
            StopListening();
            std::unique_lock lock(mutex_);
            changed_.wait_until(lock, base + k * kAttemptSpacing + kAttemptSpacing / 2, [this] { return stopping_; });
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
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(head));
        arrivals_.push_back(arrival);
    }
    changed_.notify_all();
    if (step.kind == Step::Trickle || step.kind == Step::Stream) {
        hostile_.emplace_back([this, connection, step] {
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
        held_.push_back(connection);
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
    while (SendAll(connection, filler) && PauseUnlessStopping(kStreamPause)) {
    }
}

// False when the peer is being destroyed.
bool LoopbackPeer::PauseUnlessStopping(std::chrono::milliseconds pause) const
{
    pollfd entry{wake_[0], POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, static_cast<int>(pause.count()));
    } while (ready < 0 && errno == EINTR);
    return ready == 0;
}

std::vector<std::string> LoopbackPeer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<Clock::time_point> LoopbackPeer::Arrivals() const
{
    std::lock_guard lock(mutex_);
    return arrivals_;
}

bool LoopbackPeer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
}

DnsPeer::DnsPeer(std::string address)
{
    if (::inet_pton(AF_INET, address.c_str(), address_) != 1)
        throw std::invalid_argument("not a dotted IPv4 address: " + address);
    if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in where = LoopbackAddress("127.0.0.1", 53);
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0)
        throw std::runtime_error("cannot bind 127.0.0.1:53: run inside netns-run");
    thread_ = std::thread(&DnsPeer::Run, this);
}

DnsPeer::~DnsPeer()
{
    Release();
    (void)!::write(wake_[1], "x", 1);
    thread_.join();
    ::close(socket_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

bool DnsPeer::WaitForQuestion(std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return asked_; });
}

void DnsPeer::Release()
{
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

void DnsPeer::Run()
{
    std::uint8_t packet[512];
    while (ReadyWithin(socket_, wake_[0], std::chrono::seconds(30))) {
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        const ssize_t received =
            ::recvfrom(socket_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0) continue;  // nothing was read
        const std::size_t end = QuestionEnd(packet, static_cast<std::size_t>(received));
        if (end == 0) continue;
        const bool askedForA = packet[end - 4] == 0 && packet[end - 3] == 1;
        {
            std::unique_lock lock(mutex_);
            asked_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
        }
        const std::uint8_t answer[] = {0xC0, 0x0C, 0, 1, 0, 1, 0, 0, 0, 0, 0, 4,
                                       address_[0], address_[1], address_[2], address_[3]};
        // The question is sent back as it came, the longest one that fits the packet included.
        std::uint8_t reply[sizeof packet + sizeof answer];
        std::memcpy(reply, packet, end);
        const std::uint8_t header[] = {0x81, 0x80, 0, 1, 0, static_cast<std::uint8_t>(askedForA ? 1 : 0), 0, 0, 0, 0};
        std::memcpy(reply + 2, header, sizeof header);
        std::size_t length = end;
        if (askedForA) {
            std::memcpy(reply + length, answer, sizeof answer);
            length += sizeof answer;
        }
        ::sendto(socket_, reply, length, 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    }
}

}  // namespace pylo::test
