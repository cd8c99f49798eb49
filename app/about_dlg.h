// The About box: the application icon, the program's name and version, a copyright line and OK.
#pragma once

#include <wx/dialog.h>

#include "desktop_look.h"
#include "dialog_units.h"

namespace pylo {

class CAboutDlg : public DialogInUnits {
public:
    // Centred over `parent`, which ShowModal disables while the box is open.
    explicit CAboutDlg(wxWindow* parent);

private:
    // The places of the box's controls, kept as they are made, for a new text size.
    DialogLayout m_layout{kAboutDialogSize};
    TextSizeWatch m_textSize{*this, [this] { m_layout.Apply(*this); }};
};

}  // namespace pylo
