// Name look-ups answered inside a test's private network namespace, when the test lets them be.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace pylo::test {

// A DNS peer on 127.0.0.1:53, where netns-run sends every name look-up. It answers A questions
// with `address` and others with no record, but only once the test lets it: so a test can act
// while a probe is inside its resolution.
class DnsPeer {
public:
    explicit DnsPeer(std::string address);
    ~DnsPeer();
    DnsPeer(const DnsPeer&) = delete;
    DnsPeer& operator=(const DnsPeer&) = delete;

    bool WaitForQuestion(std::chrono::milliseconds limit);
    void Release();

private:
    void Run();

    std::uint8_t m_address[4];
    int m_socket = -1;
    int m_wake[2] = {-1, -1};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_asked = false;
    bool m_released = false;
    std::thread m_thread;
};

}  // namespace pylo::test
