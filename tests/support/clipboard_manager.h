// A stand-in for the desktop's clipboard manager, of the test's own, on the X display: it owns the
// CLIPBOARD_MANAGER selection, as a manager does, and either never answers a program's request to
// keep its clipboard (SAVE_TARGETS), as a manager that hangs or has just started, or answers it as
// the freedesktop clipboard manager does: it reads the clipboard's text from the program, takes
// the clipboard over, serves that text to whoever pastes, and then tells the program it is done.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace pylo::test {

class StandInClipboardManager {
public:
    enum class Answers { Never, KeepsTheText };

    // Owns CLIPBOARD_MANAGER on $DISPLAY once it returns; throws when it cannot.
    explicit StandInClipboardManager(Answers answers);
    ~StandInClipboardManager();  // gives the selections up
    StandInClipboardManager(const StandInClipboardManager&) = delete;
    StandInClipboardManager& operator=(const StandInClipboardManager&) = delete;

    // How many SAVE_TARGETS requests have reached it.
    int SaveRequests() const { return m_saveRequests; }
    // The text it took over from a program's clipboard; empty before.
    std::string Kept() const;

private:
    void Serve();

    const Answers m_answers;
    void* m_display;  // Display*, kept out of this header: Xlib's macros collide with others
    unsigned long m_window = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_saveRequests{0};
    mutable std::mutex m_mutex;
    std::string m_kept;
    std::thread m_thread;
};

}  // namespace pylo::test
