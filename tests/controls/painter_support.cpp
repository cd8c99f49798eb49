/*
 * Turns a painted surface into rows of letters, one string a row from the top, with the shades and
 * face that the painter tests hand to the painter.
 */
#include "painter_support.h"

#include <utility>

#include "palette.h"

namespace pylo::test {

BarShades BlueShades() { return DeriveShades(palette::kBar, MakeColor(105, 105, 105), MakeColor(160, 160, 160)); }

std::vector<std::string> Picture(const PixelSurface& surface, const BarShades& c)
{
    // The first match wins, so shades must differ: if edge equalled dark1, its pixels would read
    // d.
    const std::pair<COLORREF, char> symbols[] = {
        {c.light3, '3'}, {c.light2, '2'},  {c.light1, '1'}, {c.bar, 'C'}, {c.dark1, 'd'},
        {c.dark2, 'D'},  {c.edgeMid, 'M'}, {c.edge, 'E'},   {kFace, '.'},
    };
    std::vector<std::string> rows;
    for (int y = 0; y < surface.Height(); ++y) {
        std::string row(static_cast<std::size_t>(surface.Width()), '?');
        for (int x = 0; x < surface.Width(); ++x)
            for (const auto& [color, symbol] : symbols)
                if (surface.GetPixel(x, y) == color) {
                    row[static_cast<std::size_t>(x)] = symbol;
                    break;
                }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace pylo::test
