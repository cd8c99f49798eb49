// An edit box and a label that show their text in a colour of their own on the system's
// button-face colour (black at first), so that they blend into a dialog. Where the theme's face
// is too dark for that colour, they show a readable counterpart of it instead. And a plain label
// in the theme's own text colour for that face. The window that holds them tells them of a new
// theme (desktop_follower.h).
#pragma once

#include <type_traits>
#include <utility>

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "text_contrast.h"
#include "desktop_follower.h"
#include "wx_colors.h"

namespace pylo {

// The text colour of the theme's pair for the button face, which dialogs are painted in: the
// button text, or its readable counterpart where a theme pairs the two badly. The toolkit's
// default for a label is the window's text colour, of another pair, which on a face unlike the
// window's (a dark variant wx has not heard of, a theme with coloured buttons) can all but vanish.
inline COLORREF FaceTextColor()
{
    return ReadableTextColor(SystemColor(wxSYS_COLOUR_BTNTEXT), SystemColor(wxSYS_COLOUR_BTNFACE));
}

// The colour handling both controls share, over any wx control class.
template <class Base>
class ColorControl : public Base, public DesktopFollower {
public:
    ColorControl() = default;  // for two-step creation with Create

    template <class... Args>
    explicit ColorControl(wxWindow* parent, Args&&... args) : Base(parent, std::forward<Args>(args)...)
    {
        CtlColor();
    }

    template <class... Args>
    bool Create(wxWindow* parent, Args&&... args)
    {
        if (!Base::Create(parent, std::forward<Args>(args)...)) return false;
        CtlColor();
        return true;
    }

    // Shows the text in `color` from now on; the control has repainted when this returns.
    void ChangeTextColor(COLORREF color)
    {
        m_colorText = color;
        CtlColor();
        this->Refresh();
        this->Update();
    }

    // A new theme brings a new face: the control takes it, so that it still blends into the
    // dialog, and shows its text in the colour that reads on it.
    void FollowTheme() override
    {
        m_colorBack = SystemColor(wxSYS_COLOUR_BTNFACE);
        CtlColor();
        this->Refresh();
    }

protected:
    // The one place that hands the colours to the control; the toolkit paints the background
    // and the text with them whenever the control paints itself. The text keeps its own colour
    // wherever it reads well on the face, as on every light theme.
    void CtlColor()
    {
        const wxColour back = ToWxColour(m_colorBack);
        const wxColour text = ToWxColour(ReadableTextColor(m_colorText, m_colorBack));
        this->SetBackgroundColour(back);
        this->SetForegroundColour(text);
        // A multi-line text control of wxGTK stamps the colours it has when text is inserted
        // onto that text, and paints it with them from then on: what it already holds is given
        // the new ones too, or each line would keep a band of the old ground. Where the text takes
        // the control's colours whenever it paints (a plain Windows edit control, which takes
        // no style), this does nothing.
        if constexpr (std::is_base_of_v<wxTextCtrl, Base>) {
            if (this->IsMultiLine()) this->SetStyle(0, this->GetLastPosition(), wxTextAttr(text, back));
        }
    }

private:
    COLORREF m_colorBack = SystemColor(wxSYS_COLOUR_BTNFACE);
    COLORREF m_colorText = colors::kBlack;
};

class CColorEdit : public ColorControl<wxTextCtrl> {
public:
    using ColorControl::ColorControl;
};

class CColorStatic : public ColorControl<wxStaticText> {
public:
    using ColorControl::ColorControl;
};

// A plain label on a dialog's face, in FaceTextColor.
class CFaceStatic : public wxStaticText, public DesktopFollower {
public:
    template <class... Args>
    explicit CFaceStatic(wxWindow* parent, Args&&... args) : wxStaticText(parent, std::forward<Args>(args)...)
    {
        FollowTheme();
    }

    void FollowTheme() override
    {
        SetForegroundColour(ToWxColour(FaceTextColor()));
        Refresh();
    }
};

}  // namespace pylo
