#include "pylotools_app.h"

#include "pylotools_dlg.h"
#include "standard_output.h"

namespace pylo {

bool CpyloToolsApp::OnInit()
{
    // Nobody need read a dialog's standard output: its probes' notes there must never hold them.
    SetStandardOutputWait(StandardOutputWait::Never);
    CpyloToolsDlg dialog;
    SetTopWindow(&dialog);
    dialog.ShowModal();
    SetTopWindow(nullptr);
    return true;
}

}  // namespace pylo
