// The wx events of a test's own process under Wine, run from the test until something has
// happened.
#pragma once

#include <windows.h>

#include <wx/app.h>

namespace pylo::test {

// Runs the dialogs' events until `done` holds, 5 s at the most; says whether it holds.
template <class Done>
bool RunEventsUntil(Done done)
{
    for (int i = 0; i < 500 && !done(); ++i) {
        wxTheApp->Yield(true);
        ::Sleep(10);
    }
    return done();
}

}  // namespace pylo::test
