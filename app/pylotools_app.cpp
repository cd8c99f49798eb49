/*
 * Keeps the whole dialog inside OnInit, clearing the top window before destruction.
 */
#include "pylotools_app.h"

#include "pylotools_dlg.h"

namespace pylo {

bool CpyloToolsApp::OnInit()
{
    CpyloToolsDlg dialog;
    SetTopWindow(&dialog);
    dialog.ShowModal();
    SetTopWindow(nullptr);
    return true;
}

}  // namespace pylo
