#include "program_on_display.h"

#include <stdexcept>
#include <thread>
#include <utility>

#include "wait_until.h"

namespace pylo::test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

ProgramStart ProgramStart::With(ChildProcess::Streams other) const
{
    ProgramStart start = *this;
    start.streams = other;
    return start;
}

ProgramStart ProgramStart::Without(std::vector<int> descriptors) const
{
    ProgramStart start = *this;
    start.closedStreams = std::move(descriptors);
    return start;
}

ProgramStart BuiltProgram(const std::string& path)
{
    return {.command = {path}, .instance = "pylotools", .appearsWithin = 15s};
}

// Wine names a program's windows after the executable. The first program of a namespace starts
// Wine's server and services before its window shows.
ProgramStart ProgramUnderWine(const std::string& wine64, const std::string& exe)
{
    return {.command = {wine64, exe}, .instance = "pylotools.exe", .appearsWithin = 60s};
}

ProgramOnDisplay::ProgramOnDisplay(const ProgramStart& start)
    : m_instance(start.instance),
      m_process(start.command, start.streams, start.closedStreams)
{
    // In short looks, so that a program that ends at its start says so at once.
    const auto deadline = Clock::now() + start.appearsWithin;
    std::optional<unsigned long> window;
    while (!window && Clock::now() < deadline) {
        window = m_x.WaitForWindow(m_instance, kDialogTitle, 500ms);
        if (!window && m_process.WaitForExit(1ms))
            throw std::runtime_error("the program ended before its dialog appeared: " + m_process.Errors());
    }
    if (!window) throw std::runtime_error("the dialog did not appear: " + m_process.Errors());
    m_window = *window;
    m_x.Focus(m_window);
    m_x.MovePointer(0, 0);
    std::this_thread::sleep_for(300ms);  // the toolkit, or Wine, takes the focus on its next turn
}

void ProgramOnDisplay::PressShowFiles()
{
    m_x.PressKey("Tab");
    m_x.PressKey("space");
}

std::optional<unsigned long> ProgramOnDisplay::WaitForAboutBox(std::chrono::milliseconds limit)
{
    return m_x.WaitForWindow(m_instance, kAboutTitle, limit);
}

bool ProgramOnDisplay::WaitUntilUnmapped(unsigned long window, std::chrono::milliseconds limit)
{
    return WaitUntil([&] { return !m_x.IsMapped(window); }, limit);
}

}  // namespace pylo::test
