#include "bar_toolkit.h"

#include <wx/access.h>

namespace pylo {

#if wxUSE_ACCESSIBILITY

namespace {

// The bar's answers to MSAA (and through it UI Automation): a progress bar named by the bar's
// label, busy while it animates. Everything not answered here comes from the system's proxy for
// the window (its place, its parent).
class ProgressBarAccessible : public wxAccessible {
public:
    explicit ProgressBarAccessible(wxWindow* bar) : wxAccessible(bar) {}

    bool IsBusy() const { return m_busy; }
    void SetBusy(bool busy) { m_busy = busy; }

    wxAccStatus GetRole(int childId, wxAccRole* role) override
    {
        if (childId != wxACC_SELF) return wxACC_INVALID_ARG;
        *role = wxROLE_SYSTEM_PROGRESSBAR;
        return wxACC_OK;
    }
    wxAccStatus GetName(int childId, wxString* name) override
    {
        if (childId != wxACC_SELF) return wxACC_INVALID_ARG;
        *name = GetWindow()->GetLabel();
        return wxACC_OK;
    }
    // Not focusable: the bar takes no focus.
    wxAccStatus GetState(int childId, long* state) override
    {
        if (childId != wxACC_SELF) return wxACC_INVALID_ARG;
        const wxWindow* bar = GetWindow();
        *state = (m_busy ? wxACC_STATE_SYSTEM_BUSY : 0) | (bar->IsShownOnScreen() ? 0 : wxACC_STATE_SYSTEM_INVISIBLE) |
                 (bar->IsEnabled() ? 0 : wxACC_STATE_SYSTEM_UNAVAILABLE);
        return wxACC_OK;
    }
    wxAccStatus GetChildCount(int* childCount) override
    {
        *childCount = 0;
        return wxACC_OK;
    }

private:
    bool m_busy = false;
};

}  // namespace

void ExposeAsProgressBar(wxWindow& bar) { bar.SetAccessible(new ProgressBarAccessible(&bar)); }

void ExposeName(wxWindow& bar)
{
    wxAccessible::NotifyEvent(wxACC_EVENT_OBJECT_NAMECHANGE, &bar, wxOBJID_CLIENT, wxACC_SELF);
}

void ExposeBusy(wxWindow& bar, bool busy)
{
    auto* accessible = dynamic_cast<ProgressBarAccessible*>(bar.GetAccessible());
    if (accessible == nullptr || accessible->IsBusy() == busy) return;
    accessible->SetBusy(busy);
    wxAccessible::NotifyEvent(wxACC_EVENT_OBJECT_STATECHANGE, &bar, wxOBJID_CLIENT, wxACC_SELF);
}

#else  // a wx built without accessibility: the system's proxy describes the window as it can

void ExposeAsProgressBar(wxWindow&) {}
void ExposeName(wxWindow&) {}
void ExposeBusy(wxWindow&, bool) {}

#endif

bool ClientDcReachesScreen() { return true; }

}  // namespace pylo
