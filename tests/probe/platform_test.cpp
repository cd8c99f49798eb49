// The POSIX platform layer where it differs from what its callers might assume.
#include "platform.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace pylo {
namespace {

// Linux keeps the nice value per thread and a new thread inherits it, so the second thread has to
// exist before the raise to prove anything.
TEST(Platform, RaisingThePriorityRaisesEveryThreadOfTheProcess)
{
    std::promise<pid_t> started;
    // Holds the other thread alive until its priority has been read, since its id is valid only
    // that long.
    std::promise<void> done;
    std::thread other([&] {
        started.set_value(::gettid());
        done.get_future().wait();
    });
    const pid_t otherThread = started.get_future().get();
    const int before = ::getpriority(PRIO_PROCESS, 0);
    platform::RaiseProcessPriority();
    const int mine = ::getpriority(PRIO_PROCESS, 0);
    const int theirs = ::getpriority(PRIO_PROCESS, static_cast<id_t>(otherThread));
    done.set_value();
    other.join();
    if (mine == before) GTEST_SKIP() << "this user may not raise the priority";
    EXPECT_EQ(theirs, mine);
}

}  // namespace
}  // namespace pylo
