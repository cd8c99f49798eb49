// What the console-break handler prints on a second break with no probe started since the first,
// just before it ends the process: the tests of every program that installs it look for it.
#pragma once

namespace pylo::test {

inline constexpr char kSecondBreakMessage[] = "Wow, you really mean it.  I'm sorry... I'll stop now. :(\n";

}  // namespace pylo::test
