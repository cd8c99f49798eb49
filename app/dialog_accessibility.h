// What screen readers learn of the dialogs beyond what the toolkit tells them on its own: the
// outcome of a probe run is spoken when it arrives, no label names a control it does not belong
// to, and a control without a visible label still has a name. One file per toolkit:
// dialog_accessibility_gtk.cpp (ATK, which Orca reads over AT-SPI) and
// dialog_accessibility_msw.cpp (MSAA and UI Automation, which NVDA and Narrator read).
#pragma once

#include <wx/string.h>
#include <wx/window.h>

namespace pylo {

// No static text or static box below `dialog` is taken as the label of another window: wx on GTK
// makes each the label of the next window that takes the focus, which names the wrong things (the
// contact line named the About box, the instruction line the second link only).
void KeepLabelsToThemselves(wxWindow& dialog);

// Makes a box that holds text the user is to read known as a dialog, whose text a screen reader
// reads out when the box opens (a plain window is announced by its title alone).
void ExposeAsDialog(wxWindow& box);

// A name for a control whose text is not its name (the text box, whose text is its content).
void NameForScreenReaders(wxWindow& control, const wxString& name);

// What a screen reader says of a control after its name and role when it takes the focus: the
// details' report, which a window opens on, says its lead (the cause and the next step) so.
void DescribeForScreenReaders(wxWindow& control, const wxString& description);

// Makes `label` the dialog's announcement: a notification (an alert on Windows), named by its
// text, that a screen reader speaks whenever Announce shows it.
void ExposeAsAnnouncement(wxWindow& label);

// Speaks the label's text, then `detail`, with no key pressed: the label's description becomes
// `detail`, and the label appears as a notification does, after the screen reader has been told of
// a focus change made before.
void Announce(wxWindow& label, const wxString& detail);

}  // namespace pylo
