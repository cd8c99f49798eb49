// Runs the GUI tests inside a wx application on the display named by $DISPLAY. Listing the tests
// (as test discovery does) needs no display.
#include <gtest/gtest.h>

#include <cstdio>

#include "wx_session.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    const pylo::test::WxSession wx(argc, argv);
    if (!wx.Started()) {
        std::fprintf(stderr, "cannot start wx: is $DISPLAY a running X server?\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
