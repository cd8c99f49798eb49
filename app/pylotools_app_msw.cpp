#include "pylotools_app.h"

namespace pylo {

// Windows' toolkit needs nothing beyond wx's own start.
bool CpyloToolsApp::Initialize(int& argCount, wxChar** args) { return wxApp::Initialize(argCount, args); }

}  // namespace pylo
