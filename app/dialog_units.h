// Dialog units on wx: the dialogs take the 8-point sans font first (smaller where a dialog would
// not fit its screen at the text size of the moment: desktop_watch.h), then every place in dialog
// units is converted with wx's own conversion for that font.
#pragma once

#include <vector>

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include "dialog_template.h"

namespace pylo {

// The face of the dialogs' 8-point sans font, which their controls inherit and their dialog units
// are measured in: per toolkit, in dialog_face_gtk.cpp and dialog_face_msw.cpp.
extern const char kDialogFace[];

// The size of that font the layout was made for, in points.
constexpr double kDialogFontPoints = 8;

// That font at `points`, which need not be whole.
wxFont DialogFont(double points);

// The rectangle in pixels of a place given in the dialog's units.
wxRect DialogRect(const wxWindow& dialog, const DialogUnits& place);

// A dialog's size and its controls' places in dialog units, kept to lay the dialog out again
// when its font's size in pixels changes while it runs (the desktop's text size).
class DialogLayout {
public:
    explicit DialogLayout(const DialogUnits& size) : m_size(size) {}

    // The dialog's own size.
    const DialogUnits& Size() const { return m_size; }

    // Keeps `control`'s place, as it was created at; a control that is not `sized` keeps its own
    // size (a picture) and takes only the place's corner.
    void Add(wxWindow& control, const DialogUnits& place, bool sized = true);
    // Sizes the dialog and places every control from their dialog units at the font's size now.
    void Apply(wxWindow& dialog) const;

private:
    struct Placed {
        wxWindow* control;
        DialogUnits place;
        bool sized;
    };
    DialogUnits m_size;
    std::vector<Placed> m_controls;
};

}  // namespace pylo
