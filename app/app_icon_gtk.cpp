#include "app_icon.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include "embedded_icons.h"

namespace pylo {

// The PNGs are compiled in, so the icon shows wherever the program runs from.
wxIconBundle LoadAppIcons()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    wxIconBundle icons;
    for (const EmbeddedFile& png : kAppIconPngs) {
        wxMemoryInputStream stream(png.data, png.size);
        const wxImage image(stream, wxBITMAP_TYPE_PNG);
        if (image.IsOk()) {
            wxIcon icon;
            icon.CopyFromBitmap(wxBitmap(image));
            icons.AddIcon(icon);
        }
    }
    return icons;
}

}  // namespace pylo
