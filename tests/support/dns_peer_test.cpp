// The DNS peer against datagrams a resolver would never send: it must read only what it received
// and go on answering. Runs in a namespace of its own (netns-run), where 127.0.0.1:53 is free.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dns_peer.h"

namespace pylo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A question for `name` of the given type, class IN, with the identifier `id`.
Bytes Question(std::uint16_t id, const std::string& name, std::uint8_t type)
{
    Bytes packet = {static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id), 0x01, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t dot = name.find('.', start);
        if (dot == std::string::npos) dot = name.size();
        packet.push_back(static_cast<std::uint8_t>(dot - start));
        packet.insert(packet.end(), name.begin() + static_cast<std::ptrdiff_t>(start),
                      name.begin() + static_cast<std::ptrdiff_t>(dot));
        start = dot + 1;
    }
    packet.insert(packet.end(), {0, 0, type, 0, 1});
    return packet;
}

// A UDP socket that talks to the peer on 127.0.0.1:53.
class Client {
public:
    Client() : m_socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~Client() { ::close(m_socket); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    void Send(const Bytes& packet) const
    {
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(53);
        peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(
            ::sendto(m_socket, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&peer), sizeof peer),
            static_cast<ssize_t>(packet.size()));
    }

    // The next datagram within two seconds, or nothing.
    Bytes Receive() const
    {
        pollfd entry{m_socket, POLLIN, 0};
        if (::poll(&entry, 1, 2000) != 1) return {};
        Bytes packet(2048);
        const ssize_t n = ::recv(m_socket, packet.data(), packet.size(), 0);
        packet.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return packet;
    }

private:
    int m_socket;
};

TEST(DnsPeer, ReadsOnlyWhatCameAndStillAnswersAfterMalformedQuestions)
{
    DnsPeer dns("127.80.0.7");
    dns.Release();
    const Bytes header(12, 0);
    Bytes cutName = header;  // a label of 63 bytes announced, one sent
    cutName.insert(cutName.end(), {63, 'a'});
    Bytes noTypeOrClass = Question(7, "intranet.example", 1);
    noTypeOrClass.resize(noTypeOrClass.size() - 4);
    // A question of type A that fills the 512 bytes the peer reads, so its reply is the longest.
    std::string longName;
    for (int label = 0; label < 9; ++label) longName += std::string(49, 'n') + '.';
    longName += std::string(44, 'm');
    const Bytes longest = Question(9, longName, 1);
    ASSERT_EQ(longest.size(), 512u);

    const struct {
        const char* label;
        Bytes packet;
    } malformed[] = {
        {"empty", {}},
        {"shorter than a header", Bytes(5, 0xFF)},
        {"a header alone", header},
        {"a name cut short", cutName},
        {"no type or class", noTypeOrClass},
        {"longest question", longest},
        {"longer than the peer reads, all labels too long", Bytes(700, 0xFF)},
    };
    Client client;
    for (const auto& c : malformed) {
        SCOPED_TRACE(c.label);
        client.Send(c.packet);
    }

    // A fresh socket, so that no answer to the malformed ones is taken for this one.
    Client asker;
    const Bytes question = Question(0x4242, "intranet.example", 1);
    asker.Send(question);
    const Bytes reply = asker.Receive();
    ASSERT_EQ(reply.size(), question.size() + 16);
    EXPECT_EQ(reply[0], 0x42);
    EXPECT_EQ(reply[1], 0x42);
    EXPECT_EQ(reply[7], 1) << "one answer";
    EXPECT_EQ(Bytes(reply.end() - 4, reply.end()), (Bytes{127, 80, 0, 7}));
}

}  // namespace
}  // namespace pylo::test
