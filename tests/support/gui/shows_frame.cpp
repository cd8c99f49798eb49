#include "shows_frame.h"

namespace pylo::test {

testing::AssertionResult ShowsFrame(const wxImage& shown, const wxImage& expected)
{
    if (shown.GetSize() != expected.GetSize())
        return testing::AssertionFailure() << "size " << shown.GetWidth() << " x " << shown.GetHeight() << ", not "
                                           << expected.GetWidth() << " x " << expected.GetHeight();
    for (int i = 0; i < shown.GetWidth() * shown.GetHeight() * 3; ++i)
        if (shown.GetData()[i] != expected.GetData()[i])
            return testing::AssertionFailure()
                   << "first difference at x " << i / 3 % shown.GetWidth() << " y " << i / 3 / shown.GetWidth();
    return testing::AssertionSuccess();
}

}  // namespace pylo::test
