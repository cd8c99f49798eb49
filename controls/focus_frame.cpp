#include "focus_frame.h"

#include <wx/dcclient.h>

#include "color_controls.h"

namespace pylo {

namespace {

// A pixel of the face between the control and its frame, so that neither hides the other's edge.
constexpr int kGap = 1;

wxRect FrameRect(const wxWindow& control) { return control.GetRect().Inflate(kGap + 1); }

}  // namespace

void AddFocusFrame(wxWindow& control)
{
    wxWindow* parent = control.GetParent();
    const auto repaint = [parent, &control](wxFocusEvent& event) {
        parent->RefreshRect(FrameRect(control));
        event.Skip();
    };
    control.Bind(wxEVT_SET_FOCUS, repaint);
    control.Bind(wxEVT_KILL_FOCUS, repaint);
    parent->Bind(wxEVT_PAINT, [parent, &control](wxPaintEvent&) {
        wxPaintDC dc(parent);
        if (wxWindow::FindFocus() != &control || !control.IsShown()) return;
        dc.SetPen(wxPen(ToWxColour(FaceTextColor()), 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(FrameRect(control));
    });
}

}  // namespace pylo
