// The demo web server (a real nginx, started by scripts/demo-server) for the tests.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace pylo::test {

class DemoServer {
public:
    // Serves port 80 of each address; returns once the first one accepts connections.
    explicit DemoServer(const std::vector<std::string>& addresses);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // The server's access log so far, and how many requests it holds.
    std::string AccessLog() const;
    std::size_t Requests() const;

private:
    std::string m_dir;
    std::unique_ptr<ChildProcess> m_nginx;
};

}  // namespace pylo::test
