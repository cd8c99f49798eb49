// The receive and close steps against a real TCP peer on loopback.
#include "http_exchange.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "loopback_peer.h"
#include "probe_limits.h"

namespace pylo {
namespace {

using namespace std::chrono_literals;
using test::Clock;
using test::HttpResponse;
using test::LoopbackPeer;
using test::Padded;
using test::Step;

// Computed afresh at each call, so every call of the step under test starts with the full
// allowance.
Clock::time_point Deadline() { return Clock::now() + kExchangeDeadline; }

// A connected TCP pair on 127.0.0.1: the probe's end and the server's end.
struct Connection {
    // The destructor leaves this end alone: a test closes it itself or hands it to DrainAndClose,
    // which closes it.
    int client = -1;
    // -1 means there is nothing left to close. Whoever closes this end early has to put -1 back,
    // or the destructor would close a descriptor number that may by then belong to something else.
    int server = -1;

    Connection()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port makes bind pick a free one, so tests need no fixed number. getsockname
        // then writes the chosen port back into the same structure, which connect uses below.
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof where;
        ::bind(listener, reinterpret_cast<sockaddr*>(&where), size);
        ::listen(listener, 1);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&where), &size);
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        // This returns before accept is called, because the kernel completes the handshake for a
        // listening socket and queues the connection. One thread can therefore play both ends in
        // turn.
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
        // The thread uses this object through `this` and writes `server`, so the test must join it
        // before the Connection goes out of scope or `server` is read again.
        return std::thread([this, bytes = std::move(bytes)] {
            // send may take just part of a large response, so the loop goes on from the first byte
            // not yet taken. An empty response skips the loop and gives a bare close.
            for (std::size_t sent = 0; sent < bytes.size();) {
                // Without MSG_NOSIGNAL, a reader that has gone away would raise SIGPIPE and end
                // the whole test program instead of returning an error here.
                const ssize_t n = ::send(server, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(server);
            server = -1;
        });
    }
};

// The byte count covers the whole response, while the status is looked for in the first 1024
// bytes. With 1023 bytes of padding the space is byte 1024: it is found, but no digits are stored
// after it, so the status becomes 0. With 1024 bytes of padding the space is not seen, and the
// field keeps 77.
TEST(ReceiveResponse, CountsEveryByteAndParsesOnlyTheStoredHead)
{
    constexpr std::int32_t kEarlier = 77;  // a status left by an earlier attempt
    const struct {
        const char* name;
        std::string response;
        // What the caller's field holds afterwards. It differs from ownStatus where no space was
        // found: the field then keeps kEarlier, while the response itself reports 0.
        std::int32_t expectedStatus;
        std::int32_t ownStatus;  // what this response gave, whatever the field kept
    } cases[] = {
        {"plain 200", "HTTP/1.1 200 OK\r\n\r\n", 200, 200},
        {"404", "HTTP/1.1 404 Not Found\r\n\r\n", 404, 404},
        {"3000 bytes", Padded("HTTP/1.1 200 OK\r\n", 3000), 200, 200},
        {"a megabyte", Padded("HTTP/1.1 503 Busy\r\n", 1 << 20), 503, 503},
        {"no space", Padded("HTTP/1.1", 600), kEarlier, 0},
        {"empty", "", kEarlier, 0},
        {"space as the last stored byte", Padded("", 1023) + " 200", 0, 0},
        {"space just past the stored head", Padded("", 1024) + " 200", kEarlier, 0},
    };
    for (const auto& c : cases) {
        Connection connection;
        std::thread server = connection.Respond(c.response);
        // Starts at a value no response can give, so the empty response has to write its 0 to
        // pass.
        std::int32_t byteCount = -1;
        std::atomic<std::int32_t> status{kEarlier};
        // Filled with values that none of the cases expects, so a member left unwritten shows up
        // in the checks below.
        ResponseEnd end{platform::ReceiveStatus::Data, -1, -1};
        EXPECT_EQ(ReceiveResponse(connection.client, byteCount, status, Deadline(), &end), 0) << c.name;
        // Joined after the receive, not before: the megabyte does not fit the socket buffers, so
        // the sender can finish only while this thread reads.
        server.join();
        EXPECT_EQ(byteCount, static_cast<std::int32_t>(c.response.size())) << c.name;
        EXPECT_EQ(status.load(), c.expectedStatus) << c.name;
        EXPECT_EQ(end.how, platform::ReceiveStatus::Closed) << c.name;
        EXPECT_EQ(end.status, c.ownStatus) << c.name;
        ::close(connection.client);
    }
}

TEST(ReceiveResponse, AResetConnectionWritesNeitherCountNorStatus)
{
    Connection connection;
    ::send(connection.server, "HTTP/1.1 200", 12, 0);
    // Lingering switched on with a time of zero makes close send a reset instead of an orderly
    // end, so the reader gets ECONNRESET.
    const linger abort{1, 0};
    ::setsockopt(connection.server, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(connection.server);
    connection.server = -1;
    // Both start at values that look like an earlier result, and both must survive: a failed
    // receive returns -1 and leaves the caller's fields alone, although a full status text had
    // been sent before the reset.
    std::int32_t byteCount = 5;
    std::atomic<std::int32_t> status{404};
    ResponseEnd end;
    EXPECT_EQ(ReceiveResponse(connection.client, byteCount, status, Deadline(), &end), -1);
    EXPECT_EQ(byteCount, 5);
    EXPECT_EQ(status.load(), 404);
    EXPECT_EQ(end.how, platform::ReceiveStatus::Error);
    EXPECT_EQ(end.error, ECONNRESET);
    EXPECT_EQ(end.status, 0);
    ::close(connection.client);
}

TEST(DrainAndClose, ReportsLeftoverBytesAndClosesAfterAnOrderlyEnd)
{
    Connection connection;
    std::thread server = connection.Respond("abc");
    // Joined first, so that the three bytes and the close are already waiting and the drain prints
    // one predictable note.
    server.join();
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(DrainAndClose(connection.client, Deadline()));
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " (3 bytes read)");
}

TEST(DrainAndClose, ClosesASocketThatNeverConnected)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // False means that no orderly end was seen, not that the socket is still open. The caller must
    // not close it again in either case.
    EXPECT_FALSE(DrainAndClose(s, Deadline()));
    // Holds because nothing opens a descriptor between the two calls; a new one could take over
    // the same number, and close would then succeed.
    EXPECT_EQ(::close(s), -1);  // already closed
}

// A socket connected to a scripted peer on 127.80.0.1:80, its request sent.
int Ask()
{
    // The scripted peer has to exist before this is called, or the connect below is refused.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(80);
    ::inet_pton(AF_INET, "127.80.0.1", &where.sin_addr);
    EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
    ::send(s, "HEAD / HTTP/1.1\r\n\r\n", 19, MSG_NOSIGNAL);
    // The caller owns the socket from here: ReceiveResponse leaves it open, so that test closes
    // it, while DrainAndClose takes it over.
    return s;
}

// Matches the tail of a note, so the number in it does not matter: " (3 bytes read) (1024 bytes
// read)" counts as 2.
std::size_t CountNotes(const std::string& output)
{
    std::size_t notes = 0;
    for (auto at = output.find(" bytes read)"); at != std::string::npos; at = output.find(" bytes read)", at + 1))
        ++notes;
    return notes;
}

// Servers that never pause long enough to count as closed. The deadlines here are short; the
// probe's own is kExchangeDeadline.
struct NeverEndingCase {
    const char* name;
    Step step;
};
const NeverEndingCase kNeverEnding[] = {
    {"a byte every 50 ms", Step::TrickleBytes("HTTP/1.1 200 OK\r\n", 50ms)},
    {"an endless stream", Step::ReplyThenStream(HttpResponse(200))},
};
// Must leave the slow case time to deliver its status. "HTTP/1.1 200 " is 13 bytes, which at 50 ms
// each take about 650 ms, well inside 1500 ms.
constexpr auto kShortDeadline = 1500ms;

TEST(ReceiveResponse, EndsAtTheDeadlineAndTheStatusReadSoFarCounts)
{
    for (const auto& c : kNeverEnding) {
        LoopbackPeer peer("127.80.0.1", 80, {c.step});
        const int s = Ask();
        std::int32_t byteCount = -1;
        std::atomic<std::int32_t> status{0};
        const auto start = Clock::now();
        ResponseEnd end;
        // Running into the deadline still returns 0, unlike a reset: what was read so far is the
        // response, and only `end.how` tells that time ran out.
        EXPECT_EQ(ReceiveResponse(s, byteCount, status, start + kShortDeadline, &end), 0) << c.name;
        const auto elapsed = Clock::now() - start;
        EXPECT_EQ(end.how, platform::ReceiveStatus::TimedOut) << c.name;
        EXPECT_EQ(end.status, 200) << c.name;
        // The lower bound shows that the receive did not give up early; the second allowed above
        // it is for a busy machine.
        EXPECT_GE(elapsed, kShortDeadline - 10ms) << c.name;
        EXPECT_LT(elapsed, kShortDeadline + 1s) << c.name;
        EXPECT_EQ(status.load(), 200) << c.name;
        EXPECT_GT(byteCount, 13) << c.name;  // the status line's first 13 bytes at least
        ::close(s);
    }
}

TEST(DrainAndClose, EndsAtTheDeadlineWithABoundedNumberOfNotes)
{
    for (const auto& c : kNeverEnding) {
        LoopbackPeer peer("127.80.0.1", 80, {c.step});
        const int s = Ask();
        const auto start = Clock::now();
        ::testing::internal::CaptureStdout();
        // The socket is not closed afterwards, because DrainAndClose disposes of it even when it
        // returns false.
        EXPECT_FALSE(DrainAndClose(s, start + kShortDeadline)) << c.name;
        const std::string notes = ::testing::internal::GetCapturedStdout();
        EXPECT_LT(Clock::now() - start, kShortDeadline + 1s) << c.name;
        EXPECT_GE(CountNotes(notes), 1u) << c.name;
        // An endless stream can be read as fast as the machine allows, so without the read limit
        // the number of notes would depend on its speed.
        EXPECT_LE(CountNotes(notes), static_cast<std::size_t>(kDrainReadLimit)) << c.name;
    }
}

}  // namespace
}  // namespace pylo
