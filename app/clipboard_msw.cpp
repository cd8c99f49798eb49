#include "clipboard.h"

#include <wx/clipbrd.h>

namespace pylo {

// Windows needs no manager: Flush (OleFlushClipboard) renders the data into the clipboard itself,
// where it stays after the program has ended, and returns at once.
bool CopyToClipboard(const wxString& text)
{
    wxClipboardLocker clipboard;
    if (!clipboard) return false;
    const bool set = wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Flush();
    return set;
}

// A Windows edit control's own copy goes straight into the system's clipboard.
void CopyThroughClipboard(wxTextCtrl&) {}

void HandClipboardOver(std::chrono::milliseconds) {}

}  // namespace pylo
