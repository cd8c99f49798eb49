// Dialog units on wx: the dialogs take the 8-point sans font first, then every place in dialog
// units is converted with wx's own conversion for that font.
#pragma once

#include <wx/gdicmn.h>
#include <wx/window.h>

#include "dialog_template.h"

namespace pylo {

// The face of the dialogs' 8-point sans font, which their controls inherit and their dialog units
// are measured in: per toolkit, in dialog_face_gtk.cpp and dialog_face_msw.cpp.
extern const char kDialogFace[];

// Gives the dialog that font.
void ApplyDialogFont(wxWindow& dialog);

// The rectangle in pixels of a place given in the dialog's units.
wxRect DialogRect(const wxWindow& dialog, const DialogUnits& place);

}  // namespace pylo
