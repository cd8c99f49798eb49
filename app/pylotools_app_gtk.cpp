#include "pylotools_app.h"

#include <wx/utils.h>

namespace pylo {

// A dialog draws nothing with OpenGL, yet GTK would load a GL stack at start: about half of the
// start-up time and memory. GDK reads the setting once, while the toolkit starts; it is taken away
// again afterwards, so that the programs the tool starts (the browser a link opens) get the
// environment the user started the tool with. A value the user set is kept.
bool CpyloToolsApp::Initialize(int& argCount, wxChar** args)
{
    const bool userSet = wxGetEnv("GDK_GL", nullptr);
    if (!userSet) wxSetEnv("GDK_GL", "disable");
    const bool started = wxApp::Initialize(argCount, args);
    if (!userSet) wxUnsetEnv("GDK_GL");
    return started;
}

}  // namespace pylo
