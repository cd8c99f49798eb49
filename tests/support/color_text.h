// A colour as the tests print and compare it: "#RRGGBB", so that a failure and a table row name
// the colour as a person reads it.
#pragma once

#include <cstdio>
#include <string>

#include "colorref.h"

namespace pylo::test {

inline std::string Hex(COLORREF color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
    return text;
}

}  // namespace pylo::test
