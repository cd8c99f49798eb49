// Shared by the painter tests: distinct shades and a one-letter-per-pixel picture of a surface,
// so expected frames can be written as rows of text.
#pragma once

#include <string>
#include <vector>

#include "bar_colors.h"
#include "pixel_surface.h"

namespace pylo::test {

// Pure blue with the usual grey shadows; every shade and the face differ.
BarShades BlueShades();
constexpr COLORREF kFace = MakeColor(240, 240, 240);

// 3 = light3, 2 = light2, 1 = light1, C = bar, d = dark1, D = dark2, M = edgeMid, E = edge,
// . = face, ? = any other colour.
std::vector<std::string> Picture(const PixelSurface& surface, const BarShades& shades);

}  // namespace pylo::test
