// The receive and close steps against a real TCP peer on loopback.
#include "http_exchange.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "loopback_peer.h"

namespace pylo {
namespace {

using test::Padded;

// A connected TCP pair on 127.0.0.1: the probe's end and the server's end.
struct Connection {
    int client = -1;
    int server = -1;

    Connection()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof where;
        ::bind(listener, reinterpret_cast<sockaddr*>(&where), size);
        ::listen(listener, 1);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&where), &size);
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&where), size), 0);
        server = ::accept(listener, nullptr, nullptr);
        ::close(listener);
    }
    ~Connection()
    {
        if (server >= 0) ::close(server);
    }
    // Sends `bytes` from the server's end on a thread of its own (a large response would not fit
    // the socket buffers), then closes that end.
    std::thread Respond(std::string bytes)
    {
        return std::thread([this, bytes = std::move(bytes)] {
            for (std::size_t sent = 0; sent < bytes.size();) {
                const ssize_t n = ::send(server, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(server);
            server = -1;
        });
    }
};

TEST(ReceiveResponse, CountsEveryByteAndParsesOnlyTheStoredHead)
{
    constexpr std::int32_t kEarlier = 77;  // a status left by an earlier attempt
    const struct {
        const char* name;
        std::string response;
        std::int32_t expectedStatus;
    } cases[] = {
        {"plain 200", "HTTP/1.1 200 OK\r\n\r\n", 200},
        {"404", "HTTP/1.1 404 Not Found\r\n\r\n", 404},
        {"3000 bytes", Padded("HTTP/1.1 200 OK\r\n", 3000), 200},
        {"a megabyte", Padded("HTTP/1.1 503 Busy\r\n", 1 << 20), 503},
        {"no space", Padded("HTTP/1.1", 600), kEarlier},
        {"empty", "", kEarlier},
        {"space as the last stored byte", Padded("", 1023) + " 200", 0},
        {"space just past the stored head", Padded("", 1024) + " 200", kEarlier},
    };
    for (const auto& c : cases) {
        Connection connection;
        std::thread server = connection.Respond(c.response);
        std::int32_t byteCount = -1;
        std::atomic<std::int32_t> status{kEarlier};
        EXPECT_EQ(ReceiveResponse(connection.client, byteCount, status), 0) << c.name;
        server.join();
        EXPECT_EQ(byteCount, static_cast<std::int32_t>(c.response.size())) << c.name;
        EXPECT_EQ(status.load(), c.expectedStatus) << c.name;
        ::close(connection.client);
    }
}

TEST(ReceiveResponse, AResetConnectionWritesNeitherCountNorStatus)
{
    Connection connection;
    ::send(connection.server, "HTTP/1.1 200", 12, 0);
    const linger abort{1, 0};
    ::setsockopt(connection.server, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(connection.server);
    connection.server = -1;
    std::int32_t byteCount = 5;
    std::atomic<std::int32_t> status{404};
    EXPECT_EQ(ReceiveResponse(connection.client, byteCount, status), -1);
    EXPECT_EQ(byteCount, 5);
    EXPECT_EQ(status.load(), 404);
    ::close(connection.client);
}

TEST(DrainAndClose, ReportsLeftoverBytesAndClosesAfterAnOrderlyEnd)
{
    Connection connection;
    std::thread server = connection.Respond("abc");
    server.join();
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(DrainAndClose(connection.client));
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " (3 bytes read)");
}

TEST(DrainAndClose, ClosesASocketThatNeverConnected)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_FALSE(DrainAndClose(s));
    EXPECT_EQ(::close(s), -1);  // already closed
}

}  // namespace
}  // namespace pylo
