/*
 * Draws into one array of red, green and blue bytes. Lines and fills both write through SetPixel,
 * whose bounds check does the clipping; FillRect also cuts its rectangle to the surface first, so
 * its loops visit no pixel outside. Rectangle is two fills, the second over the first.
 */
#include "pixel_surface.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace pylo {

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

PixelSurface::PixelSurface(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_rgb(static_cast<std::size_t>(m_width) * m_height * 3)
{
}

COLORREF PixelSurface::GetPixel(int x, int y) const
{
    assert(Contains(x, y));
    // The cast comes before the multiplication so that the offset is computed in size_t, not int.
    // In a surface 10 wide, (3, 2) is pixel 23 and starts at byte 69.
    const std::uint8_t* p = &m_rgb[(static_cast<std::size_t>(y) * m_width + x) * 3];
    return MakeColor(p[0], p[1], p[2]);
}

void PixelSurface::SetPixel(int x, int y, COLORREF color)
{
    if (!Contains(x, y)) return;
    std::uint8_t* p = &m_rgb[(static_cast<std::size_t>(y) * m_width + x) * 3];
    p[0] = static_cast<std::uint8_t>(RedOf(color));
    p[1] = static_cast<std::uint8_t>(GreenOf(color));
    p[2] = static_cast<std::uint8_t>(BlueOf(color));
}

void PixelSurface::Line(Point from, Point to, COLORREF color)
{
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    assert(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy));
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // From (5, 2) to (2, 5) there are three steps, painting (5, 2), (4, 3) and (3, 4). Equal
    // points give no step and paint nothing.
    for (int i = 0; i < steps; ++i) SetPixel(from.x + i * Sign(dx), from.y + i * Sign(dy), color);
}

void PixelSurface::Polyline(std::initializer_list<Point> points, COLORREF color)
{
    for (auto it = points.begin(); it + 1 < points.end(); ++it) Line(it[0], it[1], color);
}

void PixelSurface::FillRect(const Rect& rect, COLORREF color)
{
    const int left = std::max(rect.left, 0);
    const int right = std::min(rect.right, m_width);
    const int top = std::max(rect.top, 0);
    const int bottom = std::min(rect.bottom, m_height);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) SetPixel(x, y, color);
}

void PixelSurface::Rectangle(const Rect& rect, COLORREF pen, COLORREF brush)
{
    FillRect(rect, pen);
    // At a width or height of 1 or 2 this inner rectangle is empty, and only the pen colour shows.
    FillRect({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, brush);
}

}  // namespace pylo
