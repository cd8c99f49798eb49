#include "pylotools_app.h"

#include "clipboard.h"
#include "pylotools_dlg.h"
#include "standard_output.h"

namespace pylo {

bool CpyloToolsApp::OnInit()
{
    // Nobody need read a dialog's standard output: its probes' notes there must never hold them.
    SetStandardOutputWait(StandardOutputWait::Never);
    {
        CpyloToolsDlg dialog;
        SetTopWindow(&dialog);
        dialog.ShowModal();
        SetTopWindow(nullptr);
    }
    // The last window has closed: a report copied from the details is handed to the desktop's
    // clipboard manager now, within a bound, and the program ends (OnRun) right after.
    HandClipboardOver(kClipboardHandOverBound);
    return true;
}

}  // namespace pylo
