// A child process with pipes on its standard streams, for tests of commands and signals.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace pylo::test {

class ChildProcess {
public:
    // `closedStreams`: standard descriptors (0, 1, 2) the child starts without.
    explicit ChildProcess(const std::vector<std::string>& argv, const std::vector<int>& closedStreams = {});
    ~ChildProcess();  // kills the child if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits up to `limit` until standard output contains `text`; true when it does.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit);
    // Waits up to `limit` for the exit; the exit status, or 128 + signal, or nullopt.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);

    void Signal(int signal) const;
    void WriteInput(const std::string& text) const;
    void CloseInput();
    // Closes the reading end of the child's standard output: its writes then meet a broken pipe.
    void CloseOutput();
    // Keeps the child's standard output open but reads no more of it: its writes stall once the
    // pipe is full.
    void StopReadingOutput() { readOutput_ = false; }

    const std::string& Output() const { return output_; }
    const std::string& Errors() const { return errors_; }

private:
    // Reads whatever arrives within `limit`; false when both streams have ended.
    bool Pump(std::chrono::milliseconds limit);

    pid_t pid_ = -1;
    int input_ = -1, stdout_ = -1, stderr_ = -1;
    bool readOutput_ = true;
    std::string output_, errors_;
    std::optional<int> status_;
};

// Path of a file in the source tree, for scripts the tests start.
std::string SourcePath(const std::string& relative);

}  // namespace pylo::test
