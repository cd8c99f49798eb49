// The About box: the application icon, the program's name and version, a copyright line and OK.
#pragma once

#include "desktop_watch.h"

namespace pylo {

// It follows the desktop as the main dialog does: its texts and button take the theme's colours
// themselves, and it lays itself out again at a new text size or DPI.
class CAboutDlg : public WatchedDialog {
public:
    // Centred over `parent`, which ShowModal disables while the box is open.
    explicit CAboutDlg(wxWindow* parent);
};

}  // namespace pylo
