// Scripted TCP peers for the probe tests. Each runs on its own loopback address inside the
// test's private network namespace (see netns-run) and answers the probe's attempts in turn.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pylo::test {

using Clock = std::chrono::steady_clock;

// What the peer does for one attempt of a probe.
struct Step {
    enum Kind { Answer, Refuse, AnswerAndHold, Reset, Trickle, Stream } kind;
    std::string response;  // sent after the request head has been read
    std::chrono::milliseconds pause{0};

    static Step Reply(std::string bytes) { return {Answer, std::move(bytes)}; }
    static Step Refused() { return {Refuse, {}}; }
    // Sends the response, then keeps the connection open until the peer is destroyed.
    static Step ReplyAndHold(std::string bytes) { return {AnswerAndHold, std::move(bytes)}; }
    // Reads the request and resets the connection without answering.
    static Step ResetConnection() { return {Reset, {}}; }
    // Sends the bytes, then resets the connection instead of closing it.
    static Step ReplyThenReset(std::string bytes) { return {Reset, std::move(bytes)}; }

    // Hostile servers: each runs on a thread of its own until the probe has closed the connection
    // (or the peer is destroyed), so the next attempt is served at once.
    // Sends the bytes one at a time, `every` apart, over and over: never silent long enough to
    // count as closed.
    static Step TrickleBytes(std::string bytes, std::chrono::milliseconds every)
    {
        return {Trickle, std::move(bytes), every};
    }
    // Sends the response, is silent for `silence`, then streams filler without end.
    static Step ReplyThenStream(std::string bytes, std::chrono::milliseconds silence = {})
    {
        return {Stream, std::move(bytes), silence};
    }
};

// A status line and an empty header block.
std::string HttpResponse(int status);
// `head` filled up with 'x' to `size` bytes: a long response with no further space in it.
std::string Padded(std::string head, std::size_t size);

// Serves `script`, one step per expected probe attempt. Attempts are one second apart; a
// refusal is made by closing the listening socket between two attempts and opening it again
// half-way through the following gap, so each step lines up with its attempt.
class LoopbackPeer {
public:
    LoopbackPeer(std::string address, std::uint16_t port, std::vector<Step> script);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    // Request heads received so far, in order, and when each arrived.
    std::vector<std::string> Requests() const;
    std::vector<Clock::time_point> Arrivals() const;
    // Waits up to `limit` for `count` requests; true when they came.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const;

private:
    void Run();
    bool Listen();
    void StopListening();
    int AcceptWithin(std::chrono::milliseconds limit);
    void Serve(int connection, const Step& step);
    void Harass(int connection, const Step& step) const;
    bool PauseUnlessStopping(std::chrono::milliseconds pause) const;
    bool Stopping() const;

    std::string m_address;
    std::uint16_t m_port;
    std::vector<Step> m_script;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};  // written by the destructor to end a blocked accept
    std::vector<int> m_held;
    std::vector<std::thread> m_hostile;  // one per connection of a Trickle or Stream step
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_requests;
    std::vector<Clock::time_point> m_arrivals;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace pylo::test
