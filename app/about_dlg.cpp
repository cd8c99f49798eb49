#include "about_dlg.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app_icon.h"
#include "dialog_accessibility.h"
#include "dialog_units.h"
#include "texts.h"
#include "utf8_text.h"

namespace pylo {

CAboutDlg::CAboutDlg(wxWindow* parent)
    : WatchedDialog(parent, Utf8(texts::kAboutCaption), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, kAboutDialogSize)
{
    // Like an icon static, the picture keeps the icon's own size at the template's corner. On a
    // screen of scale 1.5 or 2 it shows the icon drawn at 48 or 64 pixels, not an enlarged 32.
    const wxIconBundle icons = LoadAppIcons();
    wxVector<wxBitmap> sizes;
    for (int size : {32, 48, 64}) {
        const auto fallback = size == 32 ? wxIconBundle::FALLBACK_NEAREST_LARGER : wxIconBundle::FALLBACK_NONE;
        wxBitmap bitmap;
        if (const wxIcon icon = icons.GetIcon(wxSize(size, size), fallback); icon.IsOk() && bitmap.CopyFromIcon(icon))
            sizes.push_back(bitmap);
    }
    auto* picture = new wxStaticBitmap(this, wxID_ANY, wxBitmapBundle::FromBitmaps(sizes),
                                       DialogRect(*this, kAboutIcon).GetPosition());
    Places().Add(*picture, kAboutIcon, false);
    const struct {
        const char* text;
        DialogUnits place;
    } lines[] = {{texts::kAboutVersion, kAboutVersionLine}, {texts::kAboutCopyright, kAboutCopyrightLine}};
    for (const auto& line : lines) {
        const wxRect r = DialogRect(*this, line.place);
        Places().Add(*new wxStaticText(this, wxID_ANY, Utf8(line.text), r.GetPosition(), r.GetSize(),
                                       wxALIGN_LEFT | wxST_NO_AUTORESIZE),
                     line.place);
    }
    const wxRect ok = DialogRect(*this, kAboutOk);
    auto* button = new wxButton(this, kIdOk, Utf8(texts::kOk), ok.GetPosition(), ok.GetSize());
    Places().Add(*button, kAboutOk);
    // OK, Enter, Esc and the close box all end the box through this button.
    SetAffirmativeId(kIdOk);
    button->SetDefault();
    button->SetFocus();
    KeepLabelsToThemselves(*this);
    ExposeAsDialog(*this);
    CentreOnParent();
}

}  // namespace pylo
