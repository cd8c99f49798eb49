// The one place that watches the desktop while the program runs, and tells each open dialog:
// every dialog of the program is a WatchedDialog, which hears
// - of a new theme or new system colours (GTK: the theme's name, or only its dark preference;
//   Windows: WM_SYSCOLORCHANGE), and then recolours itself and every control below it that takes
//   its colours from the theme (FollowTheme);
// - of a new size of its text (GTK: the desktop's text size, Xft/DPI; Windows: the DPI of its
//   monitor, when it moves or the scale changes), and then gives its own font the new size, lays
//   itself out again from its dialog units and tells every control below it (FollowTextSize).
// A dialog fits the work area of its screen (the screen less the desktop's panels): where its
// 8-point font at the text size of the moment would make it larger, it takes the font, and so
// its dialog units, at the largest size that fits, though never smaller than the font at the
// normal text size (96 dots per inch). The text stays as large as the screen has room for, every
// control stays at its place in dialog units and in the window, and no text outgrows its control:
// the controls are measured in the same font, so they shrink with it; a scrolled dialog would keep
// the size asked for but leave controls out of sight, where a keyboard user would meet them
// without seeing them. A dialog the text size has grown across an edge of the work area moves
// back inside it.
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
    // Gives the dialog and its controls the dialogs' font at the largest size, up to
    // kDialogFontPoints, at which the dialog fits the work area, frame and all.
    void FitTextToScreen();
    // Moves the dialog, where it crosses an edge of the work area, back inside it.
    void KeepOnScreen();

    // The toolkit's side: the resolution the dialog's text is drawn at now, in dots per inch, and
    // the dialog's font given to `window` (the dialog or a control) at that resolution.
    double TextResolution() const;
    void GiveFont(wxWindow& window, const wxFont& font);

    // The toolkit's side: from the start, the text size watched, and what it must do once per
    // program; at the end, the watch removed.
    struct TextSizeHook;
    struct Unhook {
        void operator()(TextSizeHook* hook) const;
    };
    std::unique_ptr<TextSizeHook, Unhook> WatchTextSize();

    DialogLayout m_places;
    wxSize m_frame;  // the frame's size around the client area, as the last fit measured it
    std::unique_ptr<TextSizeHook, Unhook> m_textSize;
};

}  // namespace pylo
