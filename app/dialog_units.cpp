/*
 * Converts dialog units to pixels through the dialog's current font; the layout stores only the
 * units, so repeated applying accumulates no rounding error.
 */
#include "dialog_units.h"

namespace pylo {

wxFont DialogFont(double points) { return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).FaceName(kDialogFace)); }

wxRect DialogRect(const wxWindow& dialog, const DialogUnits& place)
{
    return {dialog.ConvertDialogToPixels(wxPoint(place.x, place.y)),
            dialog.ConvertDialogToPixels(wxSize(place.width, place.height))};
}

void DialogLayout::Add(wxWindow& control, const DialogUnits& place, bool sized)
{
    // Stores a bare pointer without owning it: the control must outlive every later Apply.
    m_controls.push_back({&control, place, sized});
}

void DialogLayout::Apply(wxWindow& dialog) const
{
    // The dialog must already have its new font, since each conversion here measures with it.
    dialog.SetClientSize(DialogRect(dialog, m_size).GetSize());
    for (const Placed& placed : m_controls) {
        const wxRect r = DialogRect(dialog, placed.place);
        if (placed.sized)
            placed.control->SetSize(r);
        else
            placed.control->Move(r.GetPosition());
    }
}

}  // namespace pylo
