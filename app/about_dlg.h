// The About box: the application icon, the program's name and version, a copyright line and OK.
#pragma once

#include <wx/dialog.h>

namespace pylo {

class CAboutDlg : public wxDialog {
public:
    // Centred over `parent`, which ShowModal disables while the box is open.
    explicit CAboutDlg(wxWindow* parent);
};

}  // namespace pylo
