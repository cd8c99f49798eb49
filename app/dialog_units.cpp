#include "dialog_units.h"

#include <wx/font.h>

namespace pylo {

void ApplyDialogFont(wxWindow& dialog)
{
    constexpr int kDialogFontPoints = 8;
    dialog.SetFont(wxFont(wxFontInfo(kDialogFontPoints).Family(wxFONTFAMILY_SWISS).FaceName(kDialogFace)));
}

wxRect DialogRect(const wxWindow& dialog, const DialogUnits& place)
{
    return {dialog.ConvertDialogToPixels(wxPoint(place.x, place.y)),
            dialog.ConvertDialogToPixels(wxSize(place.width, place.height))};
}

}  // namespace pylo
