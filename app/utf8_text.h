// The texts (texts.h) are UTF-8; wx would read a narrow literal in the C locale, so the dialogs
// turn every text into a wxString with Utf8() only.
#pragma once

#include <wx/string.h>

namespace pylo {

inline wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

}  // namespace pylo
