/*
 * Asks a window's client object for role, states, name and description in turn; an answer that
 * fails leaves its field at the default, so `found` alone tells whether there was an object.
 */
#include "msaa.h"

#include <oleacc.h>

namespace pylo::test {

Accessible ReadAccessible(HWND window)
{
    Accessible read;
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&object))) ||
        object == nullptr)
        return read;
    read.found = true;
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT value;
    ::VariantInit(&value);
    // MSAA also allows a role given as a string; only a number is taken, and VariantClear frees
    // either kind before `value` is reused.
    if (SUCCEEDED(object->get_accRole(self, &value)) && value.vt == VT_I4) read.role = value.lVal;
    ::VariantClear(&value);
    if (SUCCEEDED(object->get_accState(self, &value)) && value.vt == VT_I4) read.states = value.lVal;
    ::VariantClear(&value);
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text)) && text != nullptr) read.name = text;
    ::SysFreeString(text);
    // Without this, a failing call that leaves `text` untouched would have the name freed twice.
    text = nullptr;
    if (SUCCEEDED(object->get_accDescription(self, &text)) && text != nullptr) read.description = text;
    ::SysFreeString(text);
    object->Release();
    return read;
}

}  // namespace pylo::test
