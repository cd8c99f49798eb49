// Runs the GUI tests inside a wx application: on GTK on the display named by $DISPLAY, on Windows
// under Wine. Listing the tests (as test discovery does) needs no display.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/log.h>

#include "wx_session.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    const pylo::test::WxSession wx(argc, argv);
    if (!wx.Started()) return 1;
#ifdef __WXMSW__
    // The About item's string is not among the test programs' resources, and wx would say so in
    // a message box that nobody closes.
    wxLog::EnableLogging(false);
    // A failed check of wx fails the test, where wx would open a message box that blocks it.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                          const wxString& message) {
        ADD_FAILURE_AT(file.utf8_str(), line)
            << "wx: " << function.utf8_str() << ": " << condition.utf8_str() << " " << message.utf8_str();
    });
#endif
    return RUN_ALL_TESTS();
}
