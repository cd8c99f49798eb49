// Prints how long a probe takes to learn this computer's side before its first attempt:
// computer_side_figure [ADDRESS [TIMES]] learns it TIMES times (100) for ADDRESS (127.0.0.1) and
// prints the median and the slowest, in milliseconds. A figure to read, on Linux and under Wine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "computer_side.h"
#include "platform.h"

int main(int argc, char** argv)
{
    const char* address = argc > 1 ? argv[1] : "127.0.0.1";
    const int times = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    if (!pylo::platform::SocketLibraryStart()) return 1;
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address, "80", &hints, &found) != 0) return 2;
    std::vector<double> ms;
    std::size_t interfaces = 0;
    for (int i = 0; i < times; ++i) {
        const auto start = pylo::platform::Clock::now();
        const pylo::ComputerSide side = pylo::platform::LearnComputerSide(found->ai_addr, found->ai_addrlen);
        ms.push_back(std::chrono::duration<double, std::milli>(pylo::platform::Clock::now() - start).count());
        interfaces = side.interfaces.size();
    }
    ::freeaddrinfo(found);
    std::sort(ms.begin(), ms.end());
    std::printf("learnt %d times for %s (%zu interfaces): median %.3f ms, slowest %.3f ms\n", times, address,
                interfaces, ms[ms.size() / 2], ms.back());
    pylo::platform::SocketLibraryStop();
    return 0;
}
