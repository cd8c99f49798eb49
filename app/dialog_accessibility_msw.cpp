#include "dialog_accessibility.h"

#include <wx/access.h>
#include <wx/msw/private.h>

#include <oleauto.h>
#include <unknwn.h>

namespace pylo {

#if wxUSE_ACCESSIBILITY

namespace {

// Answers only what it is given; everything else comes from the system's proxy for the window.
class DescribedAccessible : public wxAccessible {
public:
    DescribedAccessible(wxWindow* window, wxAccRole role) : wxAccessible(window), m_role(role) {}

    void SetName(const wxString& name) { m_name = name; }
    void SetDescription(const wxString& description) { m_description = description; }

    wxAccStatus GetRole(int childId, wxAccRole* role) override
    {
        if (childId != wxACC_SELF || m_role == wxROLE_NONE) return wxACC_NOT_IMPLEMENTED;
        *role = m_role;
        return wxACC_OK;
    }
    wxAccStatus GetName(int childId, wxString* name) override
    {
        if (childId != wxACC_SELF || m_name.empty()) return wxACC_NOT_IMPLEMENTED;
        *name = m_name;
        return wxACC_OK;
    }
    wxAccStatus GetDescription(int childId, wxString* description) override
    {
        if (childId != wxACC_SELF || m_description.empty()) return wxACC_NOT_IMPLEMENTED;
        *description = m_description;
        return wxACC_OK;
    }

private:
    wxAccRole m_role;
    wxString m_name, m_description;
};

DescribedAccessible& DescribedOf(wxWindow& window, wxAccRole role)
{
    if (auto* accessible = dynamic_cast<DescribedAccessible*>(window.GetAccessible())) return *accessible;
    auto* accessible = new DescribedAccessible(&window, role);
    window.SetAccessible(accessible);
    return *accessible;
}

// Narrator speaks UI Automation's notifications (Windows 10 1709 and later); older systems lack
// the call, and their readers take the alert event alone.
enum { kNotificationKindActionCompleted = 2, kNotificationProcessingImportantMostRecent = 1 };
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

void RaiseUiaNotification(HWND window, const wxString& text)
{
    const HMODULE uia = ::LoadLibraryW(L"uiautomationcore.dll");
    if (uia == nullptr) return;
    const auto hostProvider = reinterpret_cast<HostProviderFromHwnd>(
        reinterpret_cast<void*>(::GetProcAddress(uia, "UiaHostProviderFromHwnd")));
    const auto raise = reinterpret_cast<RaiseNotificationEvent>(
        reinterpret_cast<void*>(::GetProcAddress(uia, "UiaRaiseNotificationEvent")));
    IUnknown* provider = nullptr;
    if (hostProvider != nullptr && raise != nullptr && SUCCEEDED(hostProvider(window, &provider)) &&
        provider != nullptr) {
        BSTR display = ::SysAllocString(text.wc_str());
        BSTR activity = ::SysAllocString(L"pylo-probe-result");
        raise(provider, kNotificationKindActionCompleted, kNotificationProcessingImportantMostRecent, display,
              activity);
        ::SysFreeString(activity);
        ::SysFreeString(display);
        provider->Release();
    }
    ::FreeLibrary(uia);
}

}  // namespace

// Windows names a control by its own text, or by nothing: a static text names no other control.
void KeepLabelsToThemselves(wxWindow&) {}

void ExposeAsDialog(wxWindow& box) { DescribedOf(box, wxROLE_SYSTEM_DIALOG); }

void NameForScreenReaders(wxWindow& control, const wxString& name) { DescribedOf(control, wxROLE_NONE).SetName(name); }

// NVDA speaks a focused object's description (MSAA's, which UI Automation's proxy hands on).
void DescribeForScreenReaders(wxWindow& control, const wxString& description)
{
    DescribedOf(control, wxROLE_NONE).SetDescription(description);
}

void ExposeAsAnnouncement(wxWindow& label) { DescribedOf(label, wxROLE_SYSTEM_ALERT); }

// NVDA speaks an alert, its name and its description, on the system's alert event; Narrator a
// UI Automation notification.
void Announce(wxWindow& label, const wxString& detail)
{
    DescribedOf(label, wxROLE_SYSTEM_ALERT).SetDescription(detail);
    wxAccessible::NotifyEvent(wxACC_EVENT_SYSTEM_ALERT, &label, wxOBJID_CLIENT, wxACC_SELF);
    RaiseUiaNotification(GetHwndOf(&label), label.GetLabel() + " " + detail);
}

#else  // a wx built without accessibility: the system's proxy describes each window as it can

void KeepLabelsToThemselves(wxWindow&) {}
void ExposeAsDialog(wxWindow&) {}
void NameForScreenReaders(wxWindow&, const wxString&) {}
void DescribeForScreenReaders(wxWindow&, const wxString&) {}
void ExposeAsAnnouncement(wxWindow&) {}
void Announce(wxWindow&, const wxString&) {}

#endif

}  // namespace pylo
