#include "pylotools_app.h"

#include <wx/utils.h>

#include "pylotools_dlg.h"

namespace pylo {

bool CpyloToolsApp::Initialize(int& argCount, wxChar** args)
{
#ifdef __WXGTK__
    // A dialog draws nothing with OpenGL, yet GTK would load a GL stack at start: about half of
    // the start-up time and memory. GDK reads the setting once, while the toolkit starts; it is
    // taken away again afterwards, so that the programs the tool starts (the browser a link
    // opens) get the environment the user started the tool with. A value the user set is kept.
    const bool userSet = wxGetEnv("GDK_GL", nullptr);
    if (!userSet) wxSetEnv("GDK_GL", "disable");
    const bool started = wxApp::Initialize(argCount, args);
    if (!userSet) wxUnsetEnv("GDK_GL");
    return started;
#else
    return wxApp::Initialize(argCount, args);
#endif
}

bool CpyloToolsApp::OnInit()
{
    CpyloToolsDlg dialog;
    SetTopWindow(&dialog);
    dialog.ShowModal();
    SetTopWindow(nullptr);
    return true;
}

}  // namespace pylo
