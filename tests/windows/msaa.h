// What a Windows screen reader reads of a window through MSAA, fetched the way a reader fetches it
// (AccessibleObjectFromWindow on the window's client object).
#pragma once

#include <windows.h>

#include <string>

namespace pylo::test {

struct Accessible {
    bool found = false;  // the window had an accessible object
    long role = 0;
    std::wstring name, description;
    long states = 0;
};

Accessible ReadAccessible(HWND window);

}  // namespace pylo::test
