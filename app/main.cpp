// pylotools: the installer assistant dialog.
#include <cstdlib>

#include "pylotools_app.h"

wxIMPLEMENT_APP_NO_MAIN(pylo::CpyloToolsApp);

#ifdef __WXMSW__
wxIMPLEMENT_WXWIN_MAIN
#else
int main(int argc, char** argv)
{
    // A dialog draws nothing with OpenGL, yet GTK would load a GL stack at start: about half of
    // the start-up time and memory. A value the user set is kept.
    ::setenv("GDK_GL", "disable", 0);
    return wxEntry(argc, argv);
}
#endif
