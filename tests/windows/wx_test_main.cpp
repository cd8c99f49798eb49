// The main of the Windows GUI tests that run wx windows in their own process under Wine: wx is
// started for the tests and cleaned up after them; listing the tests needs neither.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }  // gtest's flags are not for wx
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
    // The About item's string is not among the test programs' resources, and wx would say so in
    // a message box that nobody closes.
    wxLog::EnableLogging(false);
    // A failed check of wx fails the test, where wx would open a message box that blocks it.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                          const wxString& message) {
        ADD_FAILURE_AT(file.utf8_str(), line)
            << "wx: " << function.utf8_str() << ": " << condition.utf8_str() << " " << message.utf8_str();
    });
    const int status = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
