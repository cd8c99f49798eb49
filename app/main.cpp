// pylotools: the installer assistant dialog.
#include "pylotools_app.h"
#include "standard_output.h"

wxIMPLEMENT_APP_NO_MAIN(pylo::CpyloToolsApp);

#ifdef __WXMSW__
wxIMPLEMENT_WXWIN_MAIN
#else
int main(int argc, char** argv)
{
    // Started with a standard descriptor closed, the toolkit's display connection would take its
    // number, and a break message or a probe's note meant for standard output would be written
    // into the display protocol: /dev/null takes each closed one before anything else opens.
    pylo::ReserveStandardStreams();
    return wxEntry(argc, argv);
}
#endif
