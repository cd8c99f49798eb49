// The bar as Windows screen readers ask for it, through MSAA (which UI Automation also reads for
// such a control): a window on the display under Wine, its accessible object fetched the way a
// reader fetches it (AccessibleObjectFromWindow), its role, name and states read before, during
// and after a busy animation.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "mac_progress_ctrl.h"

namespace pylo::test {
namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }  // gtest's flags are not for wx
};

struct Accessible {
    long role = 0;
    std::wstring name;
    long states = 0;
};

// What a reader reads of the window's client object; fails the test when there is none.
Accessible Read(const wxWindow& window)
{
    Accessible read;
    IAccessible* object = nullptr;
    const HRESULT got = ::AccessibleObjectFromWindow(window.GetHWND(), static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible), reinterpret_cast<void**>(&object));
    EXPECT_TRUE(SUCCEEDED(got) && object != nullptr) << std::hex << got;
    if (object == nullptr) return read;
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT value;
    ::VariantInit(&value);
    if (SUCCEEDED(object->get_accRole(self, &value)) && value.vt == VT_I4) read.role = value.lVal;
    ::VariantClear(&value);
    BSTR name = nullptr;
    if (SUCCEEDED(object->get_accName(self, &name)) && name != nullptr) read.name = name;
    ::SysFreeString(name);
    if (SUCCEEDED(object->get_accState(self, &value)) && value.vt == VT_I4) read.states = value.lVal;
    ::VariantClear(&value);
    object->Release();
    return read;
}

void RunEvents()
{
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        ::Sleep(10);
    }
}

TEST(BarForScreenReaders, IsANamedProgressBarThatTakesNoFocusAndIsBusyOnlyWhileItAnimates)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bar");
    auto* bar = new CMacProgressCtrl(frame, 1003, wxPoint(10, 10), wxSize(300, 16), wxBORDER_SIMPLE);
    bar->SetLabel(wxString::FromUTF8("การตรวจสอบเครือข่าย"));
    frame->Show();
    RunEvents();

    const Accessible idle = Read(*bar);
    EXPECT_EQ(idle.role, ROLE_SYSTEM_PROGRESSBAR);
    EXPECT_EQ(idle.name, L"\u0E01\u0E32\u0E23\u0E15\u0E23\u0E27\u0E08\u0E2A\u0E2D\u0E1A\u0E40\u0E04\u0E23\u0E37\u0E2D\u0E02\u0E48\u0E32\u0E22");
    EXPECT_EQ(idle.states & STATE_SYSTEM_BUSY, 0);
    EXPECT_EQ(idle.states & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_INVISIBLE), 0) << std::hex << idle.states;

    bar->SetBusy(true);
    RunEvents();
    EXPECT_NE(Read(*bar).states & STATE_SYSTEM_BUSY, 0);
    bar->SetBusy(false);
    EXPECT_EQ(Read(*bar).states & STATE_SYSTEM_BUSY, 0);
    frame->Destroy();
    RunEvents();
}

}  // namespace
}  // namespace pylo::test

wxIMPLEMENT_APP_NO_MAIN(pylo::test::TestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
    const int status = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
