// A check that what the display shows is, pixel for pixel, the frame the painter made.
#pragma once

#include <gtest/gtest.h>

#include <wx/image.h>

namespace pylo::test {

// Succeeds when the two images are equal; a failure names the sizes or the first pixel that
// differs, where gtest would print every byte.
testing::AssertionResult ShowsFrame(const wxImage& shown, const wxImage& expected);

}  // namespace pylo::test
