// The application object: it runs the main dialog modally, hands a copied report to the
// clipboard manager (bounded), and the program ends.
#pragma once

#include <wx/app.h>

namespace pylo {

class CpyloToolsApp : public wxApp {
public:
    // Starts the toolkit, as each one needs (pylotools_app_gtk.cpp, pylotools_app_msw.cpp).
    bool Initialize(int& argCount, wxChar** args) override;
    // Runs the main dialog to its end. The command line is not looked at.
    bool OnInit() override;
    // Nothing is left to run once the dialog has closed: a normal end, status 0.
    int OnRun() override { return 0; }
};

}  // namespace pylo
