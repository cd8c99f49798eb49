/*
 * Answers DNS questions over UDP from a thread of its own, and holds the answers back until the
 * test releases them. Run reports a question through m_asked and then waits for m_released; the
 * mutex guards both, and neither goes back to false, so one release also covers later questions.
 */
#include "dns_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "peer_sockets.h"

namespace pylo::test {

namespace {

// Where the first question of a DNS packet of `length` bytes ends (after its header, its labels up
// to a zero byte, its type and class), or 0 when the bytes hold no whole question.
std::size_t QuestionEnd(const std::uint8_t* packet, std::size_t length)
{
    constexpr std::size_t kHeader = 12;
    if (length < kHeader) return 0;
    // Each label is a length byte and that many characters. For "intranet.example" `end` goes 12,
    // 21, 29, where the zero byte is, and the 5 bytes of zero, type and class make it 34.
    std::size_t end = kHeader;
    while (end < length && packet[end] != 0) end += packet[end] + 1u;
    // A label that claims more than was received leaves `end` at or past `length`, so the check
    // below turns it down.
    end += 5;
    return end <= length ? end : 0;
}

}  // namespace

DnsPeer::DnsPeer(std::string address)
{
    if (::inet_pton(AF_INET, address.c_str(), m_address) != 1)
        throw std::invalid_argument("not a dotted IPv4 address: " + address);
    if (::pipe2(m_wake, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in where = LoopbackAddress("127.0.0.1", 53);
    if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0)
        throw std::runtime_error("cannot bind 127.0.0.1:53: run inside netns-run");
    m_thread = std::thread(&DnsPeer::Run, this);
}

DnsPeer::~DnsPeer()
{
    // Run may be waiting for the release or for a packet: this ends the first wait, the byte in
    // the pipe is for the second.
    Release();
    (void)!::write(m_wake[1], "x", 1);
    m_thread.join();
    ::close(m_socket);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

bool DnsPeer::WaitForQuestion(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [this] { return m_asked; });
}

void DnsPeer::Release()
{
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
    }
    m_changed.notify_all();
}

void DnsPeer::Run()
{
    std::uint8_t packet[512];
    while (ReadyWithin(m_socket, m_wake[0], std::chrono::seconds(30))) {
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        const ssize_t received =
            ::recvfrom(m_socket, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0) continue;  // nothing was read
        const std::size_t end = QuestionEnd(packet, static_cast<std::size_t>(received));
        if (end == 0) continue;
        // The question ends with two bytes of type and two of class; type 0, 1 is A.
        const bool askedForA = packet[end - 4] == 0 && packet[end - 3] == 1;
        {
            std::unique_lock lock(m_mutex);
            m_asked = true;
            m_changed.notify_all();
            // The wait gives the mutex up while it sleeps, so WaitForQuestion and Release can take
            // it.
            m_changed.wait(lock, [this] { return m_released; });
        }
        // 0xC0 0x0C points back to the name at offset 12; type A, class IN, a lifetime of 0, the
        // length 4 and the address follow, 16 bytes in all.
        const std::uint8_t answer[] = {0xC0,         0x0C,         0,           1, 0, 1, 0, 0, 0, 0, 0, 4, m_address[0],
                                       m_address[1], m_address[2], m_address[3]};
        // The question is sent back as it came, the longest one that fits the packet included.
        std::uint8_t reply[sizeof packet + sizeof answer];
        // This also copies the identifier, which the header leaves alone by starting at byte 2.
        std::memcpy(reply, packet, end);
        // Flags of a response without error, then one question, one answer or none, and no further
        // records.
        const std::uint8_t header[] = {0x81, 0x80, 0, 1, 0, static_cast<std::uint8_t>(askedForA ? 1 : 0), 0, 0, 0, 0};
        std::memcpy(reply + 2, header, sizeof header);
        std::size_t length = end;
        if (askedForA) {
            std::memcpy(reply + length, answer, sizeof answer);
            length += sizeof answer;
        }
        ::sendto(m_socket, reply, length, 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    }
}

}  // namespace pylo::test
