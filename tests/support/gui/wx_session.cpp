#include "wx_session.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/init.h>

namespace pylo::test {

namespace {

class BareApp : public wxApp {
public:
    // The base class would parse the command line.
    bool OnInit() override { return true; }
};

}  // namespace

WxSession::WxSession(int& argc, char** argv)
{
    // wxEntryStart takes the application that is there; on failure it deletes it.
    wxApp::SetInstance(new BareApp);
    m_entered = wxEntryStart(argc, argv);
    m_initialised = m_entered && wxTheApp->CallOnInit();
    if (!m_initialised) std::fprintf(stderr, "cannot start wx: is $DISPLAY a running X server?\n");
}

WxSession::~WxSession()
{
    if (m_initialised) wxTheApp->OnExit();
    if (m_entered) wxEntryCleanup();
}

}  // namespace pylo::test
