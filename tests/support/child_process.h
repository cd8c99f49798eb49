// A child process of a test or a measuring program: by default with pipes on its standard streams,
// for tests of commands and signals.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace pylo::test {

class ChildProcess {
public:
    // What the child's standard streams are.
    enum class Streams {
        // Pipes on all three; what the child writes is read while this side waits for it.
        Piped,
        // This process's own, as a wrapper hands them on.
        Inherited,
        // For a long run nobody waits on: input a pipe kept open (some programs end with their
        // input), output discarded, errors into a file that never fills up.
        Unread,
        // As Piped, but standard output is a pipe that is full before the child starts and that
        // nobody reads: every write to it waits for ever, unless the child takes care not to.
        FullOutput,
    };

    // Started through a PATH look-up when argv[0] holds no slash. `closedStreams`: standard
    // descriptors (0, 1, 2) the child starts without. Throws when it cannot start.
    explicit ChildProcess(const std::vector<std::string>& argv, const std::vector<int>& closedStreams = {});
    ChildProcess(const std::vector<std::string>& argv, Streams streams, const std::vector<int>& closedStreams = {});
    // Kills the child, and first what it started (a program inside a namespace is the grandchild
    // of the namespace's wrapper), if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }

    // Waits up to `limit` until standard output contains `text`; true when it does.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit);
    // Waits up to `limit` for the exit; the exit status, or 128 + signal, or nullopt.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    // Waits for the exit however long it takes.
    int WaitForExit();
    bool HasEnded() { return WaitForExit(std::chrono::milliseconds(0)).has_value(); }

    void Signal(int signal) const;
    void WriteInput(const std::string& text) const;
    void CloseInput();
    // Closes the reading end of the child's standard output: its writes then meet a broken pipe.
    void CloseOutput();
    // Keeps the child's standard output open but reads no more of it: its writes stall once the
    // pipe is full.
    void StopReadingOutput() { m_readOutput = false; }

    const std::string& Output() const { return m_output; }
    // What it wrote to standard error; of a file, the last 2000 bytes.
    std::string Errors() const;

private:
    void Start(const std::vector<std::string>& argv, const std::vector<int>& closedStreams, Streams streams);
    // Reads whatever arrives within `limit`; false when both streams have ended.
    bool Pump(std::chrono::milliseconds limit);

    pid_t m_pid = -1;
    int m_input = -1, m_stdout = -1, m_stderr = -1;
    int m_errorsFile = -1;  // of Streams::Unread
    bool m_readOutput = true;
    std::string m_output, m_errors;
    std::optional<int> m_status;
};

// Path of a file in the source tree, for scripts the tests start.
std::string SourcePath(const std::string& relative);

}  // namespace pylo::test
