// The clipboard, as the details window's Copy uses it: the text is put there at once, and kept
// past the program's end by the desktop's clipboard manager where one runs. One file per toolkit:
// clipboard_gtk.cpp (X11's clipboard-manager hand-over) and clipboard_msw.cpp (Windows keeps
// the clipboard's data itself).
#pragma once

#include <chrono>

#include <wx/string.h>
#include <wx/textctrl.h>

namespace pylo {

// Puts `text` on the clipboard as plain text; false when the clipboard could not be had. Never
// waits for another program: the copy is handed over to a clipboard manager when the program
// ends (HandClipboardOver).
bool CopyToClipboard(const wxString& text);

// The copies and cuts that `box` makes itself (Ctrl+C, Ctrl+X, Ctrl+Insert, Shift+Delete) go
// through CopyToClipboard too: GTK's
// own would have the toolkit wait up to ten seconds for the clipboard manager when the program's
// dialog closes.
void CopyThroughClipboard(wxTextCtrl& box);

// Once the program's last window has closed: where the program still holds the clipboard and a
// clipboard manager runs, asks the manager to take a copy of it and serves the manager's requests
// until it says it has, or until `bound` has passed (a manager that never answers); returns at
// once otherwise. The program ends after it returns.
void HandClipboardOver(std::chrono::milliseconds bound);

// How long the program's end waits at most for a clipboard manager: well inside the two seconds
// in which a closed program is to be gone, and more than a manager that answers at all needs.
inline constexpr std::chrono::milliseconds kClipboardHandOverBound{1000};

}  // namespace pylo
