#include "dialog_units.h"

#include <wx/font.h>

namespace pylo {

namespace {
constexpr int kDialogFontPoints = 8;
#ifdef __WXMSW__
constexpr char kDialogFace[] = "MS Shell Dlg";
#else
// TLWG's Tahoma-like sans sets Thai and Latin in one face with the proportions the layout was
// made for; a generic sans would set the Latin words in much wider glyphs and clip the text.
constexpr char kDialogFace[] = "Loma";
#endif
}  // namespace

void ApplyDialogFont(wxWindow& dialog)
{
    dialog.SetFont(wxFont(wxFontInfo(kDialogFontPoints).Family(wxFONTFAMILY_SWISS).FaceName(kDialogFace)));
}

wxRect DialogRect(const wxWindow& dialog, const DialogUnits& place)
{
    return {dialog.ConvertDialogToPixels(wxPoint(place.x, place.y)),
            dialog.ConvertDialogToPixels(wxSize(place.width, place.height))};
}

}  // namespace pylo
