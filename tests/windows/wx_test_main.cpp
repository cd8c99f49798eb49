// The main of the Windows GUI tests that run wx windows in their own process under Wine: wx is
// started for the tests and cleaned up after them; listing the tests needs neither.
#include <gtest/gtest.h>

#include <cstdio>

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
    // The test programs have no resources: the dialog's icon group and strings are not there, and
    // wx would say so in a message box that nobody closes (its log), or that blocks the test (its
    // check of a picture that has no image). Each check that fails is said on standard error.
    wxLog::EnableLogging(false);
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                          const wxString& message) {
        std::fprintf(stderr, "wx: %s:%d: %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                     static_cast<const char*>(function.utf8_str()), static_cast<const char*>(condition.utf8_str()),
                     static_cast<const char*>(message.utf8_str()));
    });
    const int status = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
