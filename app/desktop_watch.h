// The one place that watches the desktop while the program runs, and tells each open dialog:
// every dialog of the program is a WatchedDialog, which hears
// - of a new theme or new system colours (GTK: the theme's name, or only its dark preference;
//   Windows: WM_SYSCOLORCHANGE), and then recolours itself and every control below it that takes
//   its colours from the theme (FollowTheme);
// - of a new size of its text (GTK: the desktop's text size, Xft/DPI; Windows: the DPI of its
//   monitor, when it moves or the scale changes), and then gives its own font the new size, lays
//   itself out again from its dialog units and tells every control below it (FollowTextSize).
// The toolkit's side is in desktop_watch_gtk.cpp and desktop_watch_msw.cpp. A new dialog derives
// from WatchedDialog and adds each control to its Places(); a new control that draws with theme
// colours, or keeps something at its size in pixels, derives from DesktopFollower
// (controls/desktop_follower.h).
#pragma once

#include <memory>

#include <wx/dialog.h>

#include "dialog_units.h"

namespace pylo {

class WatchedDialog : public wxDialog {
public:
    // A dialog of `size` in dialog units, in the dialogs' 8-point font, not yet shown.
    WatchedDialog(wxWindow* parent, const wxString& title, long style, const DialogUnits& size);
    ~WatchedDialog() override;

protected:
    // Where each control is, in dialog units: the dialog places them again at a new text size.
    DialogLayout& Places() { return m_places; }
    // The dialog's own colours at the start and for every new theme: a dialog that paints its
    // face itself sets it here, then calls this base, which tells the controls and repaints.
    virtual void FollowTheme();

private:
    void FollowTextSize();

    // The toolkit's side: from the start, the text size watched, and what it must do once per
    // program; at the end, the watch removed.
    struct TextSizeHook;
    struct Unhook {
        void operator()(TextSizeHook* hook) const;
    };
    std::unique_ptr<TextSizeHook, Unhook> WatchTextSize();

    DialogLayout m_places;
    std::unique_ptr<TextSizeHook, Unhook> m_textSize;
};

}  // namespace pylo
