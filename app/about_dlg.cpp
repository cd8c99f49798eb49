#include "about_dlg.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app_icon.h"
#include "dialog_units.h"
#include "texts.h"

namespace pylo {

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, texts::Utf8(texts::kAboutCaption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    ApplyDialogFont(*this);
    SetClientSize(DialogRect(*this, kAboutDialogSize).GetSize());

    // Like an icon static, the picture keeps the icon's own size at the template's corner.
    const wxIcon icon = LoadAppIcons().GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NEAREST_LARGER);
    new wxStaticBitmap(this, wxID_ANY, icon, DialogRect(*this, kAboutIcon).GetPosition());
    const struct {
        const char* text;
        DialogUnits place;
    } lines[] = {{texts::kAboutVersion, kAboutVersionLine}, {texts::kAboutCopyright, kAboutCopyrightLine}};
    for (const auto& line : lines) {
        const wxRect r = DialogRect(*this, line.place);
        new wxStaticText(this, wxID_ANY, texts::Utf8(line.text), r.GetPosition(), r.GetSize(),
                         wxALIGN_LEFT | wxST_NO_AUTORESIZE);
    }
    const wxRect ok = DialogRect(*this, kAboutOk);
    auto* button = new wxButton(this, kIdOk, texts::Utf8(texts::kOk), ok.GetPosition(), ok.GetSize());
    // OK, Enter, Esc and the close box all end the box through this button.
    SetAffirmativeId(kIdOk);
    button->SetDefault();
    button->SetFocus();
    CentreOnParent();
}

}  // namespace pylo
