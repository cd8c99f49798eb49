// Prints how long a probe takes to learn this computer's side before its first attempt:
// computer_side_figure [ADDRESS [TIMES]] learns it TIMES times (100) for ADDRESS (127.0.0.1) and
// prints the median and the slowest, in milliseconds, of the route look-up (before the first
// attempt) and of the network (beside it). A figure to read, on Linux and under Wine.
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
    std::vector<double> route, network;
    std::size_t interfaces = 0;
    const auto since = [](pylo::platform::Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(pylo::platform::Clock::now() - start).count();
    };
    for (int i = 0; i < times; ++i) {
        pylo::ComputerSide side;
        const auto start = pylo::platform::Clock::now();
        pylo::platform::LearnRoute(found->ai_addr, found->ai_addrlen, side);
        route.push_back(since(start));
        const auto between = pylo::platform::Clock::now();
        pylo::platform::LearnNetwork(side);
        network.push_back(since(between));
        interfaces = side.interfaces.size();
    }
    ::freeaddrinfo(found);
    for (auto* figures : {&route, &network}) std::sort(figures->begin(), figures->end());
    std::printf("learnt %d times for %s (%zu interfaces): the route median %.3f ms, slowest %.3f ms; "
                "the network median %.3f ms, slowest %.3f ms\n",
                times, address, interfaces, route[route.size() / 2], route.back(), network[network.size() / 2],
                network.back());
    pylo::platform::SocketLibraryStop();
    return 0;
}
